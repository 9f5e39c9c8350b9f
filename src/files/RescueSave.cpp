#include "files/RescueSave.h"

#include <cerrno>

#include "files/FileAccess.h"
#include "files/SaveFile.h"
#include "ui/Kaldex.h"
#include "ui/UnsavedChanges.h"

namespace kaldex {

std::string RescueSave(Kaldex& kaldex, const std::filesystem::path& directory) {
    if (!ChangedSinceSaveOrLoad(kaldex) || LocationList(kaldex.store).empty()) return "";
    const std::string text = SaveFileText(kaldex.store);
    const std::vector<bool> used = UsedSaveNumbers(directory);
    int error = EEXIST;
    for (int number = 0; number <= 9999 && error == EEXIST; ++number) {
        if (used[static_cast<std::size_t>(number)]) continue;
        const std::string name = NumberedFileName("SAVE", number, ".KLD");
        error = WriteNewFile(directory, name, text);
        if (error == 0) {
            NoteSavedOrLoaded(kaldex);
            return "Your unsaved polynomials have been saved in the file " + name + ".";
        }
    }
    if (error == EEXIST)
        return "Your unsaved polynomials could not be saved: no save file number is free.";
    return "Your unsaved polynomials could not be saved: " + FileErrorText(error) + ".";
}

}  // namespace kaldex
