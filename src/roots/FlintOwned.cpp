/*
 * Turns FLINT integers into decimal text and back, freeing FLINT's string after the copy and
 * throwing on text it rejects.
 */
#include "roots/FlintOwned.h"

#include "store/RunTimeError.h"

namespace kaldex {

std::string DecimalText(const fmpz_t value) {
    const FlintString text(fmpz_get_str(nullptr, 10, value));
    return std::string(text.get());
}

void SetFromDecimal(fmpz_t value, const std::string& digits) {
    if (fmpz_set_str(value, digits.c_str(), 10) != 0) throw RunTimeError(kErrorIllegalFunctionCall);
}

}  // namespace kaldex
