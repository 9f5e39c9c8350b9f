// Feeds arbitrary bytes to the save-file reader. It must never crash or write outside the store;
// a file it accepts must write back the same locations and degrees; and its numbers must settle:
// the file written after a second round of loading and saving comes back byte for byte from a
// third. (A first round may change a number: a 16-digit text near a power of ten, such as
// "1D+33", reads as a double whose own text is "9.999999999999999D+32".)

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "files/SaveFile.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Loads accepted contents into a fresh store and saves it again; the locations and degrees must
// come through unchanged.
std::string LoadAndSave(const kaldex::SaveFileContents& contents) {
    using namespace kaldex;
    // On the heap, so that the address sanitizer sees any write past the store.
    auto store = std::make_unique<PolynomialStore>();
    PutSavedPolynomials(*store, contents);
    Check(LocationList(*store).size() == contents.polynomials.size());
    for (const SavedPolynomial& polynomial : contents.polynomials) {
        Check(store->DegreeTable[polynomial.location] == polynomial.degree);
    }
    const std::string written = SaveFileText(*store);
    const SaveFileContents again = ParseSaveFile(written);
    Check(again.valid && again.polynomials.size() == contents.polynomials.size());
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SaveFileContents contents = ParseSaveFile(text);
    if (!contents.valid) {
        auto store = std::make_unique<PolynomialStore>();
        PutSavedPolynomials(*store, contents);
        Check(LocationList(*store).empty());
        return 0;
    }
    Check(!contents.polynomials.empty() && contents.polynomials.size() <= 11);

    const std::string first = LoadAndSave(contents);
    const std::string second = LoadAndSave(ParseSaveFile(first));
    const std::string third = LoadAndSave(ParseSaveFile(second));
    Check(third == second);
    return 0;
}
