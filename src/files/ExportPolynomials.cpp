/*
 * Asks for a file number, writes the stored polynomials as text under the name built from it, then
 * shows their root lists. An empty store, a taken name or a failed write returns early, so the
 * success line appears only after a complete write.
 */
#include "files/ExportPolynomials.h"

#include <cerrno>

#include "files/ExportText.h"
#include "files/FileAccess.h"
#include "files/FileCondition.h"
#include "files/SaveFile.h"
#include "files/SaveLoad.h"
#include "store/RunTimeError.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/RootListScreen.h"

namespace kaldex {

void ExportPolynomials(Kaldex& kaldex, const std::filesystem::path& directory) {
    constexpr std::string_view kSubtitle = ": Exporting Polynomials to a text file";
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    if (ShowNothingToWrite(kaldex, kSubtitle)) return;
    const std::string list = LocationList(kaldex.store);
    const int number = AskFileNumber(
        kaldex, "Please input the number of the file name that you want to save:", true, kSubtitle);
    // Number 7 gives EXPT0007.TXT.
    const std::string name = NumberedFileName("EXPT", number, ".TXT");
    const std::string exists = "File NOT exported, file: " + name + " already exists!";
    if (FileExists(kaldex, name, directory)) {
        screen.WriteLine("");
        screen.WriteLine(exists);
        return;
    }
    // The write creates its file exclusively, so a name taken since the check above comes back as
    // EEXIST and gets the same answer, not an overwrite.
    const int error = WriteNewFile(directory, name, ExportFileText(kaldex.store));
    if (error == EEXIST) {
        RecordFileCondition(kaldex, kErrorFileAlreadyExists);
        screen.WriteLine("");
        screen.WriteLine(exists);
        return;
    }
    if (error != 0) {
        screen.WriteLine("");
        screen.WriteLine("File NOT exported, file: " + name + " could not be written!");
        screen.WriteLine("Reason: " + FileErrorText(error));
        return;
    }
    // Each character of the list stands for one location, which ListedLocation turns back into its
    // number.
    for (char character : list) {
        ShowStoredRootList(kaldex, ListedLocation(character));
    }
    screen.WriteLine("File successfully saved as " + name);
}

}  // namespace kaldex
