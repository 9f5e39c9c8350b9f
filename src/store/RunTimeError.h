#pragma once
// A run-time failure on its way to the top of the program, where the error policy decides the
// outcome from its number (6 overflow, 7 out of memory, 14 out of string space, others fatal with
// their number). Thrown from anywhere; an operation the user started ends with it (see
// RunCancellable), and outside one the shell's error policy ends the program.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kaldex {

inline constexpr std::int16_t kErrorIllegalFunctionCall = 5;
inline constexpr std::int16_t kErrorOverflow = 6;
inline constexpr std::int16_t kErrorOutOfMemory = 7;
inline constexpr std::int16_t kErrorSubscriptOutOfRange = 9;
inline constexpr std::int16_t kErrorDivisionByZero = 11;
inline constexpr std::int16_t kErrorOutOfStringSpace = 14;
inline constexpr std::int16_t kErrorFileNotFound = 53;
inline constexpr std::int16_t kErrorFileAlreadyExists = 58;
inline constexpr std::int16_t kErrorInputPastEndOfFile = 62;

// What a lack of memory is called wherever it refuses one thing (an operation, a line of the
// command line) rather than ending the program.
inline constexpr std::string_view kOutOfMemoryWords = "Out of memory error.";

class RunTimeError : public std::runtime_error {
  public:
    explicit RunTimeError(std::int16_t number)
        : std::runtime_error("run-time error " + std::to_string(number)), number_(number) {}
    // With the words that say what happened where the failure is known best ("Overflow error:
    // f(1D+200) is beyond the range of a double."), for an operation that ends with them.
    RunTimeError(std::int16_t number, std::string words) : RunTimeError(number) {
        words_ = std::move(words);
    }
    std::int16_t Number() const { return number_; }
    const std::string& Words() const { return words_; }

  private:
    std::int16_t number_;
    std::string words_;
};

// The line that says what a failure was where it ends one operation or one command rather than
// the program: its own words when it has them, else the words of its number.
std::string FailureLine(const RunTimeError& error);
std::string FailureLine(std::int16_t number);

}  // namespace kaldex
