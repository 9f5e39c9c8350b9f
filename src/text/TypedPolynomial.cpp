#include "text/TypedPolynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "text/NearestDouble.h"
#include "text/NumberText.h"
#include "text/PlainSum.h"
#include "text/ShortestDecimal.h"
#include "text/TypedCharacters.h"

namespace kaldex {

namespace {

constexpr std::string_view kTermExpected = "a number or x";
constexpr std::string_view kSignExpected = "+ or - and another term";
constexpr std::string_view kOperatorExpected = "+, -, * or / before this number";
constexpr std::string_view kPowerExpected = "a power from 0 to 100";
constexpr std::string_view kPowerOfPowerExpected = "brackets around a power raised to a power";
constexpr std::string_view kDigitExpected = "a digit";
constexpr std::string_view kExponentExpected = "the exponent's digits";
constexpr std::string_view kBracketExpected = "a closing bracket";
constexpr std::string_view kDepthExpected = "brackets nested 100 deep at most";
constexpr std::string_view kConstantDivisorExpected = "a number to divide by, not a polynomial";
constexpr std::string_view kNonZeroDivisorExpected = "a divisor other than 0";
constexpr std::string_view kRangeExpected = "a number within range";
constexpr std::string_view kQuoteExpected = "a closing double quote";
constexpr std::string_view kEndExpected = "the end of the line";

constexpr int kMaxNesting = 100;
// The exact values stay within this many bits for numerator and denominator (about 10^39000):
// far beyond any double, yet a product of two polynomials of degree 50 with such coefficients
// still takes well under a second.
constexpr std::size_t kMaxExactBits = std::size_t{1} << 17;
// A typed decimal exponent beyond this gives a value beyond kMaxExactBits whatever its digits.
constexpr long kMaxDecimalExponent = 40000;

bool IsX(char c) {
    return c == 'x' || c == 'X';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A polynomial as the reader computes it: exact coefficients from power 0 to `degree`, the
// highest power named in what it was read from, whatever its coefficient.
struct Exact {
    std::vector<mpq_class> coefficients{mpq_class(0)};
    int degree = 0;
};

Exact Constant(mpq_class value) {
    Exact constant;
    constant.coefficients[0] = std::move(value);
    return constant;
}

Exact PowerOfX(int power) {
    Exact monomial;
    monomial.coefficients.assign(static_cast<std::size_t>(power) + 1, mpq_class(0));
    monomial.coefficients.back() = 1;
    monomial.degree = power;
    return monomial;
}

void Add(Exact& sum, const Exact& term, int sign) {
    if (term.degree > sum.degree) {
        sum.coefficients.resize(term.coefficients.size(), mpq_class(0));
        sum.degree = term.degree;
    }
    for (std::size_t k = 0; k < term.coefficients.size(); ++k) {
        if (sgn(term.coefficients[k]) == 0) continue;
        if (sign < 0)
            sum.coefficients[k] -= term.coefficients[k];
        else
            sum.coefficients[k] += term.coefficients[k];
    }
}

Exact Times(const Exact& a, const Exact& b) {
    Exact product;
    product.degree = a.degree + b.degree;
    product.coefficients.assign(static_cast<std::size_t>(product.degree) + 1, mpq_class(0));
    for (std::size_t i = 0; i < a.coefficients.size(); ++i) {
        if (sgn(a.coefficients[i]) == 0) continue;
        for (std::size_t j = 0; j < b.coefficients.size(); ++j)
            if (sgn(b.coefficients[j]) != 0)
                product.coefficients[i + j] += a.coefficients[i] * b.coefficients[j];
    }
    return product;
}

bool IsConstant(const Exact& p) {
    return std::all_of(p.coefficients.begin() + 1, p.coefficients.end(),
                       [](const mpq_class& c) { return sgn(c) == 0; });
}

bool WithinExactBits(const mpq_class& c) {
    return mpz_sizeinbase(c.get_num_mpz_t(), 2) <= kMaxExactBits &&
           mpz_sizeinbase(c.get_den_mpz_t(), 2) <= kMaxExactBits;
}

bool WithinExactBits(const Exact& p) {
    return std::all_of(p.coefficients.begin(), p.coefficients.end(),
                       [](const mpq_class& c) { return WithinExactBits(c); });
}

// c x^j to the power n >= 1 as c^n x^(jn), the same as n products one after the other but for
// their cost (thousands of rational operations for x^50); nothing when value is not such a
// monomial. A c^n whose size alone shows it beyond the exact bits is not made.
struct RaisedMonomial {
    Exact value;
    bool beyondExactBits = false;
};

std::optional<RaisedMonomial> MonomialPower(const Exact& value, int power) {
    if (power < 1) return std::nullopt;
    std::size_t j = value.coefficients.size();
    for (std::size_t k = 0; k < value.coefficients.size(); ++k) {
        if (sgn(value.coefficients[k]) == 0) continue;
        if (j != value.coefficients.size()) return std::nullopt;
        j = k;
    }
    if (j == value.coefficients.size()) return std::nullopt;
    const mpq_class& c = value.coefficients[j];
    const auto tooLarge = [&](const mpz_class& part) {
        return (mpz_sizeinbase(part.get_mpz_t(), 2) - 1) * static_cast<std::size_t>(power) >=
               kMaxExactBits;
    };
    RaisedMonomial out;
    if (tooLarge(c.get_num()) || tooLarge(c.get_den())) {
        out.beyondExactBits = true;
        return out;
    }
    out.value.degree = value.degree * power;
    out.value.coefficients.assign(static_cast<std::size_t>(out.value.degree) + 1, mpq_class(0));
    mpq_class& r = out.value.coefficients[j * static_cast<std::size_t>(power)];
    mpz_pow_ui(r.get_num_mpz_t(), c.get_num_mpz_t(), static_cast<unsigned long>(power));
    mpz_pow_ui(r.get_den_mpz_t(), c.get_den_mpz_t(), static_cast<unsigned long>(power));
    return out;
}

// The line and how far it has been read; a refusal records where and why reading stopped.
struct Scan {
    std::string_view line;
    std::size_t at = 0;
    std::size_t refusedAt = 0;
    std::string_view expected;
    int nesting = 0;
    int maxDegree = kMaxDegree;
    std::string degreeExpected = "a degree of " + std::to_string(kMaxDegree) + " at most";

    char Peek(std::size_t ahead = 0) const {
        return at + ahead < line.size() ? line[at + ahead] : '\0';
    }
    bool AtEnd() const { return at >= line.size(); }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(line[at])) ++at;
    }
    // The next character that is not a blank, without moving.
    char PeekPastBlanks(std::size_t* where = nullptr) const {
        std::size_t ahead = 0;
        while (IsBlank(Peek(ahead))) ++ahead;
        if (where != nullptr) *where = at + ahead;
        return Peek(ahead);
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    // Always false, so that a reader can `return scan.Refuse(...)`.
    bool Refuse(std::string_view what, std::size_t where) {
        refusedAt = where;
        expected = what;
        return false;
    }
    bool Refuse(std::string_view what) { return Refuse(what, at); }
    std::size_t TakeDigits() {
        const std::size_t from = at;
        while (IsDigit(Peek())) ++at;
        return at - from;
    }
};

// Digits read as a whole number, saturating at `limit`.
long SaturatedValue(std::string_view digits, long limit) {
    long value = 0;
    for (char c : digits) value = std::min(value * 10 + (c - '0'), limit);
    return value;
}

// Digits and the decimal exponent they are scaled by, read as one exact value.
bool ExactDecimal(Scan& scan, std::size_t start, std::string_view digits, long exponent,
                  mpq_class& value) {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    if (digits.empty()) {
        value = 0;
        return true;
    }
    while (digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (std::abs(exponent) > kMaxDecimalExponent ||
        digits.size() > static_cast<std::size_t>(kMaxDecimalExponent))
        return scan.Refuse(kRangeExpected, start);
    value = DecimalValue(mpz_class(std::string(digits), 10), exponent);
    return true;
}

// Digits with at most one point, at least one digit, then an optional E or D exponent: a number
// as a typed coefficient writes it, read exactly.
bool ReadNumber(Scan& scan, mpq_class& value) {
    const std::size_t start = scan.at;
    std::size_t from = scan.at;
    scan.TakeDigits();
    std::string digits(scan.line.substr(from, scan.at - from));
    long exponent = 0;
    if (scan.Take('.')) {
        from = scan.at;
        const std::size_t fraction = scan.TakeDigits();
        digits += scan.line.substr(from, fraction);
        exponent = -static_cast<long>(fraction);
    }
    if (digits.empty()) return scan.Refuse(kDigitExpected);
    const char marker = scan.Peek();
    if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
        ++scan.at;
        bool negative = false;
        if (!scan.Take('+')) negative = scan.Take('-');
        from = scan.at;
        if (scan.TakeDigits() == 0) return scan.Refuse(kExponentExpected);
        const long written =
            SaturatedValue(scan.line.substr(from, scan.at - from), 2 * kMaxDecimalExponent);
        exponent += negative ? -written : written;
    }
    return ExactDecimal(scan, start, digits, exponent, value);
}

// Whether `10^` (blanks allowed before the ^) stands at the scan: the printed form of a power
// of ten, which takes any whole exponent.
bool AtPowerOfTen(const Scan& scan) {
    if (scan.Peek() != '1' || scan.Peek(1) != '0') return false;
    if (IsDigit(scan.Peek(2)) || scan.Peek(2) == '.') return false;
    std::size_t ahead = 2;
    while (IsBlank(scan.Peek(ahead))) ++ahead;
    return scan.Peek(ahead) == '^';
}

// `10^(+20)`, `10^(-05)`, `10^20`.
bool ReadPowerOfTen(Scan& scan, mpq_class& value) {
    const std::size_t start = scan.at;
    scan.at += 2;
    scan.SkipBlanks();
    scan.Take('^');
    scan.SkipBlanks();
    const bool bracket = scan.Take('(');
    scan.SkipBlanks();
    bool negative = false;
    if (!scan.Take('+')) negative = scan.Take('-');
    const std::size_t from = scan.at;
    if (scan.TakeDigits() == 0) return scan.Refuse(kExponentExpected);
    const long written =
        SaturatedValue(scan.line.substr(from, scan.at - from), 2 * kMaxDecimalExponent);
    scan.SkipBlanks();
    if (bracket && !scan.Take(')')) return scan.Refuse(kBracketExpected);
    return ExactDecimal(scan, start, "1", negative ? -written : written, value);
}

bool ReadSum(Scan& scan, Exact& sum, std::vector<std::size_t>* termStarts);

// A number, x, or a sum in brackets.
bool ReadPrimary(Scan& scan, Exact& value) {
    if (IsX(scan.Peek())) {
        ++scan.at;
        value = PowerOfX(1);
        return true;
    }
    if (scan.Peek() == '(') {
        if (scan.nesting == kMaxNesting) return scan.Refuse(kDepthExpected);
        ++scan.at;
        ++scan.nesting;
        if (!ReadSum(scan, value, nullptr)) return false;
        --scan.nesting;
        scan.SkipBlanks();
        if (!scan.Take(')')) return scan.Refuse(kBracketExpected);
        return true;
    }
    if (!IsDigit(scan.Peek()) && scan.Peek() != '.') return scan.Refuse(kTermExpected);
    mpq_class number;
    const bool powerOfTen = AtPowerOfTen(scan);
    if (!(powerOfTen ? ReadPowerOfTen(scan, number) : ReadNumber(scan, number))) return false;
    value = Constant(std::move(number));
    if (powerOfTen && scan.PeekPastBlanks() == '^') {
        scan.SkipBlanks();
        return scan.Refuse(kPowerOfPowerExpected);
    }
    return true;
}

// Whether a power (`^`, `**` or the code page's ²) follows, blanks allowed before it; `where`
// is where it starts.
bool AtPower(const Scan& scan, std::size_t& where) {
    const char next = scan.PeekPastBlanks(&where);
    const std::size_t ahead = where - scan.at;
    return next == '^' || next == kSuperscriptTwo || (next == '*' && scan.Peek(ahead + 1) == '*');
}

// The whole number after `^` or `**`, 0 to 100, bare or in brackets.
bool ReadExponent(Scan& scan, int& power, std::size_t& column) {
    scan.SkipBlanks();
    if (scan.Take(kSuperscriptTwo)) {
        power = 2;
        return true;
    }
    scan.at += scan.Peek() == '^' ? 1 : 2;
    scan.SkipBlanks();
    const bool bracket = scan.Take('(');
    if (bracket) scan.SkipBlanks();
    column = scan.at;
    const std::size_t from = scan.at;
    if (scan.TakeDigits() == 0) return scan.Refuse(kPowerExpected);
    const long value = SaturatedValue(scan.line.substr(from, scan.at - from), kMaxDegree + 1);
    if (value > kMaxDegree) return scan.Refuse(kPowerExpected, from);
    power = static_cast<int>(value);
    if (bracket) {
        scan.SkipBlanks();
        if (!scan.Take(')')) return scan.Refuse(kBracketExpected);
    }
    return true;
}

// A primary with at most one power after it.
bool ReadPower(Scan& scan, Exact& value) {
    if (!ReadPrimary(scan, value)) return false;
    std::size_t where = 0;
    if (!AtPower(scan, where)) return true;
    int power = 0;
    std::size_t column = where;
    if (!ReadExponent(scan, power, column)) return false;
    if (AtPower(scan, where)) return scan.Refuse(kPowerOfPowerExpected, where);
    if (value.degree * power > scan.maxDegree) return scan.Refuse(scan.degreeExpected, column);
    if (std::optional<RaisedMonomial> monomial = MonomialPower(value, power)) {
        if (monomial->beyondExactBits || !WithinExactBits(monomial->value))
            return scan.Refuse(kRangeExpected, column);
        value = std::move(monomial->value);
        return true;
    }
    Exact raised = Constant(mpq_class(1));
    for (int k = 0; k < power; ++k) {
        raised = Times(raised, value);
        if (!WithinExactBits(raised)) return scan.Refuse(kRangeExpected, column);
    }
    value = std::move(raised);
    return true;
}

// Signs, as many as are written, before a power.
bool ReadSigned(Scan& scan, Exact& value) {
    int sign = 1;
    while (scan.Peek() == '+' || scan.Peek() == '-') {
        if (scan.line[scan.at++] == '-') sign = -sign;
        scan.SkipBlanks();
    }
    if (!ReadPower(scan, value)) return false;
    if (sign < 0)
        for (mpq_class& c : value.coefficients) c = -c;
    return true;
}

// Factors multiplied (`*` or side by side) and divided by constants, left to right.
bool ReadProduct(Scan& scan, Exact& product) {
    if (!ReadSigned(scan, product)) return false;
    for (;;) {
        std::size_t where = 0;
        const char next = scan.PeekPastBlanks(&where);
        const bool divide = next == '/';
        const bool star = next == '*';
        if (IsDigit(next) || next == '.') return scan.Refuse(kOperatorExpected, where);
        if (!divide && !star && !IsX(next) && next != '(') return true;
        scan.at = where + (divide || star ? 1 : 0);
        scan.SkipBlanks();
        const std::size_t factorStart = scan.at;
        Exact factor;
        if (!ReadSigned(scan, factor)) return false;
        if (divide) {
            if (!IsConstant(factor)) return scan.Refuse(kConstantDivisorExpected, factorStart);
            if (sgn(factor.coefficients[0]) == 0)
                return scan.Refuse(kNonZeroDivisorExpected, factorStart);
            for (mpq_class& c : product.coefficients) c /= factor.coefficients[0];
        } else {
            if (product.degree + factor.degree > scan.maxDegree)
                return scan.Refuse(scan.degreeExpected, factorStart);
            if (product.degree == 0) {  // a number times the factor: the factor scaled in place
                for (mpq_class& c : factor.coefficients)
                    if (sgn(c) != 0) c *= product.coefficients[0];
                product = std::move(factor);
            } else {
                product = Times(product, factor);
            }
        }
        if (!WithinExactBits(product)) return scan.Refuse(kRangeExpected, factorStart);
    }
}

// Terms added and subtracted, up to what cannot continue a term; `termStarts`, when given, gets
// where each term starts, its sign included.
bool ReadSum(Scan& scan, Exact& sum, std::vector<std::size_t>* termStarts) {
    sum = Exact{};
    scan.SkipBlanks();
    if (termStarts != nullptr) termStarts->push_back(scan.at);
    if (!ReadProduct(scan, sum)) return false;
    for (;;) {
        std::size_t where = 0;
        const char next = scan.PeekPastBlanks(&where);
        if (next != '+' && next != '-') return true;
        scan.at = where + 1;
        if (termStarts != nullptr) termStarts->push_back(where);
        scan.SkipBlanks();
        Exact term;
        if (!ReadProduct(scan, term)) return false;
        Add(sum, term, next == '-' ? -1 : 1);
        // Only the powers the term has can have grown.
        for (std::size_t k = 0; k < term.coefficients.size(); ++k)
            if (sgn(term.coefficients[k]) != 0 && !WithinExactBits(sum.coefficients[k]))
                return scan.Refuse(kRangeExpected, where);
    }
}

// The line that answers a refusal. A character the code page lacks most often is a superscript
// power (x³), and a letter that cannot be read is most often another name for the variable.
std::string RefusalMessage(std::string_view line, std::size_t at, std::string_view expected) {
    const std::string column = std::to_string(at + 1);
    const char found = at < line.size() ? line[at] : '\0';
    if (found == kUnreadableCharacter) {
        return "Column " + column + " cannot be read: write powers as ^n";
    }
    if (IsLetter(found) && !IsX(found)) {
        return "The variable is x, not " + std::string(1, found) + ", at column " + column;
    }
    return "Expected " + std::string(expected) + " at column " + column;
}

// The whole polynomial read, each coefficient rounded once to its nearest double. A coefficient
// beyond the range of a double is refused at the last term of the line that gave it something.
bool RoundCoefficients(Scan& scan, std::string_view line, TypedPolynomial& result) {
    std::vector<std::size_t> termStarts;
    Exact read;
    scan.line = line;
    if (!ReadSum(scan, read, &termStarts)) return false;
    for (int k = 0; k <= read.degree; ++k) {
        const double rounded = NearestDouble(read.coefficients[static_cast<std::size_t>(k)]);
        if (std::isfinite(rounded)) {
            result.coefficients[static_cast<std::size_t>(k)] = rounded == 0.0 ? 0.0 : rounded;
            continue;
        }
        // Read each term again alone to find the last that names this power.
        std::size_t column = termStarts.front();
        for (std::size_t start : termStarts) {
            Scan alone;
            alone.line = line;
            alone.at = start;
            Exact term;
            if (ReadProduct(alone, term) && k <= term.degree &&
                sgn(term.coefficients[static_cast<std::size_t>(k)]) != 0)
                column = start;
        }
        return scan.Refuse(kRangeExpected, column);
    }
    result.degree = read.degree;
    result.exact = std::move(read.coefficients);
    return true;
}

}  // namespace

TypedPolynomial ReadTypedPolynomial(std::string_view line, int maxDegree) {
    TypedPolynomial result;
    if (ReadPlainSum(line, maxDegree, result)) return result;
    return ReadTypedExpression(line, maxDegree);
}

TypedPolynomial ReadTypedExpression(std::string_view line, int maxDegree) {
    TypedPolynomial result;
    Scan scan;
    scan.line = line;
    scan.maxDegree = std::clamp(maxDegree, 0, kMaxDegree);
    scan.degreeExpected = "a degree of " + std::to_string(scan.maxDegree) + " at most";
    scan.SkipBlanks();
    const bool quoted = scan.Take('"');
    scan.SkipBlanks();

    bool read = true;
    const bool empty = scan.AtEnd() || (quoted && scan.Peek() == '"');
    if (empty && quoted && scan.AtEnd()) read = scan.Refuse(kQuoteExpected);
    if (!empty) {
        read = RoundCoefficients(scan, line, result);
        if (read) {
            scan.SkipBlanks();
            if (quoted && !scan.Take('"'))
                read = scan.Refuse(kQuoteExpected);
            else if (!quoted && !scan.AtEnd())
                read = scan.Refuse(kSignExpected);
        }
    } else if (quoted) {
        scan.Take('"');
    }
    if (read && quoted) {
        scan.SkipBlanks();
        if (!scan.AtEnd()) read = scan.Refuse(kEndExpected);
    }
    if (!read) {
        TypedPolynomial refused;
        refused.outcome = TypedPolynomial::Outcome::Refused;
        refused.column = static_cast<int>(scan.refusedAt) + 1;
        refused.expected = std::string(scan.expected);
        refused.message = RefusalMessage(line, scan.refusedAt, scan.expected);
        return refused;
    }
    if (empty) result.exact.assign(1, mpq_class(0));
    result.outcome = empty ? TypedPolynomial::Outcome::Empty : TypedPolynomial::Outcome::Read;
    return result;
}

}  // namespace kaldex
