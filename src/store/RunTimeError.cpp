/*
 * Gives a failure its one line of text. An error's own words win; only when it carries none is its
 * number looked up in the table of fixed sentences.
 */
#include "store/RunTimeError.h"

namespace kaldex {

std::string FailureLine(const RunTimeError& error) {
    if (!error.Words().empty()) return error.Words();
    return FailureLine(error.Number());
}

std::string FailureLine(std::int16_t number) {
    switch (number) {
        case kErrorOverflow:
            return "Overflow error: a value is beyond the range of a double.";
        case kErrorOutOfMemory:
            return std::string(kOutOfMemoryWords);
        case kErrorOutOfStringSpace:
            return "Out of string space error.";
        case kErrorIllegalFunctionCall:
            return "Illegal function call error.";
        case kErrorSubscriptOutOfRange:
            return "Subscript out of range error.";
        case kErrorDivisionByZero:
            return "Division by zero error.";
        case kErrorInputPastEndOfFile:
            return "Input past end of file error.";
        default:
            // Numbers without a case of their own end here, 53 and 58 among them, so 53 reads
            // "Run-time error #53."
            return "Run-time error #" + std::to_string(number) + ".";
    }
}

}  // namespace kaldex
