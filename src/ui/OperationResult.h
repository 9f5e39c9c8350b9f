#pragma once
// The result screen of adding, subtracting and multiplying: both operands in brackets with the
// operator, the result, and its classification.

#include <string_view>

namespace kaldex {

struct Kaldex;

// op is "+", "-" or "x"; shows locations 1, 2 and 3.
void ShowOperationResult(Kaldex& kaldex, std::string_view op);

}  // namespace kaldex
