#include "text/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "store/RunTimeError.h"

namespace kaldex {

namespace {

constexpr int kSignificantDigits = 16;
// A first expansion of 41 digits gives the first 17 exactly unless its rounding carried into
// them, which shows as zeros from the eighteenth digit on.
constexpr int kShortPrecision = 40;
// Enough precision for every digit of the exact decimal expansion of any double (the longest,
// of the smallest subnormals, has 767 significant digits).
constexpr int kExactPrecision = 780;

// The first seventeen significant digits of a magnitude ('0' past the end of a shorter
// expansion), whether every digit after them is 0, and the exponent: value = d1.d2d3... times
// ten to this power.
struct LeadingDigits {
    std::array<char, kSignificantDigits + 1> digits{};
    bool zeroTail = true;
    int exponent = 0;
};

void PutDigit(LeadingDigits& out, std::size_t& count, char digit) {
    if (count < out.digits.size()) {
        out.digits[count] = digit;
    } else if (digit != '0') {
        out.zeroTail = false;
    }
    ++count;
}

// The digits of the magnitude in scientific form to the given precision, and its exponent.
LeadingDigits Expansion(double magnitude, int precision) {
    char buffer[kExactPrecision + 32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, precision);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t marker = text.find('e');
    LeadingDigits out;
    out.digits.fill('0');
    std::size_t count = 0;
    for (char c : text.substr(0, marker))
        if (c != '.') PutDigit(out, count, c);
    std::from_chars(text.data() + marker + 1 + (text[marker + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), out.exponent);
    return out;
}

// The exact decimal expansion of a finite non-zero magnitude when it is short: magnitude is
// m * 2^k exactly, whose digits are those of the integer m * 2^k when k >= 0 and those of
// m * 5^-k otherwise (the same value times 10^-k); short means that integer is below 10^17.
// Integers, halves and the other short binary fractions people type are of this kind, and
// their digits come without a decimal expansion by the library.
std::optional<LeadingDigits> ShortExactExpansion(double magnitude) {
    constexpr std::uint64_t kLimit = 100'000'000'000'000'000ULL;  // 10^17
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, DBL_MANT_DIG));
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    const int exponent = binaryExponent - DBL_MANT_DIG + zeros;
    const std::uint64_t factor = exponent >= 0 ? 2 : 5;
    for (int i = 0; i < std::abs(exponent); ++i) {
        if (mantissa >= kLimit / factor) return std::nullopt;
        mantissa *= factor;
    }
    if (mantissa >= kLimit) return std::nullopt;
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, mantissa);
    LeadingDigits out;
    out.digits.fill('0');
    std::size_t count = 0;
    for (const char* c = text; c != result.ptr; ++c) PutDigit(out, count, *c);
    out.exponent = static_cast<int>(result.ptr - text) - 1 + std::min(exponent, 0);
    return out;
}

// A magnitude rounded to 16 significant digits: `count` digits without trailing zeros, and the
// exponent as above.
struct RoundedDigits {
    std::array<char, kSignificantDigits> digits{};
    int count = 0;
    int exponent = 0;
};

// The magnitude of a finite non-zero value rounded to 16 significant digits, to nearest with
// ties away from zero. The exact leading digits are found first so that a seventeenth digit 5
// is seen as it is and not as the result of an earlier rounding.
RoundedDigits Rounded(double magnitude) {
    const std::optional<LeadingDigits> exact = ShortExactExpansion(magnitude);
    LeadingDigits leading = exact ? *exact : Expansion(magnitude, kShortPrecision);
    if (!exact && leading.zeroTail) leading = Expansion(magnitude, kExactPrecision);

    RoundedDigits out;
    std::copy_n(leading.digits.begin(), kSignificantDigits, out.digits.begin());
    out.exponent = leading.exponent;
    if (leading.digits[kSignificantDigits] >= '5') {
        int i = kSignificantDigits - 1;
        while (i >= 0 && out.digits[static_cast<std::size_t>(i)] == '9')
            out.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            out.digits[0] = '1';  // 9999999999999999|5 becomes 1000000000000000
            ++out.exponent;
        } else {
            ++out.digits[static_cast<std::size_t>(i)];
        }
    }
    out.count = kSignificantDigits;
    while (out.count > 1 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0') --out.count;
    return out;
}

}  // namespace

std::string NumberText(double value) {
    // A value beyond the range of a double has no text: it is the overflow error, wherever it
    // escaped the checks made when values are stored.
    if (!std::isfinite(value)) throw RunTimeError(kErrorOverflow);
    if (value == 0.0) return " 0";
    const RoundedDigits d = Rounded(std::fabs(value));
    return DecimalNumberText(std::signbit(value),
                             std::string_view(d.digits.data(), static_cast<std::size_t>(d.count)),
                             d.exponent);
}

std::string DecimalNumberText(bool negative, std::string_view digits, long exponent) {
    while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
    if (digits.empty() || digits == "0") return " 0";
    std::string text;
    text.reserve(40);
    text.push_back(negative ? '-' : ' ');
    const long count = static_cast<long>(digits.size());
    const long before = exponent + 1;       // digits before the decimal point
    const long lastPower = before - count;  // the power of ten of the last digit
    if (lastPower >= -kSignificantDigits && before <= kSignificantDigits) {
        if (lastPower >= 0) {
            text.append(digits);
            text.append(static_cast<std::size_t>(lastPower), '0');
        } else if (before > 0) {
            text.append(digits.substr(0, static_cast<std::size_t>(before)));
            text.push_back('.');
            text.append(digits.substr(static_cast<std::size_t>(before)));
        } else {
            text.push_back('.');
            text.append(static_cast<std::size_t>(-before), '0');
            text.append(digits);
        }
        return text;
    }
    text.push_back(digits[0]);
    if (count > 1) {
        text.push_back('.');
        text.append(digits.substr(1));
    }
    text.push_back('D');
    text.push_back(exponent < 0 ? '-' : '+');
    const long power = exponent < 0 ? -exponent : exponent;
    if (power < 10) text.push_back('0');
    text.append(std::to_string(power));
    return text;
}

std::string IntegerText(std::int64_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

namespace {

bool IsIgnorable(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

int HexDigitValue(char c) {
    c = Upper(c);
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a hexadecimal text, rounded once to the nearest double; overflow past the range.
ParsedNumber HexValue(const std::string& hex) {
    if (hex.empty()) return {};
    const std::string text = hex + "p0";
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::hex);
    if (result.ec == std::errc::result_out_of_range) return {0.0, true};
    return {value, false};
}

// &H and &O forms: an integer in base 16 or 8, read up to the first character that is not one
// of its digits. Blanks end the number here.
ParsedNumber ParseRadix(std::string_view rest) {
    if (!rest.empty() && Upper(rest.front()) == 'H') {
        std::string hex;
        for (char c : rest.substr(1)) {
            if (HexDigitValue(c) < 0) break;
            hex.push_back(c);
        }
        return HexValue(hex);
    }
    if (!rest.empty() && Upper(rest.front()) == 'O') rest.remove_prefix(1);
    // Octal digits carry three bits each; regroup them four at a time as hexadecimal.
    std::string bits;
    for (char c : rest) {
        if (c < '0' || c > '7') break;
        const int v = c - '0';
        bits += static_cast<char>('0' + ((v >> 2) & 1));
        bits += static_cast<char>('0' + ((v >> 1) & 1));
        bits += static_cast<char>('0' + (v & 1));
    }
    if (bits.empty()) return {};
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    std::string hex;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                      (bits[i + 3] - '0');
        hex += "0123456789abcdef"[v];
    }
    return HexValue(hex);
}

constexpr long kLargestOrder = 308;
// A value of a lower order is below half the smallest subnormal (4.9D-324) and reads as zero.
constexpr long kSmallestOrder = -324;
// Deciding the rounding of a decimal to the nearest double takes at most 767 significant digits
// (the exact midpoints between subnormals); beyond these only whether more follow counts.
constexpr std::size_t kDecidingDigits = 800;
// True when the digits (first one non-zero, read after a point placed behind the first digit)
// are at most those of the largest double's text, 1.797693134862316.
bool WithinLargestText(std::string_view digits) {
    while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
    return digits <= std::string_view("1797693134862316");
}

}  // namespace

std::string WithoutLeadingBlank(std::string text) {
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

namespace {

// A number as the design's syntax reads it: sign, digits with the point's place, and the power
// of ten of a D or E exponent.
struct ScannedNumber {
    bool negative = false;
    std::string mantissa;  // digits only; empty when the text holds none
    long pointAt = 0;      // digits before the point
    long exponent = 0;
};

// Reads a text whose blanks have been set aside, as far as the syntax takes it.
ScannedNumber ScanNumber(std::string_view compact) {
    ScannedNumber scanned;
    std::size_t i = 0;
    const auto peek = [&]() { return i < compact.size() ? Upper(compact[i]) : '\0'; };
    if (peek() == '+' || peek() == '-') scanned.negative = compact[i++] == '-';
    long pointAt = -1;
    for (;; ++i) {
        const char c = peek();
        if (IsDigit(c)) {
            scanned.mantissa.push_back(c);
        } else if (c == '.' && pointAt < 0) {
            pointAt = static_cast<long>(scanned.mantissa.size());
        } else {
            break;
        }
    }
    scanned.pointAt = pointAt < 0 ? static_cast<long>(scanned.mantissa.size()) : pointAt;
    // The exponent saturates far beyond any run of digits a text can hold, so that a long run
    // with an exponent that makes up for it ("1" and 150 000 zeros, then "D-150000") still
    // gives the number's order exactly.
    constexpr long kExponentLimit = 1'000'000'000'000'000;
    if (peek() == 'D' || peek() == 'E') {
        std::size_t j = i + 1;
        bool exponentNegative = false;
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-'))
            exponentNegative = compact[j++] == '-';
        for (; j < compact.size() && IsDigit(compact[j]); ++j)
            scanned.exponent = std::min(kExponentLimit, scanned.exponent * 10 + (compact[j] - '0'));
        if (exponentNegative) scanned.exponent = -scanned.exponent;
    }
    return scanned;
}

// The double nearest to a scanned number, or the overflow mark.
ParsedNumber NearestDouble(const ScannedNumber& scanned) {
    const bool negative = scanned.negative;
    const std::size_t firstNonZero = scanned.mantissa.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return {negative ? -0.0 : 0.0, false};
    // Ten to this power is at most the value and more than a tenth of it.
    const long order = scanned.exponent + scanned.pointAt - static_cast<long>(firstNonZero) - 1;
    const double zero = negative ? -0.0 : 0.0;
    if (order > kLargestOrder) return {0.0, true};
    if (order < kSmallestOrder) return {zero, false};  // below half the smallest subnormal

    // The significant digits, as many as can decide the rounding to a double; a longer run is
    // cut there and marked by one more digit 1 when anything but zeros was cut.
    std::string digits = scanned.mantissa.substr(firstNonZero);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.size() > kDecidingDigits) {
        digits.resize(kDecidingDigits);
        digits.push_back('1');
    }
    const long digitsExponent = order + 1 - static_cast<long>(digits.size());
    const std::string decimal = digits + "e" + std::to_string(digitsExponent);
    double value = 0.0;
    const auto result = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value,
                                        std::chars_format::scientific);
    if (result.ec == std::errc::result_out_of_range) {
        if (order < 0) {
            value = 0.0;  // below the smallest subnormal
        } else if (order == kLargestOrder && WithinLargestText(digits)) {
            // The 16-digit text of the largest double lies just past it: read it back as that
            // double, so that every number the system writes can be read again.
            value = DBL_MAX;
        } else {
            return {0.0, true};
        }
    }
    return {negative ? -value : value, false};
}

}  // namespace

ParsedNumber ParseNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsIgnorable(text[start])) ++start;
    if (start < text.size() && text[start] == '&') return ParseRadix(text.substr(start + 1));

    std::string compact;
    for (char c : text.substr(start))
        if (!IsIgnorable(c)) compact.push_back(c);
    const ScannedNumber scanned = ScanNumber(compact);
    if (scanned.mantissa.empty()) return {};
    return NearestDouble(scanned);
}

double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1.0;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

bool IsDecimalNumberText(std::string_view text) {
    auto isDigit = [&text](std::size_t k) {
        return k < text.size() && text[k] >= '0' && text[k] <= '9';
    };
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(i)) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'D' && text[i] != 'd' && text[i] != 'E' && text[i] != 'e') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!isDigit(i)) return false;
    while (isDigit(i)) ++i;
    return i == text.size();
}

}  // namespace kaldex
