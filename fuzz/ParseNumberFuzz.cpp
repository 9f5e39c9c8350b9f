// Any text goes through ParseNumber without harm, and every finite double it reads (or that the
// input's first eight bytes spell) has a NumberText that reads back as the value rounded to 16
// significant digits and whose own text is stable after one more trip.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "../tests/support/DecimalRounding.h"
#include "text/NumberText.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckRoundTrip(double value) {
    if (!std::isfinite(value)) return;
    const std::string text = kaldex::NumberText(value);
    const kaldex::ParsedNumber back = kaldex::ParseNumber(text);
    Check(!back.overflow);
    if (value == 0.0) {
        Check(text == " 0" && back.value == 0.0);
        return;
    }
    Check(back.value == kaldex::test::RoundedTo16Digits(value));
    const std::string again = kaldex::NumberText(back.value);
    Check(kaldex::NumberText(kaldex::ParseNumber(again).value) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kaldex::ParsedNumber parsed = kaldex::ParseNumber(text);
    if (parsed.overflow) {
        Check(parsed.value == 0.0);
    } else {
        Check(std::isfinite(parsed.value));
        CheckRoundTrip(parsed.value);
    }
    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        CheckRoundTrip(bits);
    }
    return 0;
}
