/*
 * Fills a location with a polynomial drawn at random, within limits the user may set.
 * GenerateRandomPolynomial settles the location, empties it and seeds the generator; the degree
 * and a Limits value then come from AskLimits or from the defaults. DrawCoefficient turns values
 * from the shared random source into one coefficient at a time. All draws come from one seeded
 * sequence, so their order decides the result: the degree first, then the coefficients from power
 * 0 upwards.
 */
#include "generate/RandomPolynomial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "generate/GeneratedEntry.h"
#include "generate/RandomCoefficients.h"
#include "text/NumberText.h"
#include "text/NumberValidation.h"
#include "ui/EntryInProgress.h"
#include "ui/Interaction.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

constexpr std::string_view kSubtitle = ": Generating a random polynomial";
constexpr int kLargestDegree = 50;
constexpr double kLargestCoefficient = 1e11;

enum class CoefficientKind { Default, Integer, NonInteger };

// The defaults describe an unlimited polynomial. With the Default kind the limit has no effect on
// the coefficients.
struct Limits {
    CoefficientKind kind = CoefficientKind::Default;
    double limit = kLargestCoefficient;
};

// The cursor is put back where it already stands, so only its visibility changes.
void ShowCursor(Screen& screen, bool visible) {
    screen.MoveCursor(screen.CursorRow(), screen.CursorColumn(), visible);
}

bool AnswerIs(Console& console, std::string_view letter) {
    return LowerCaseKey(WaitKey(console)) == letter;
}

// The questions of the limited ranges; the degree is drawn as soon as its bound is known.
Limits AskLimits(Kaldex& kaldex, int& degree) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    screen.ClearTextWindow();
    screen.WriteLine("");
    screen.Write("Do you wish to limit the degree? (y/n)-->");
    // Stays in force when the user declines to limit the degree.
    int highest = kLargestDegree;
    if (AnswerIs(console, "y")) {
        std::string text;
        do {
            screen.WriteLine("");
            text = PromptedInput(console, "What do you wish to limit the degree up to");
        } while (ValidateNumberText(text, 0, kLargestDegree) != 0);
        highest = static_cast<int>(ParseNumber(text).value);
    }
    // With highest = 50 a draw of 0.5 gives floor(0.5 * 51) = 25.
    degree = RandomDegree(kaldex.random.Next(), highest);

    Limits limits;
    for (;;) {
        screen.WriteLine("");
        screen.Write("Do you want (I)nteger coefficients, or (N)on Integer coefficients? (I/N)-->");
        const KeyCode key = LowerCaseKey(WaitKey(console));
        if (key == "i") limits.kind = CoefficientKind::Integer;
        if (key == "n") limits.kind = CoefficientKind::NonInteger;
        if (key == "i" || key == "n") break;
    }

    screen.WriteLine("");
    screen.Write("Do you want the limit the coefficients' range? (y/n)-->");
    double limit = 0.0;
    if (AnswerIs(console, "y")) {
        do {
            screen.WriteLine("");
            // The condition is written as a negated range test so that a value that is not a
            // number would be asked for again too.
            limit = PromptedNumber(
                console, "What is largest possible coefficient desirable? (0 to 10^11)-->");
        } while (!(limit >= 0.0 && std::fabs(limit) <= kLargestCoefficient));
    }
    // A typed 0 and a declined question both arrive here as 0 and mean the largest limit. This
    // also keeps 0 away from ScaleOfLimit, which takes the logarithm of the limit.
    limits.limit = limit == 0.0 ? kLargestCoefficient : limit;
    return limits;
}

// Each coefficient takes its draws in order: the mantissa's before the power of ten's.
double DrawCoefficient(RandomSource& random, const Limits& limits, const CoefficientScale& scale) {
    switch (limits.kind) {
        case CoefficientKind::Integer:
            // One draw is used here, against two for the other kinds. With a limit of 3 and a draw
            // of 0.5 the result is floor(3 - 7 * 0.5) + 1 = 0.
            return IntegerRandomCoefficient(random.Next(), limits.limit);
        case CoefficientKind::NonInteger: {
            // The draws are named in separate statements because C++ does not fix the order in
            // which function arguments are evaluated.
            const double mantissaDraw = random.Next();
            const double powerDraw = random.Next();
            return NonIntegerRandomCoefficient(mantissaDraw, powerDraw, scale);
        }
        case CoefficientKind::Default:
            break;
    }
    const double mantissaDraw = random.Next();
    const double powerDraw = random.Next();
    return DefaultRandomCoefficient(mantissaDraw, powerDraw);
}

}  // namespace

void GenerateRandomPolynomial(Kaldex& kaldex) {
    Console& console = kaldex.console;
    Screen& screen = console.screen;
    PolynomialStore& store = kaldex.store;

    const int location = AskLocation(kaldex, kSubtitle);
    ShowCursor(screen, true);
    if (ConfirmOverwrite(kaldex, location)) {
        // The location is emptied before the questions: until it is filled, a rescue file
        // keeps what it held.
        EntryScope entry(kaldex, location);
        screen.ClearTextWindow();
        ClearLocation(store, location);
        // Seeding must come before the first draw, which is the one for the degree.
        kaldex.random.Seed(kaldex.clock.SecondsSinceMidnight());

        screen.WriteLine("");
        screen.WriteLine("This routine will create a polynomial of random degree between 0 and " +
                         std::to_string(kLargestDegree) + ", with");
        screen.WriteLine("random coefficients between -9.999999999999*10^10 to -10^(-11), 0 and");
        screen.WriteLine("10^(-11) to 9.999999999999*10^10.  Do you wish to limit any of these");
        screen.Write("parameters(y/n)-->");

        int degree = 0;
        Limits limits;
        if (AnswerIs(console, "y")) {
            limits = AskLimits(kaldex, degree);
        } else {
            degree = RandomDegree(kaldex.random.Next(), kLargestDegree);
        }
        // Only the NonInteger kind uses the scale. A limit of 250 splits into mantissa 2.5 and
        // exponent 2.
        const CoefficientScale scale = ScaleOfLimit(limits.limit);
        for (int power = 0; power <= degree; ++power) {
            StoreCoefficient(store, location, power, DrawCoefficient(kaldex.random, limits, scale));
        }
        // The leading coefficient may come out 0 and the degree still counts it; but when every
        // coefficient is 0 (integer coefficients below a limit of 1 give nothing else) the
        // result is the zero polynomial, shown and named as such.
        const auto& drawn = store.CoefficientTable[location];
        // Looks at powers 0 to degree inclusive, the ones just drawn, hence the end at degree + 1.
        const bool zero = std::all_of(drawn.begin(), drawn.begin() + degree + 1,
                                      [](double c) { return c == 0.0; });
        store.DegreeTable[location] = static_cast<std::int16_t>(zero ? 0 : degree);
        store.LocationTag[location] = zero ? "Z" : DegreeTag(degree);
        // The entry is finished only once coefficients, degree and tag agree with each other.
        entry.Finish();

        ShowTitle(console, console.CurrentTitle, kSubtitle);
        ShowGeneratedPolynomial(kaldex, location);
    }
    ShowCursor(screen, false);
}

}  // namespace kaldex
