#pragma once
// The calculus menu's own three screens. The evaluation asks for a location and then prints the
// polynomial's value for each x typed until the user stops; the derivative of f goes into g's
// location and its integral into the result's (see store/Locations.h). Each screen starts below
// the title and subtitle that the menu has drawn. The one-key location question of the
// evaluation is asked by the root finder and the graph too.

#include <string_view>

#include "console/KeyCode.h"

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

// The one-key question for a location (0 to 9) under the title and the subtitle; the key read.
KeyCode AskLocationKey(Kaldex& kaldex, std::string_view subtitle);
// The same question asked again until a digit comes, as the root finder and the graph ask it:
// the location, or -1 for Esc.
int AskLocationDigit(Kaldex& kaldex, std::string_view subtitle);
// The chosen polynomial as "f(x) = ", with its name by degree, above what a screen does with it.
void ShowGivenPolynomial(Kaldex& kaldex, int location);
void DerivativeScreen(Kaldex& kaldex);
void IntegralScreen(Kaldex& kaldex);

}  // namespace kaldex
