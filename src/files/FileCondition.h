#pragma once
// The two file failures that are only recorded and never end the program: 53 (file not found)
// and 58 (file already exists). The save, load and export screens note them in LastFileError
// and go on with their own answer on the screen.

#include <cstdint>

namespace kaldex {

struct Kaldex;

// True when the number is one of the two, and then LastFileError holds it.
bool RecordFileCondition(Kaldex& kaldex, std::int16_t number);

}  // namespace kaldex
