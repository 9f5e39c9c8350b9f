#pragma once
// The terminfo strings of a terminal type, read without taking over any terminal: what the
// end-to-end tests send as keys and look for in the program's output.

#include <string>

namespace kaldex::e2e {

// The string capability `name` (terminfo short name: "kf1", "kcuu1", "rmcup") of terminal type
// `term`; "" when the type has no such capability. Throws std::runtime_error for an unknown type.
std::string TerminfoString(const std::string& term, const std::string& name);

}  // namespace kaldex::e2e
