#pragma once
// The five screens of the root finder menu. Each asks for a location with one key (Esc leaves at
// once), shows the polynomial with its name by degree, refuses what has no roots to find or
// lies beyond the limit with one line, and lists roots in the form of a location's root list.

#include <string_view>

namespace kaldex {

struct Kaldex;

inline constexpr std::string_view kRationalRootSubtitle = ": Rational Root Theorem";
inline constexpr std::string_view kNewtonSubtitle = ": Newton's Method";
inline constexpr std::string_view kFormulaSubtitle = ": Formula for degree 4 or less";
inline constexpr std::string_view kDeMoivreSubtitle = ": De Moivre's Theorem";
inline constexpr std::string_view kAllMethodsSubtitle = ": All Methods";

// The highest degree whose roots are found.
inline constexpr int kRootDegreeLimit = 50;

// Each returns whether the menu pauses after it: not after Esc at the location question.
bool RationalRootScreen(Kaldex& kaldex);
bool NewtonScreen(Kaldex& kaldex);
bool FormulaScreen(Kaldex& kaldex);
bool DeMoivreScreen(Kaldex& kaldex);
bool AllMethodsScreen(Kaldex& kaldex);

}  // namespace kaldex
