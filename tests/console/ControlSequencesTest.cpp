/*
 * Checks, from a table of byte strings, where SequenceBoundaryFrom moves a cut that would split an
 * escape sequence or a UTF-8 character. A cut already on a boundary stays put, and one inside a
 * sequence the bytes never finish moves to the end of the string.
 */
#include "console/ControlSequences.h"

#include <gtest/gtest.h>

#include <string>

namespace kaldex {
namespace {

// Output cut at `at` goes on to the returned place, so that what is sent ends where a sequence
// or a character ends.
TEST(ControlSequences, OutputCutInsideASequenceGoesOnToItsEnd) {
    const struct {
        const char* name;
        std::string bytes;
        // Both places count bytes from zero. In "ab\x1b[12;5Hc" the escape is byte 2 and the H
        // byte 8, so cuts at 3 and 6 both move to 9.
        std::size_t at;
        std::size_t boundary;
    } cases[] = {
        {"between characters", "ab\x1b[5Hc", 2, 2},
        {"after the escape", "ab\x1b[12;5Hc", 3, 9},
        {"among the parameters", "ab\x1b[12;5Hc", 6, 9},
        {"before the final byte", "\x1b[?1049h", 7, 8},
        {"a cursor style with its blank", "\x1b[3 qx", 4, 5},
        {"an insertion, ending in @", "\x1b[4@x", 3, 4},
        {"a key's sequence, ending in ~", "\x1b[3~x", 2, 4},
        {"an escape with a blank before its final byte", "\x1b Fx", 1, 3},
        {"a character set choice", "\x1b(B\x1b[m", 1, 3},
        {"a two-byte escape", "\x1bMx", 1, 2},
        {"a title up to its bell", "\x1b]0;kaldex\x07x", 5, 11},
        {"a string up to escape backslash", "\x1bP+q\x1b\\x", 3, 6},
        {"inside a three-byte character",
         "a\xE2\x96\x88"
         "b",
         2, 4},
        {"a character left unfinished",
         "a\xE2\x96"
         "b",
         2, 3},
        {"a sequence the bytes do not finish", "x\x1b[12", 3, 5},
        {"at the end", "ab", 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SequenceBoundaryFrom(c.bytes, c.at), c.boundary) << c.name;
    }
}

}  // namespace
}  // namespace kaldex
