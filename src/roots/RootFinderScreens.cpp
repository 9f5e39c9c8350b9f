#include "roots/RootFinderScreens.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "calculus/CalculusScreens.h"
#include "roots/CertifiedRoots.h"
#include "roots/DeMoivre.h"
#include "roots/NearestRoot.h"
#include "roots/NewtonMethod.h"
#include "roots/RationalRoots.h"
#include "roots/RootFinderLibrary.h"
#include "roots/RootFormulas.h"
#include "store/Locations.h"
#include "text/Classification.h"
#include "text/NumberText.h"
#include "text/PolynomialText.h"
#include "text/RootList.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"
#include "ui/RootListScreen.h"

namespace kaldex {

namespace {

using Complex = std::complex<double>;

// Integers longer than this are shown by their 16-digit value and their length.
constexpr std::size_t kLongInteger = 30;
// Newton's start in the summary of all methods: off the real axis, so that it can reach
// complex roots, and away from the symmetric points where a derivative often vanishes.
const Complex kSummaryNewtonStart(0.4, 0.9);

// The span points into the store and is valid only as long as the store is.
std::span<const double> Coefficients(const Kaldex& kaldex, int location) {
    // The stored degree is clamped before it becomes a length, so that a value out of range cannot
    // carry the span past the table; degree 3 gives 4 coefficients.
    const int degree = std::clamp<int>(kaldex.store.DegreeTable[location], 0, kMaxDegree);
    return {kaldex.store.CoefficientTable[location].data(), static_cast<std::size_t>(degree) + 1};
}

// What was typed beyond the doubles, which the exact methods solve instead.
std::span<const mpq_class> Kept(const Kaldex& kaldex, int location) {
    return ExactValuesOf(kaldex.store, location);
}

// The location question, the polynomial with its name, and the refusals; the real degree of a
// polynomial whose roots can be found, or -1 (the screen then ends, pausing).
int StartRootScreen(Kaldex& kaldex, std::string_view subtitle, int& location) {
    Screen& screen = kaldex.console.screen;
    location = AskLocationDigit(kaldex, subtitle);
    if (location < 0) return -1;
    if (IsEmpty(kaldex.store, location)) {
        screen.WriteLine("");
        screen.WriteLine("There is no polynomial in this Loc.");
        return -1;
    }
    ShowGivenPolynomial(kaldex, location);
    const int degree = SolvedDegree(kaldex.store, location);
    if (degree < 0) {
        screen.WriteLine("This is the zero polynomial: it has no roots to find.");
    } else if (degree == 0) {
        screen.WriteLine("This is a constant: it has no roots to find.");
    } else if (degree > kRootDegreeLimit) {
        screen.WriteLine("Its degree is above " +
                         WithoutLeadingBlank(IntegerText(kRootDegreeLimit)) +
                         ", the limit for finding roots.");
    } else {
        return degree;
    }
    return -1;
}

// For a number within a sentence, where a leading blank from NumberText would double the space.
std::string NumberPartText(double value) {
    return WithoutLeadingBlank(NumberText(value));
}

// Both parts go in just as NumberText gives them, since RootTextOfParts puts the root together.
std::string DoubleRootText(Complex z) {
    return RootTextOfParts(NumberText(z.real()), NumberText(z.imag()));
}

struct ListedRoot {
    Complex value;
    int multiplicity = 1;
    std::string text;
};

// Zero first, then real roots ascending, then pairs by real part, the positive imaginary part
// first: the order of every listing.
void ListRoots(Kaldex& kaldex, std::vector<ListedRoot> roots) {
    std::stable_sort(roots.begin(), roots.end(), [](const ListedRoot& a, const ListedRoot& b) {
        const Complex x = a.value, y = b.value;
        if ((x == 0.0) != (y == 0.0)) return x == 0.0;
        if ((x.imag() == 0.0) != (y.imag() == 0.0)) return x.imag() == 0.0;
        if (x.real() != y.real()) return x.real() < y.real();
        if (std::fabs(x.imag()) != std::fabs(y.imag()))
            return std::fabs(x.imag()) < std::fabs(y.imag());
        return x.imag() > y.imag();
    });
    std::vector<RootLine> lines;
    for (const ListedRoot& r : roots) lines.push_back({r.text, r.multiplicity, ""});
    ShowRootLines(kaldex, lines);
}

// A root of the closed forms by the digits it shows.
ListedRoot Listed(const FormulaRoot& root) {
    return {root.value, root.multiplicity,
            RootTextOfParts(RoundedText(root.real), RoundedText(root.imaginary))};
}

// The roots De Moivre's theorem gives, with the root 0 of the factor x^k where there is one.
std::vector<FormulaRoot> WithZeroRoots(const DeMoivreResult& d) {
    std::vector<FormulaRoot> roots = d.roots;
    if (d.zeroRoots > 0) roots.push_back({0.0, d.zeroRoots, {}, {}});
    return roots;
}

// A decimal integer as it is, or by its 16-digit value and its length when it is long.
std::string IntegerShown(const std::string& digits) {
    if (digits.size() <= kLongInteger) return digits;
    const std::string text = WithoutLeadingBlank(RoundedText(RootFinder().roundedInteger(digits)));
    const std::size_t length = digits.size() - (digits.front() == '-' ? 1 : 0);
    return text + " (" + std::to_string(length) + " digits)";
}

// A fraction too long to be read is shown by its value alone.
bool LongFraction(const RationalRoot& root) {
    // Both parts count together, a minus sign included: 15 and 15 characters are still written
    // out, 15 and 16 are not.
    return root.numerator.size() + root.denominator.size() > kLongInteger;
}

std::string FractionText(const RationalRoot& root) {
    // The value is rounded from the exact fraction beforehand, because both forms of a true
    // fraction end with it.
    const std::string value = WithoutLeadingBlank(RoundedText(root.value));
    // Whole numbers are settled before the length test, so that a long one goes through
    // IntegerShown and keeps its count of digits. A denominator of 1 is never written.
    if (root.denominator == "1") return "x = " + IntegerShown(root.numerator);
    if (LongFraction(root)) return "x = " + value;
    return "x = " + root.numerator + "/" + root.denominator + " = " + value;
}

// The remaining factor as a polynomial, through a work location; false when a coefficient is
// beyond the range of a double.
bool ShowIntegerPolynomial(Kaldex& kaldex, std::string_view prefix,
                           const std::vector<std::string>& coefficients) {
    PolynomialStore& store = kaldex.store;
    // Cleared first, so that no coefficient of an earlier use stays in the work location.
    ClearLocation(store, kWork12);
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        // strtod returns an infinity for an integer too large for a double, which the next test
        // catches; one above 2^53 may be rounded.
        const double c = std::strtod(coefficients[i].c_str(), nullptr);
        if (!std::isfinite(c)) {
            // The location is already partly filled at this point and must not be left so.
            ClearLocation(store, kWork12);
            return false;
        }
        store.CoefficientTable[kWork12][i] = c;
    }
    // Three coefficients make degree 2. The list must not be empty, or the degree would be -1; the
    // caller passes at least two.
    const int degree = static_cast<int>(coefficients.size()) - 1;
    store.DegreeTable[kWork12] = static_cast<std::int16_t>(degree);
    // PolynomialLine reads the polynomial from the store, so coefficients, degree and tag must all
    // be set before the call.
    store.LocationTag[kWork12] = DegreeTag(degree);
    kaldex.console.screen.WriteLine(PolynomialLine(prefix, store, kWork12));
    ClearLocation(store, kWork12);
    return true;
}

// Gives the rational roots as one sentence for the summary, without their multiplicities. The
// roots 2 and 3/4 add the terms " 2," and " 3/4." to the opening words.
std::string Fractions(const RationalRootResult& result) {
    std::string text = "Rational root theorem:";
    if (result.roots.empty()) return text + " no rational roots.";
    for (std::size_t i = 0; i < result.roots.size(); ++i) {
        const RationalRoot& r = result.roots[i];
        std::string term = " ";
        if (r.denominator == "1")
            term += IntegerShown(r.numerator);
        else if (LongFraction(r))
            term += WithoutLeadingBlank(RoundedText(r.value));
        else
            term += r.numerator + "/" + r.denominator;
        // The comma or full stop joins the term before AppendFitted sees it, so that the two are
        // fitted as one piece.
        term += i + 1 < result.roots.size() ? "," : ".";
        AppendFitted(text, term);
    }
    return text;
}

// A relative difference needs no more than two digits.
std::string DifferenceText(double difference) {
    // Infinity and NaN must be caught here, as they have no digits to round.
    if (!std::isfinite(difference)) return "beyond the range of a double";
    char text[32];
    // Printing with one decimal and reading back leaves two significant digits: 0.000123456
    // becomes 1.2e-04 and then 0.00012, which NumberText writes in the program's own form.
    std::snprintf(text, sizeof text, "%.1e", difference);
    return NumberPartText(std::strtod(text, nullptr));
}

std::string DifferenceLine(std::string_view method, double difference) {
    return std::string(method) + ": largest relative difference " + DifferenceText(difference) +
           ".";
}

// The discriminant's exact value and what its sign says of the roots; where it is 0, the
// factorisation shows which roots are multiple.
std::string DiscriminantLine(const FormulaResult& f) {
    // For degree 2 and 3 the sign settles the kind: x^2 - 5x + 6 has D = 25 - 24 = 1, hence two
    // real roots. For degree 4 a positive D means four real roots or none, so the count of real
    // roots decides: x^4 + 1 has D = 256 and no real root. That count is of distinct roots, which
    // is enough because D is not 0 there. The initial text remains for D = 0 in degree 3 or 4.
    const int sign = f.discriminantSign;
    std::string kind = "a multiple root";
    if (f.degree == 2 && sign != 0)
        kind = sign > 0 ? "two real roots" : "two complex roots";
    else if (f.degree == 2)
        kind = "a double real root";
    else if (f.degree == 3 && sign != 0)
        kind = sign > 0 ? "three real roots" : "one real root, two complex";
    else if (f.degree == 4 && sign != 0)
        kind = sign < 0 ? "two real roots, two complex"
                        : (f.realRoots == 4 ? "four real roots" : "two pairs of complex roots");
    return "discriminant D = " + WithoutLeadingBlank(RoundedText(f.discriminant)) + ": " + kind +
           ".";
}

// "1 root", "3 roots".
std::string CountText(int count, std::string_view noun) {
    return WithoutLeadingBlank(IntegerText(count)) + " " + std::string(noun) +
           (count == 1 ? "" : "s");
}

std::string StepsText(const NewtonRun& run) {
    const std::size_t steps = run.steps.size();
    return WithoutLeadingBlank(IntegerText(static_cast<long>(steps))) +
           (steps == 1 ? " step" : " steps");
}

// A distance to two significant digits; one below .01 in the exponent form ("1.2D-05"), which
// shows its size at a glance.
std::string TwoDigitText(RoundedDecimal d) {
    if (d.digits.size() > 2) {
        const bool up = d.digits[2] >= '5';
        d.digits.resize(2);
        if (up) {
            int k = 1;
            while (k >= 0 && d.digits[static_cast<std::size_t>(k)] == '9')
                d.digits[static_cast<std::size_t>(k--)] = '0';
            if (k < 0) {
                d.digits = "1" + d.digits;
                d.digits.pop_back();
                ++d.exponent;
            } else {
                ++d.digits[static_cast<std::size_t>(k)];
            }
        }
        while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    }
    if (d.digits == "0" || d.exponent > -3) return WithoutLeadingBlank(RoundedText(d));
    const std::string power = std::to_string(-d.exponent);
    return d.digits.substr(0, 1) + (d.digits.size() > 1 ? "." + d.digits.substr(1) : "") + "D-" +
           (power.size() < 2 ? "0" : "") + power;
}

// How far x is from the nearest root of the list and that root's multiplicity; a root that is
// not certified is named an approximation. On two lines where one would pass the screen's edge.
std::vector<std::string> DistanceLines(const RootDistance& near, const CertifiedRootList& list) {
    const CertifiedRoot& root = list.roots[static_cast<std::size_t>(near.root)];
    // The root's value as the list shows it, without "x = "; a root on the imaginary axis as
    // "2i" or "-2i".
    std::string value = RootFinder().certifiedRootText(root).substr(4);
    if (root.real.digits == "0" && !IsReal(root))
        value = (root.imaginary.negative ? "-" : "") +
                WithoutLeadingBlank(RoundedText(
                    RoundedDecimal{false, root.imaginary.digits, root.imaginary.exponent})) +
                "i";
    const std::string distance = "x is " + TwoDigitText(near.distance) + " from ";
    const std::string multiplicity = WithoutLeadingBlank(IntegerText(root.multiplicity));
    const std::string one =
        root.certified ? distance + "the root " + value + " of multiplicity " + multiplicity
                       : distance + "the approximation " + value + " of a root of multiplicity " +
                             multiplicity;
    if (static_cast<int>(one.size()) <= Screen::kColumns) return {one};
    return {distance + (root.certified ? "the root" : "an approximation of a root") +
                " of multiplicity " + multiplicity + ":",
            value};
}

// How Newton's method ended, measured against the root list of the polynomial the root finder
// solves: "Converged" only where x lies within four units in the last place of a root of a
// certified list; otherwise the rule that stopped it. Then how far x is from the nearest root.
std::vector<std::string> NewtonEndLines(const NewtonRun& run, std::span<const double> coefficients,
                                        std::span<const mpq_class> kept,
                                        const CertifiedRootList& list) {
    const RootDistance near =
        RootFinder().distanceToNearestRoot(coefficients, kept, list, run.root);
    const bool stoppedAtAPoint = run.end == NewtonEnd::SmallStep || run.end == NewtonEnd::ValueZero;
    std::vector<std::string> lines;
    if (stoppedAtAPoint && near.withinFourUnits) {
        lines = {"Converged in " + StepsText(run) + ": " + DoubleRootText(run.root)};
    } else {
        switch (run.end) {
            case NewtonEnd::SmallStep:
                lines = {"The step fell below four units in the last place after " +
                             StepsText(run) + ", at",
                         DoubleRootText(run.root)};
                break;
            case NewtonEnd::ValueZero:
                // Near a multiple root f(x) rounds to 0 long before x reaches the root.
                lines = {"f(x) = 0 in double precision after " + StepsText(run) + ", at",
                         DoubleRootText(run.root)};
                break;
            case NewtonEnd::DerivativeVanished:
                lines = {"The derivative vanished at " + DoubleRootText(run.root) +
                         ": no step can follow."};
                break;
            case NewtonEnd::NoConvergence:
                lines = {"No convergence within " +
                         WithoutLeadingBlank(IntegerText(kNewtonStepLimit)) + " steps."};
                break;
            case NewtonEnd::OutOfRange:
                lines = {"x or f(x) left the range of a double: no step can follow."};
                break;
        }
    }
    if (near.root >= 0)
        for (const std::string& line : DistanceLines(near, list)) lines.push_back(line);
    if (stoppedAtAPoint) lines.push_back("(an approximation in double precision)");
    return lines;
}

}  // namespace

bool RationalRootScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    int location = 0;
    if (StartRootScreen(kaldex, kRationalRootSubtitle, location) < 0) return location >= 0;
    const RationalRootResult r =
        RootFinder().findRationalRoots(Coefficients(kaldex, location), Kept(kaldex, location));
    screen.WriteLine("The exact coefficients, scaled to integers:");
    if (r.zeroRoots > 0)
        screen.WriteLine("the factor x^" + WithoutLeadingBlank(IntegerText(r.zeroRoots)) +
                         " taken out, the root 0.");
    screen.WriteLine("constant term p = " + IntegerShown(r.constantTerm));
    screen.WriteLine("leading coefficient q = " + IntegerShown(r.leadingCoefficient));
    screen.WriteLine("The candidates +-p/q number " + IntegerShown(r.candidateCount) + ".");
    screen.WriteLine("");
    if (r.roots.empty()) {
        screen.WriteLine("There are no rational roots.");
    } else {
        std::vector<RootLine> lines;
        for (const RationalRoot& root : r.roots)
            lines.push_back({FractionText(root), root.multiplicity, ""});
        ShowRootLines(kaldex, lines);
    }
    screen.WriteLine("");
    if (r.remainingFactor.size() <= 1) {
        screen.WriteLine("All roots are rational.");
    } else {
        screen.WriteLine("The remaining factor has no rational roots:");
        if (!ShowIntegerPolynomial(kaldex, "g(x) = ", r.remainingFactor))
            screen.WriteLine(
                "its degree is " +
                WithoutLeadingBlank(IntegerText(static_cast<long>(r.remainingFactor.size()) - 1)) +
                "; a coefficient is beyond the range of a double.");
    }
    return true;
}

bool NewtonScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    int location = 0;
    if (StartRootScreen(kaldex, kNewtonSubtitle, location) < 0) return location >= 0;
    screen.WriteLine("The starting value of x (an empty answer is 0):");
    const double real = PromptedNumber(kaldex.console, "Real part");
    const double imaginary = PromptedNumber(kaldex.console, "Imaginary part");
    screen.WriteLine("");
    // The steps scroll below the polynomial, as the values of the evaluation do.
    screen.SetTextWindow(std::min(screen.CursorRow(), screen.Rows() - 2), screen.Rows() - 1);
    const std::span<const double> c = Coefficients(kaldex, location);
    const NewtonRun run = RunNewton(c, Complex(real, imaginary));
    for (std::size_t i = 0; i < run.steps.size(); ++i)
        screen.WriteLine(WithoutLeadingBlank(IntegerText(static_cast<long>(i) + 1)) + ": " +
                         DoubleRootText(run.steps[i].x) +
                         ", |f(x)| = " + NumberPartText(run.steps[i].residual));
    const std::span<const mpq_class> kept = Kept(kaldex, location);
    for (const std::string& line :
         NewtonEndLines(run, c, kept, RootFinder().findCertifiedRoots(c, kept)))
        screen.WriteLine(line);
    return true;
}

bool FormulaScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    int location = 0;
    const int degree = StartRootScreen(kaldex, kFormulaSubtitle, location);
    if (degree < 0) return location >= 0;
    if (degree > kFormulaDegreeLimit) {
        screen.WriteLine("The formulas go up to a degree of " +
                         WithoutLeadingBlank(IntegerText(kFormulaDegreeLimit)) + ".");
        return true;
    }
    const std::span<const double> c = Coefficients(kaldex, location);
    const FormulaResult f = RootFinder().solveByFormula(c, Kept(kaldex, location));
    static constexpr std::string_view kNames[] = {"", "x = -b/a", "The quadratic formula",
                                                  "Cardano's formula", "Ferrari's formula"};
    screen.WriteLine(std::string(kNames[degree]) + ", in double precision:");
    if (f.hasDiscriminant) screen.WriteLine(DiscriminantLine(f));
    if (!f.finite) {
        screen.WriteLine("A root is beyond the range of a double.");
        return true;
    }
    screen.WriteLine("");
    std::vector<ListedRoot> roots;
    for (const FormulaRoot& r : f.roots) roots.push_back(Listed(r));
    ListRoots(kaldex, roots);
    screen.WriteLine("");
    if (f.correctedRoots > 0)
        screen.WriteLine("Newton's method on the exact polynomial corrected " +
                         CountText(f.correctedRoots, "root") + " by up to " +
                         DifferenceText(f.largestCorrection) + ".");
    const double difference = RootFinder().largestFormulaDifference(
        f.roots, RootFinder().findCertifiedRoots(c, Kept(kaldex, location)));
    screen.WriteLine(DifferenceLine("From the certified roots", difference));
    return true;
}

bool DeMoivreScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    int location = 0;
    if (StartRootScreen(kaldex, kDeMoivreSubtitle, location) < 0) return location >= 0;
    const DeMoivreResult d =
        RootFinder().solveByDeMoivre(Coefficients(kaldex, location), Kept(kaldex, location));
    if (!d.applies) {
        screen.WriteLine("De Moivre's theorem needs the form a x^n + b, times x^k if need be.");
        return true;
    }
    screen.WriteLine(
        "a = " + NumberPartText(d.a) + ", b = " + NumberPartText(d.b) +
        ", n = " + WithoutLeadingBlank(IntegerText(d.n)) +
        (d.zeroRoots > 0 ? ", k = " + WithoutLeadingBlank(IntegerText(d.zeroRoots)) : ""));
    screen.WriteLine(
        "-b/a = r (cos t + i sin t) with r = " + WithoutLeadingBlank(RoundedText(d.r)) +
        ", t = " + WithoutLeadingBlank(IntegerText(d.t)) + " degrees");
    screen.WriteLine("x = r^(1/n) (cos((t + 360k)/n) + i sin((t + 360k)/n)), k = 0 to n - 1:");
    if (!d.finite) {
        screen.WriteLine("r^(1/n) is beyond the range of a double.");
        return true;
    }
    screen.WriteLine("");
    std::vector<ListedRoot> roots;
    for (const FormulaRoot& r : WithZeroRoots(d)) roots.push_back(Listed(r));
    ListRoots(kaldex, roots);
    return true;
}

namespace {

// Why the first root whose doubles do not stand for it cannot be kept: which of its parts lies
// beyond the range of a double, or below it; empty when every root can be kept.
std::vector<std::string> NotKeptReason(const CertifiedRootList& list, const std::string& loc) {
    const auto unfit = std::find_if(list.roots.begin(), list.roots.end(),
                                    [](const CertifiedRoot& r) { return !r.fitsDouble; });
    if (unfit == list.roots.end()) return {};
    const std::string notKept = "The list is not kept in Loc " + loc + ": ";
    const RoundedDecimal& part = unfit->realFitsDouble ? unfit->imaginary : unfit->real;
    const std::string where = part.exponent > 0 ? "beyond" : "below";
    if (IsReal(*unfit)) return {notKept + "a root lies " + where + " the range of a double."};
    return {
        notKept + (unfit->realFitsDouble ? "the imaginary part" : "the real part") + " of a root",
        "lies " + where + " the range of a double."};
}

// The list becomes the location's root list, as the nearest doubles, where they stand for it.
void KeepAsRootList(Kaldex& kaldex, int location, const CertifiedRootList& list) {
    Screen& screen = kaldex.console.screen;
    const std::string loc = WithoutLeadingBlank(IntegerText(location));
    const std::vector<std::string> reason = NotKeptReason(list, loc);
    if (!reason.empty()) {
        for (const std::string& line : reason) screen.WriteLine(line);
        return;
    }
    PolynomialStore& store = kaldex.store;
    ClearRoots(store, location);
    for (std::size_t k = 0; k < list.roots.size(); ++k) {
        const CertifiedRoot& r = list.roots[k];
        store.RootTable[location][k + 1] = {r.realValue, r.imaginaryValue,
                                            static_cast<std::int16_t>(r.multiplicity)};
    }
    store.RootCountTable[location] = static_cast<std::int16_t>(list.roots.size());
    NoteRootListOwner(store, location);
    screen.WriteLine("The list is now the root list of Loc " + loc + ", as the nearest doubles.");
}

}  // namespace

bool AllMethodsScreen(Kaldex& kaldex) {
    Screen& screen = kaldex.console.screen;
    int location = 0;
    const int degree = StartRootScreen(kaldex, kAllMethodsSubtitle, location);
    if (degree < 0) return location >= 0;
    const std::span<const double> c = Coefficients(kaldex, location);
    const std::span<const mpq_class> kept = Kept(kaldex, location);
    const CertifiedRootList list = RootFinder().findCertifiedRoots(c, kept);
    if (list.certified)
        screen.WriteLine("Every digit proven by ball arithmetic, multiplicities exact:");
    else
        screen.WriteLine("The bound of the work was reached: roots marked so are approximations.");
    std::vector<RootLine> lines;
    for (const CertifiedRoot& root : list.roots)
        lines.push_back({RootFinder().certifiedRootText(root), root.multiplicity,
                         root.certified ? "" : "not certified"});
    ShowRootLines(kaldex, lines);
    screen.WriteLine("");

    screen.WriteLine(Fractions(RootFinder().findRationalRoots(c, kept)));
    if (degree <= kFormulaDegreeLimit) {
        const FormulaResult f = RootFinder().solveByFormula(c, kept);
        if (f.finite)
            screen.WriteLine(
                DifferenceLine("Formula for degree " + WithoutLeadingBlank(IntegerText(degree)),
                               RootFinder().largestFormulaDifference(f.roots, list)));
        else
            screen.WriteLine("Formula: a root is beyond the range of a double.");
    }
    const DeMoivreResult d = RootFinder().solveByDeMoivre(c, kept);
    if (d.applies && d.finite)
        screen.WriteLine(DifferenceLine(
            "De Moivre's theorem", RootFinder().largestFormulaDifference(WithZeroRoots(d), list)));
    const NewtonRun run = RunNewton(c, kSummaryNewtonStart);
    screen.WriteLine("Newton's method from " + DoubleRootText(kSummaryNewtonStart) + ":");
    for (const std::string& line : NewtonEndLines(run, c, kept, list)) screen.WriteLine(line);
    screen.WriteLine("");
    KeepAsRootList(kaldex, location, list);
    return true;
}

}  // namespace kaldex
