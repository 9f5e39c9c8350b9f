#include "files/SaveFile.h"

#include <algorithm>
#include <cfloat>
#include <optional>
#include <utility>

#include "text/NumberText.h"

namespace kaldex {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Hands out the lines of the file one by one, counting them; CR LF or LF alone end a line, and
// the last line may lack its line end.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}

    std::optional<std::string_view> Next() {
        if (position_ >= text_.size()) return std::nullopt;
        const std::size_t end = text_.find('\n', position_);
        std::string_view line = text_.substr(
            position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
        position_ = end == std::string_view::npos ? text_.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        ended_ = end != std::string_view::npos;
        return line;
    }
    // Whether the line last handed out had its line end (the last line of a file may not).
    bool Ended() const { return ended_; }
    // The number of the line last handed out, or of the missing one after the end.
    int Number() const { return number_; }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
    int number_ = 0;
    bool ended_ = false;
};

// A whole number written in decimal, with an optional sign, within low..high.
std::optional<int> ReadInteger(std::string_view line, int low, int high) {
    std::string_view text = TrimBlanks(line);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < low || value > high) return std::nullopt;
    return value;
}

struct Coefficient {
    bool valid = false;
    double value = 0.0;
};

Coefficient ReadCoefficient(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (!IsDecimalNumberText(text)) return {};
    const ParsedNumber parsed = ParseNumber(text);
    if (!parsed.overflow) return {true, parsed.value};
    // The largest doubles round, in sixteen digits, to a text just beyond the range of a double;
    // such a text stands for the largest double itself, so that every stored value can be
    // saved and read back.
    static const std::string largest = WithoutLeadingBlank(NumberText(DBL_MAX));
    const bool negative = text.front() == '-';
    const std::string_view magnitude =
        text.front() == '-' || text.front() == '+' ? text.substr(1) : text;
    if (magnitude == largest) return {true, negative ? -DBL_MAX : DBL_MAX};
    return {};
}

SaveFileContents Refused(int line, std::string reason) {
    SaveFileContents contents;
    contents.line = line;
    contents.reason = std::move(reason);
    return contents;
}

}  // namespace

std::string LocationList(const PolynomialStore& store) {
    std::string list;
    for (int location = 0; location < kUserLocationCount; ++location) {
        if (IsEmpty(store, location)) continue;
        list += location < 10 ? static_cast<char>('0' + location) : 'A';
    }
    return list;
}

int ListedLocation(char character) {
    return character == 'A' ? 10 : character - '0';
}

std::string NumberedFileName(std::string_view prefix, int number, std::string_view extension) {
    std::string digits = std::to_string(std::clamp(number, 0, 9999));
    digits.insert(0, 4 - digits.size(), '0');
    return std::string(prefix) + digits + std::string(extension);
}

std::string SavedLocationText(const PolynomialStore& store, int location) {
    std::string text;
    const auto line = [&text](const std::string& item) {
        text += item;
        text += kLineEnd;
    };
    // The degree always lies within the table; the bound only keeps the writer inside it.
    const int degree = std::clamp<int>(store.DegreeTable[location], 0, kMaxDegree);
    line(WithoutLeadingBlank(IntegerText(location)));
    line(WithoutLeadingBlank(IntegerText(degree)));
    for (int power = 0; power <= degree; ++power) {
        line(WithoutLeadingBlank(NumberText(store.CoefficientTable[location][power])));
    }
    return text;
}

std::string SaveFileText(const PolynomialStore& store,
                         const std::function<std::string(int location)>& locationText) {
    const std::string list = LocationList(store);
    std::string text = WithoutLeadingBlank(IntegerText(static_cast<std::int64_t>(list.size())));
    text += kLineEnd;
    for (char character : list) {
        const int location = ListedLocation(character);
        text += locationText ? locationText(location) : SavedLocationText(store, location);
    }
    text += kSaveClosingLine;
    text += kLineEnd;
    return text;
}

namespace {

constexpr std::string_view kEndsEarly = "the file ends before all its numbers are read";

// Reads one polynomial's lines (its location, its degree, its coefficients) into `polynomial`;
// the refusal when they are not those of a save file. `named` notes the locations read so far.
std::optional<SaveFileContents> ReadSavedPolynomial(LineReader& reader,
                                                    std::array<bool, kUserLocationCount>& named,
                                                    SavedPolynomial& polynomial) {
    auto line = reader.Next();
    if (!line) return Refused(reader.Number() + 1, std::string(kEndsEarly));
    const auto location = ReadInteger(*line, 0, kUserLocationCount - 1);
    if (!location) {
        return Refused(reader.Number(), "a location must be a whole number from 0 to 10");
    }
    if (named[*location]) {
        return Refused(reader.Number(),
                       "location " + std::to_string(*location) + " is named twice");
    }
    named[*location] = true;
    polynomial.location = static_cast<std::int16_t>(*location);

    line = reader.Next();
    if (!line) return Refused(reader.Number() + 1, std::string(kEndsEarly));
    const auto degree = ReadInteger(*line, 0, kMaxDegree);
    if (!degree) return Refused(reader.Number(), "a degree must be a whole number from 0 to 100");
    polynomial.degree = static_cast<std::int16_t>(*degree);

    for (int power = 0; power <= *degree; ++power) {
        line = reader.Next();
        if (!line) return Refused(reader.Number() + 1, std::string(kEndsEarly));
        const Coefficient coefficient = ReadCoefficient(*line);
        if (!coefficient.valid) {
            return Refused(reader.Number(),
                           "a coefficient must be a number within the range of a double");
        }
        polynomial.coefficients[power] = coefficient.value;
    }
    return std::nullopt;
}

}  // namespace

SaveFileContents ParseSaveFile(std::string_view text) {
    LineReader reader(text);
    const auto line = reader.Next();
    if (!line) return Refused(1, std::string(kEndsEarly));
    const auto count = ReadInteger(*line, 1, kUserLocationCount);
    if (!count) {
        return Refused(reader.Number(),
                       "the count of polynomials must be a whole number from 1 to 11");
    }

    SaveFileContents contents;
    std::array<bool, kUserLocationCount> named{};
    for (int entry = 0; entry < *count; ++entry) {
        SavedPolynomial polynomial;
        if (auto refused = ReadSavedPolynomial(reader, named, polynomial)) return *refused;
        contents.polynomials.push_back(polynomial);
    }

    // A last number without its line end may have lost digits to a cut; every number before it
    // is ended by the line that follows.
    if (!reader.Ended()) {
        return Refused(reader.Number(),
                       "the last number has no line end, so the file may have been cut short");
    }
    // What follows the polynomials (the closing line, an end-of-file mark, empty lines, or
    // nothing at all) is not read.
    contents.valid = true;
    return contents;
}

void PutSavedPolynomials(PolynomialStore& store, const SaveFileContents& contents) {
    if (!contents.valid) return;
    for (int location = 0; location < kLocationCount; ++location) {
        ClearLocation(store, location);
        ClearRoots(store, location);
    }
    for (const SavedPolynomial& polynomial : contents.polynomials) {
        const int location = polynomial.location;
        for (int power = 0; power <= polynomial.degree; ++power) {
            store.CoefficientTable[location][power] = polynomial.coefficients[power];
        }
        store.DegreeTable[location] = polynomial.degree;
    }
    for (const SavedPolynomial& polynomial : contents.polynomials) {
        store.LocationTag[polynomial.location] = DegreeTag(polynomial.degree);
    }
}

}  // namespace kaldex
