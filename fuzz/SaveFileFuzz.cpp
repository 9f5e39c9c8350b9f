// Feeds arbitrary bytes to the save-file reader. It must never crash or write outside the store,
// and a file it accepts must write back the same locations, degrees and numbers (to the sixteen
// digits a save file keeps), so that saving what was loaded loses nothing.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "files/SaveFile.h"
#include "text/NumberText.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SaveFileContents contents = ParseSaveFile(text);
    // On the heap, so that the address sanitizer sees any write past the store.
    auto store = std::make_unique<PolynomialStore>();
    PutSavedPolynomials(*store, contents);
    if (!contents.valid) {
        Check(LocationList(*store).empty());
        return 0;
    }
    Check(!contents.polynomials.empty() && contents.polynomials.size() <= 11);
    Check(LocationList(*store).size() == contents.polynomials.size());

    const std::string written = SaveFileText(*store);
    const SaveFileContents again = ParseSaveFile(written);
    Check(again.valid);
    Check(again.polynomials.size() == contents.polynomials.size());
    for (const SavedPolynomial& original : contents.polynomials) {
        const SavedPolynomial* copy = nullptr;
        for (const SavedPolynomial& p : again.polynomials) {
            if (p.location == original.location) copy = &p;
        }
        Check(copy != nullptr && copy->degree == original.degree);
        for (int power = 0; power <= original.degree; ++power) {
            Check(NumberText(copy->coefficients[power]) ==
                  NumberText(original.coefficients[power]));
        }
    }
    // Saving what was loaded from a file the program wrote gives the same file.
    auto reloaded = std::make_unique<PolynomialStore>();
    PutSavedPolynomials(*reloaded, again);
    Check(SaveFileText(*reloaded) == written);
    return 0;
}
