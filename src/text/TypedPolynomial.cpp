#include "text/TypedPolynomial.h"

#include <algorithm>
#include <cmath>

#include "text/NumberText.h"
#include "text/TypedCharacters.h"

namespace kaldex {

namespace {

constexpr std::string_view kTermExpected = "a number or x";
constexpr std::string_view kSignExpected = "+ or - and another term";
constexpr std::string_view kXExpected = "x";
constexpr std::string_view kPowerExpected = "a power from 0 to 100";
constexpr std::string_view kDigitExpected = "a digit";
constexpr std::string_view kExponentExpected = "the exponent's digits";
constexpr std::string_view kBracketExpected = "a closing bracket";
constexpr std::string_view kRangeExpected = "a number within range";
constexpr std::string_view kQuoteExpected = "a closing double quote";
constexpr std::string_view kEndExpected = "the end of the line";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// One term: a coefficient times x to a power.
struct Term {
    double coefficient = 1.0;
    int power = 0;
};

// The line and how far it has been read; a refusal records where and why reading stopped.
struct Scan {
    std::string_view line;
    std::size_t at = 0;
    std::size_t refusedAt = 0;
    std::string_view expected;

    char Peek(std::size_t ahead = 0) const {
        return at + ahead < line.size() ? line[at + ahead] : '\0';
    }
    bool AtEnd() const { return at >= line.size(); }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(line[at])) ++at;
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

// Digits with at most one point, at least one digit, then an optional E or D exponent: the
// number as a typed coefficient writes it. Appends it to `text`.
bool ReadNumber(Scan& scan, std::string& text, bool& hasExponent) {
    const std::size_t from = scan.at;
    std::size_t digits = scan.TakeDigits();
    if (scan.Take('.')) digits += scan.TakeDigits();
    if (digits == 0) return scan.Refuse(kDigitExpected);
    const char marker = scan.Peek();
    hasExponent = marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd';
    if (hasExponent) {
        ++scan.at;
        if (!scan.Take('+')) scan.Take('-');
        if (scan.TakeDigits() == 0) return scan.Refuse(kExponentExpected);
    }
    text += scan.line.substr(from, scan.at - from);
    return true;
}

// Whether `10^` (blanks allowed before the ^) stands at the scan: the power of ten the export
// writes after a coefficient.
bool AtPowerOfTen(const Scan& scan) {
    if (scan.Peek() != '1' || scan.Peek(1) != '0') return false;
    std::size_t ahead = 2;
    while (IsBlank(scan.Peek(ahead))) ++ahead;
    return scan.Peek(ahead) == '^';
}

// `10^(+20)`, `10^(-05)`, `10^20`: appended to the coefficient's text as its exponent.
bool ReadPowerOfTen(Scan& scan, std::string& text) {
    scan.at += 2;
    scan.SkipBlanks();
    scan.Take('^');
    scan.SkipBlanks();
    const bool bracket = scan.Take('(');
    scan.SkipBlanks();
    text += 'E';
    if (scan.Peek() == '+' || scan.Peek() == '-') text += scan.line[scan.at++];
    const std::size_t from = scan.at;
    if (scan.TakeDigits() == 0) return scan.Refuse(kExponentExpected);
    text += scan.line.substr(from, scan.at - from);
    scan.SkipBlanks();
    if (bracket && !scan.Take(')')) return scan.Refuse(kBracketExpected);
    return true;
}

// After an x: `^n`, `**n` or the code page's ², or nothing for the first power.
bool ReadPower(Scan& scan, int& power) {
    power = 1;
    std::size_t ahead = 0;
    while (IsBlank(scan.Peek(ahead))) ++ahead;
    if (scan.Peek(ahead) == kSuperscriptTwo) {
        scan.at += ahead + 1;
        power = 2;
        return true;
    }
    const bool caret = scan.Peek(ahead) == '^';
    if (!caret && !(scan.Peek(ahead) == '*' && scan.Peek(ahead + 1) == '*')) return true;
    scan.at += ahead + (caret ? 1 : 2);
    scan.SkipBlanks();
    const std::size_t from = scan.at;
    if (scan.TakeDigits() == 0) return scan.Refuse(kPowerExpected);
    // Leading zeros aside, more than three digits is beyond 100 whatever they are.
    std::string_view digits = scan.line.substr(from, scan.at - from);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    int value = 0;
    for (char c : digits) value = std::min(value * 10 + (c - '0'), kMaxDegree + 1);
    if (value > kMaxDegree) return scan.Refuse(kPowerExpected, from);
    power = value;
    return true;
}

bool IsX(char c) {
    return c == 'x' || c == 'X';
}

// A term after its sign: a coefficient, x with its power, or both.
bool ReadTerm(Scan& scan, Term& term) {
    const std::size_t start = scan.at;
    if (IsX(scan.Peek())) {
        ++scan.at;
        term.coefficient = 1.0;
        return ReadPower(scan, term.power);
    }
    if (!IsDigit(scan.Peek()) && scan.Peek() != '.') return scan.Refuse(kTermExpected);

    std::string text;
    bool hasExponent = false;
    if (!ReadNumber(scan, text, hasExponent)) return false;
    scan.SkipBlanks();
    bool star = scan.Peek() == '*' && scan.Peek(1) != '*';
    if (star) {
        ++scan.at;
        scan.SkipBlanks();
        if (!hasExponent && AtPowerOfTen(scan)) {
            if (!ReadPowerOfTen(scan, text)) return false;
            scan.SkipBlanks();
            star = scan.Take('*');
            scan.SkipBlanks();
        }
    }
    const ParsedNumber parsed = ParseNumber(text);
    if (parsed.overflow || !std::isfinite(parsed.value)) return scan.Refuse(kRangeExpected, start);
    term.coefficient = parsed.value;
    if (IsX(scan.Peek())) {
        ++scan.at;
        return ReadPower(scan, term.power);
    }
    if (star) return scan.Refuse(kXExpected);
    term.power = 0;
    return true;
}

// Reads the terms up to the end of the line or the closing quote.
bool ReadTerms(Scan& scan, bool quoted, TypedPolynomial& result) {
    bool first = true;
    for (;;) {
        scan.SkipBlanks();
        const std::size_t termStart = scan.at;
        double sign = 1.0;
        if (scan.Peek() == '+' || scan.Peek() == '-') {
            sign = scan.line[scan.at++] == '-' ? -1.0 : 1.0;
            scan.SkipBlanks();
        } else if (!first) {
            return scan.Refuse(kSignExpected);
        }
        Term term;
        if (!ReadTerm(scan, term)) return false;
        double& coefficient = result.coefficients[static_cast<std::size_t>(term.power)];
        const double sum = coefficient + sign * term.coefficient;
        if (!std::isfinite(sum)) return scan.Refuse(kRangeExpected, termStart);
        coefficient = sum;
        result.degree = std::max(result.degree, term.power);
        first = false;

        scan.SkipBlanks();
        if (scan.AtEnd()) return !quoted || scan.Refuse(kQuoteExpected);
        if (quoted && scan.Peek() == '"') return true;
    }
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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

}  // namespace

TypedPolynomial ReadTypedPolynomial(std::string_view line) {
    TypedPolynomial result;
    Scan scan;
    scan.line = line;
    scan.SkipBlanks();
    const bool quoted = scan.Take('"');
    scan.SkipBlanks();

    bool read = true;
    const bool empty = scan.AtEnd() || (quoted && scan.Peek() == '"');
    if (empty && quoted && scan.AtEnd()) read = scan.Refuse(kQuoteExpected);
    if (!empty) read = ReadTerms(scan, quoted, result);
    if (read && quoted) {
        scan.Take('"');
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
    result.outcome = empty ? TypedPolynomial::Outcome::Empty : TypedPolynomial::Outcome::Read;
    return result;
}

}  // namespace kaldex
