/*
 * Reads a line of simple terms in one pass, with no expression tree and no backtracking,
 * collecting one small integer coefficient per power. After the whole line has passed, the
 * coefficients become exact rationals and doubles in the caller's result. Any doubt about the form
 * ends in false before that result is touched, so the caller can hand the same line to another
 * reader.
 */
#include "text/PlainSum.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "text/NearestDouble.h"
#include "text/NumberText.h"
#include "text/ShortestDecimal.h"

namespace kaldex {

namespace {

constexpr int kMaxDigits = 18;  // below 10^18 < 2^63 whatever they are

// A term's coefficient: mantissa / 10^fraction.
struct Coefficient {
    std::int64_t mantissa = 0;
    int fraction = 0;
};

// Negating after the cast to unsigned keeps this defined for the lowest 64-bit value too.
std::uint64_t Magnitude(Coefficient c) {
    return c.mantissa < 0 ? -static_cast<std::uint64_t>(c.mantissa)
                          : static_cast<std::uint64_t>(c.mantissa);
}

mpq_class ExactValue(Coefficient c) {
    return DecimalValue(c.mantissa < 0, Magnitude(c), -c.fraction);
}

// Tries the word-sized conversion first; when that gives nothing, the rational already made for
// the same coefficient is rounded instead.
double RoundedValue(Coefficient c, const mpq_class& exact) {
    if (const std::optional<double> rounded =
            NearestDoubleOfDecimal(c.mantissa < 0, Magnitude(c), -c.fraction))
        return *rounded;
    return NearestDouble(exact);
}

}  // namespace

bool ReadPlainSum(std::string_view line, int maxDegree, TypedPolynomial& read) {
    // A bare x sets power 1 without a check against maxDegree, so a limit below 1 must be turned
    // away here. The upper bound keeps each power inside the arrays.
    if (maxDegree < 1 || maxDegree > kMaxDegree) return false;
    std::array<Coefficient, kMaxDegree + 1> coefficients{};
    std::bitset<kMaxDegree + 1> named;
    int degree = 0;
    std::size_t at = 0;
    // The zero character at the end of the line matches no digit, sign or blank, so the loops
    // below stop there without bounds checks of their own.
    const auto peek = [&] { return at < line.size() ? line[at] : '\0'; };
    const auto skipBlanks = [&] {
        while (IsBlank(peek())) ++at;
    };
    skipBlanks();
    if (at == line.size()) return false;
    for (bool first = true;; first = false) {
        bool negative = false;
        if (peek() == '+' || peek() == '-') {
            negative = peek() == '-';
            ++at;
            skipBlanks();
        } else if (!first) {
            return false;
        }
        // A term without digits, such as x or -x^3, keeps this coefficient of 1.
        Coefficient c{1, 0};
        int digits = 0;
        std::int64_t mantissa = 0;
        bool point = false;
        for (;; ++at) {
            const char ch = peek();
            if (ch == '.' && !point) {
                point = true;
                continue;
            }
            if (!IsDigit(ch)) break;
            if (++digits > kMaxDigits) return false;
            // For "-4.6x^10" the mantissa becomes 46 and the fraction 1; the sign and power 10
            // follow, and the stored term is -46 / 10^1, exactly -23/5.
            mantissa = mantissa * 10 + (ch - '0');
            if (point) ++c.fraction;
        }
        if (point && digits == 0) return false;
        if (digits > 0) c.mantissa = mantissa;
        int power = 0;
        if (peek() == 'x' || peek() == 'X') {
            ++at;
            power = 1;
            if (peek() == '^') {
                ++at;
                const std::size_t from = at;
                long written = 0;
                // The value saturates just above kMaxDegree, so a long run of digits cannot
                // overflow and still fails the check below.
                while (IsDigit(peek()))
                    written = std::min<long>(written * 10 + (line[at++] - '0'), kMaxDegree + 1);
                if (at == from || written > maxDegree) return false;
                power = static_cast<int>(written);
            }
        } else if (digits == 0) {
            return false;
        }
        // Terms are stored, not added up, so a repeated power as in "x + 2x" is left to the
        // caller. x^0 counts as the constant's power.
        if (named[static_cast<std::size_t>(power)]) return false;
        named.set(static_cast<std::size_t>(power));
        if (negative) c.mantissa = -c.mantissa;
        coefficients[static_cast<std::size_t>(power)] = c;
        degree = std::max(degree, power);
        skipBlanks();
        if (at == line.size()) break;
    }
    // Nothing can fail from here on, which is what leaves the result unchanged on each false
    // above. Powers not named hold a zero coefficient.
    read.outcome = TypedPolynomial::Outcome::Read;
    read.degree = degree;
    read.coefficients.fill(0.0);
    read.exact.resize(static_cast<std::size_t>(degree) + 1);
    for (std::size_t k = 0; k <= static_cast<std::size_t>(degree); ++k) {
        const Coefficient c = coefficients[k];
        read.exact[k] = ExactValue(c);
        read.coefficients[k] = c.mantissa == 0 ? 0.0 : RoundedValue(c, read.exact[k]);
    }
    return true;
}

}  // namespace kaldex
