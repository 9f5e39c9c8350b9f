#pragma once
// The three screens of the calculus menu: evaluating a stored polynomial at typed values of x,
// the derivative of f (location 1) into location 2 and its integral into location 3. Each runs
// below the title and subtitle the menu has drawn.

#include <string_view>

namespace kaldex {

struct Kaldex;

inline constexpr std::string_view kEvaluatingSubtitle = ": Evaluating Polynomials";
inline constexpr std::string_view kDerivativeSubtitle = ": finding the Derivative";
inline constexpr std::string_view kIntegralSubtitle = ": finding the Integral";

// How the evaluation screen was left; the menu pauses only after an empty answer.
enum class EvaluationEnd {
    Esc,          // Esc at the location question
    Quit,         // "q" or "Q" at the value question
    EmptyAnswer,  // an empty answer at the value question
};

EvaluationEnd EvaluationScreen(Kaldex& kaldex);
void DerivativeScreen(Kaldex& kaldex);
void IntegralScreen(Kaldex& kaldex);

}  // namespace kaldex
