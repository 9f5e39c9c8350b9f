#include "cli/Commands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <span>

#include "arith/Polynomials.h"
#include "calculus/Calculus.h"
#include "calculus/RoundedValue.h"
#include "console/KeyTranslation.h"
#include "entry/InputByCoefficients.h"
#include "files/FileAccess.h"
#include "roots/RealDegree.h"
#include "roots/RootFinderLibrary.h"
#include "store/RunTimeError.h"
#include "text/CNumberText.h"
#include "text/NearestDouble.h"
#include "text/NumberSyntax.h"
#include "text/NumberText.h"
#include "text/RootList.h"
#include "text/ShortestDecimal.h"
#include "text/TypedCharacters.h"
#include "text/TypedPolynomial.h"
#include "ui/RootListScreen.h"

namespace kaldex {

namespace {

using Json = nlohmann::ordered_json;

// A save file is never this long; a longer file is not read.
constexpr std::size_t kSaveFileLimit = 1 << 20;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The blank that leads the number's text is dropped, so that it can stand inside a sentence or
// right after a "^".
std::string Digits(long value) {
    return WithoutLeadingBlank(IntegerText(value));
}

// Carries an empty operand; callers have to look at the status before they use it.
OperandReading Mistake(std::string message) {
    return {kMistake, std::move(message), {}};
}

// The save file named, checked whole.
OperandReading ReadSaveFile(std::string_view name, const std::filesystem::path& directory) {
    // An empty name would read the directory itself, and say so in the system's words.
    if (name.empty()) return Mistake("the file name is empty");
    const FileContents file = ReadSmallFile(directory, name, kSaveFileLimit);
    if (file.error != 0)
        return Mistake("cannot read " + Quoted(name) + ": " + FileErrorText(file.error));
    if (file.tooLarge) return Mistake(Quoted(name) + " is too long for a save file");
    OperandReading reading;
    reading.operand.file = ParseSaveFile(file.text);
    const SaveFileContents& contents = reading.operand.file;
    if (!contents.valid)
        return Mistake(Quoted(name) + " is not a save file: line " + Digits(contents.line) + ": " +
                       contents.reason);
    return reading;
}

// FILE:N, for location N of a save file: the name and N, or nothing when the text is not of
// that form (a typed polynomial never holds a colon).
std::optional<std::pair<std::string_view, std::string_view>> FileAndLocation(
    std::string_view text) {
    // The last colon splits the text, so a file name may hold colons itself: "a:b:3" is location 3
    // of "a:b". With nothing before the colon there is no file name, and the text is read as a
    // typed polynomial instead.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    return std::pair{text.substr(0, colon), text.substr(colon + 1)};
}

OperandReading ReadStoredPolynomial(std::string_view name, std::string_view number,
                                    const std::filesystem::path& directory) {
    int location = -1;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), location);
    // The whole text has to be a number in range. "3x" stops before the end, "" has no digits,
    // "-1" is read but lies below 0, and a number too long for an int sets the error. This is
    // settled before the file is opened.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        location < 0 || location >= kUserLocationCount)
        return Mistake("no location " + Quoted(number) + " in " + Quoted(name) +
                       ": the locations are 0 to 10");
    // The whole file is checked even though one location is wanted, so a bad line elsewhere in it
    // refuses this operand too.
    OperandReading reading = ReadSaveFile(name, directory);
    if (reading.status != kDone) return reading;
    for (const SavedPolynomial& saved : reading.operand.file.polynomials) {
        if (saved.location != location) continue;
        // As loading leaves it: the tag of its degree, whatever the coefficients.
        LocationCopy& copy = reading.operand.polynomial;
        copy.coefficients = saved.coefficients;
        copy.degree = saved.degree;
        copy.tag = DegreeTag(saved.degree);
        return reading;
    }
    // The file is valid but lists nothing for this location. That is a mistake here, whereas the
    // show command prints such a location as empty.
    return Mistake("location " + Digits(location) + " of " + Quoted(name) + " is empty");
}

// Where the reader stopped at a character it cannot take, which the screen's words cannot show:
// " (the character U+00B3)", or " (the byte 0xFF, not UTF-8)"; nothing for any other stop.
std::string CharacterNamed(std::string_view text, int column) {
    for (int k = 1; !text.empty(); ++k) {
        const auto [character, length] = Utf8Character(text);
        if (k == column) {
            char name[40];
            if (length == 0)
                std::snprintf(name, sizeof name, " (the byte 0x%02X, not UTF-8)",
                              static_cast<unsigned>(static_cast<unsigned char>(text.front())));
            else if (TypedByte(character, true) == kUnreadableCharacter)
                std::snprintf(name, sizeof name, " (the character U+%04X)",
                              static_cast<unsigned>(character));
            else
                return "";
            return name;
        }
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return "";
}

OperandReading ReadPolynomial(std::string_view text, const std::filesystem::path& directory) {
    if (const auto stored = FileAndLocation(text))
        return ReadStoredPolynomial(stored->first, stored->second, directory);
    // Read as the screen reads the same characters typed at its question, and refused in its
    // words, the column counting characters.
    const TypedPolynomial typed = ReadTypedPolynomial(TypedText(text));
    if (typed.outcome == TypedPolynomial::Outcome::Empty) return Mistake("no polynomial given");
    if (typed.outcome == TypedPolynomial::Outcome::Refused)
        return Mistake(Quoted(text) + ": " + typed.message + CharacterNamed(text, typed.column));
    // As input as text stores it: zero leading coefficients dropped, the exact values kept.
    OperandReading reading;
    reading.operand.polynomial = EnteredLocation(
        LocationCopy{},
        std::span(typed.coefficients).first(static_cast<std::size_t>(typed.degree) + 1),
        typed.exact);
    return reading;
}

OperandReading ReadNumber(std::string_view text) {
    // As the screens read a typed number: blanks set aside ("1 000" is 1000), &H and &O too.
    const std::string typed = TypedText(text);
    if (!IsTypedNumber(typed)) return Mistake("cannot read the number " + Quoted(text));
    const ParsedNumber parsed = ParseNumber(typed);
    if (parsed.overflow)
        return Mistake("the number " + Quoted(text) + " is beyond the range of a double");
    OperandReading reading;
    reading.operand.number = parsed.value;
    reading.operand.exactNumber = ExactNumberText(typed).value_or(ExactDecimal(parsed.value));
    return reading;
}

double WithoutNegativeZero(double value) {
    return value == 0.0 ? 0.0 : value;
}

// One command run: the operands in the screens' locations, the result read back from them.
class Run {
  public:
    // The line number is present only when an operand came from standard input; it then goes into
    // the JSON objects.
    Run(bool json, std::optional<long> line) : json_(json), line_(line) {}

    void Put(const LocationCopy& polynomial, int location) {
        LocationCopy copy = polynomial;
        copy.location = location;
        RestoreLocation(store_, copy);
    }
    PolynomialStore& store() { return store_; }
    std::span<const double> Coefficients(int location) const {
        return std::span(store_.CoefficientTable[location])
            .first(static_cast<std::size_t>(store_.DegreeTable[location]) + 1);
    }
    // The coefficients up to the highest one that is not 0 (the constant alone for the zero
    // polynomial), each negative zero made 0: the screens keep the nominal degree, a script
    // wants the polynomial.
    std::vector<double> Trimmed(int location) const {
        const std::span<const double> c = Coefficients(location);
        std::vector<double> out(c.begin(), c.begin() + std::max(RealDegree(c), 0) + 1);
        for (double& value : out) value = WithoutNegativeZero(value);
        return out;
    }

    std::string PolynomialText(int location) const { return CPolynomialText(Trimmed(location)); }
    Json CoefficientsJson(int location) const { return Json{{"coefficients", Trimmed(location)}}; }

    // Each of these adds one line of output: the polynomial of a location in the form asked
    // for, a JSON object (with the number of the line of standard input it is for), a text.
    void EmitPolynomial(int location) {
        if (json_)
            EmitJson(CoefficientsJson(location));
        else
            output_.lines.push_back(PolynomialText(location));
    }
    void EmitJson(Json object) {
        if (line_) object["line"] = *line_;
        output_.lines.push_back(object.dump());
    }
    // The same for an object already written as text, `{...}`: the line's number goes last.
    void EmitJsonText(std::string object) {
        if (line_) {
            object.pop_back();
            object += ",\"line\":" + std::to_string(*line_) + "}";
        }
        output_.lines.push_back(std::move(object));
    }
    void EmitLine(std::string text) { output_.lines.push_back(std::move(text)); }
    bool json() const { return json_; }
    void Refuse(std::string message) {
        output_.status = kRefused;
        output_.message = std::move(message);
    }
    void Note(std::string message) { output_.message = std::move(message); }
    CommandOutput TakeOutput() { return std::move(output_); }

  private:
    bool json_;
    std::optional<long> line_;
    PolynomialStore store_;
    CommandOutput output_;
};

std::string Number(double value) {
    return CNumberText(value);
}

std::string PartText(const RoundedDecimal& part) {
    return CDecimalText(part.negative, part.digits, part.exponent);
}

// A part of a root is the double nearest to its proven digits where a double holds it (a
// subnormal included), and the digits as text only beyond the range of a double, or so small
// that the nearest double is 0; each part is judged on its own.
Json RootPart(const RoundedDecimal& part) {
    if (part.digits == "0") return 0.0;
    // The digits as a whole number and their power of ten: most often both exact as doubles, and
    // one operation rounds as strtod reads the text.
    std::uint64_t digits = 0;
    std::from_chars(part.digits.data(), part.digits.data() + part.digits.size(), digits);
    const long power = part.exponent - static_cast<long>(part.digits.size()) + 1;
    if (const std::optional<double> value = NearestDoubleOfDecimal(part.negative, digits, power))
        return *value;
    const std::string text = PartText(part);
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isfinite(value) && value != 0.0) return value;
    return text;
}

// The root list form with the parts in C form: "x = 1.5e+20", "x = 1 - 2i".
std::string RootText(const CertifiedRoot& root) {
    const auto signPlace = [](const RoundedDecimal& part) {
        const std::string text = PartText(part);
        return text.front() == '-' ? text : " " + text;
    };
    return RootTextOfParts(signPlace(root.real), signPlace(root.imaginary));
}

// A double as the JSON library writes it, by the library's own conversion (its digits and
// form), without a value and a serializer made for each number.
std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    std::array<char, 64> buffer{};
    const char* end =
        nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

std::string RootPartJson(const RoundedDecimal& part) {
    const Json value = RootPart(part);
    return value.is_number_float() ? JsonNumber(value.get<double>()) : value.dump();
}

// A root list as JSON text, written straight out rather than built as a tree of values first:
// on the command line a line holds little else. Each value is written as the JSON library
// writes it.
std::string RootsJson(const CertifiedRootList& list) {
    std::string text = "{\"roots\":[";
    for (const CertifiedRoot& root : list.roots) {
        if (&root != &list.roots.front()) text += ',';
        text += "{\"re\":" + RootPartJson(root.real) + ",\"im\":" + RootPartJson(root.imaginary) +
                ",\"multiplicity\":" + Json(root.multiplicity).dump();
        if (!root.certified) text += ",\"certified\":false";
        text += '}';
    }
    return text + "],\"certified\":" + (list.certified ? "true" : "false") + "}";
}

void Roots(Run& run) {
    const std::span<const double> c = run.Coefficients(kF);
    const int degree = SolvedDegree(run.store(), kF);
    if (degree < 0) return run.Refuse("This is the zero polynomial: it has no roots to find.");
    if (degree == 0) return run.Refuse("This is a constant: it has no roots to find.");
    // Any degree the store holds (up to 100); the root finder's screens keep their limit of 50.
    const CertifiedRootList list =
        RootFinder().findCertifiedRoots(c, ExactValuesOf(run.store(), kF));
    if (!list.certified)
        run.Note("The bound of the work was reached: roots marked so are approximations.");
    if (run.json()) return run.EmitJsonText(RootsJson(list));
    std::vector<RootLine> lines;
    for (const CertifiedRoot& root : list.roots)
        lines.push_back({RootText(root), root.multiplicity, root.certified ? "" : "not certified"});
    for (std::string text : RootLineTexts(lines)) {
        text.erase(text.find_last_not_of(' ') + 1);
        run.EmitLine(std::move(text));
    }
}

// An integer as a JSON number only where every reader takes it exactly: up to 2^53 in size,
// where a double (JavaScript's, jq's) holds every integer. Beyond, its digits as a string.
Json IntegerJson(const std::string& digits) {
    constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size() && value <= kExactInDouble &&
        value >= -kExactInDouble)
        return value;
    return digits;
}

void Factor(Run& run) {
    const std::span<const double> c = run.Coefficients(kF);
    if (SolvedDegree(run.store(), kF) < 0)
        return run.Refuse("The zero polynomial has no factorisation.");
    const Factorisation f = RootFinder().factorOverRationals(c, ExactValuesOf(run.store(), kF));
    if (run.json()) {
        Json factors = Json::array();
        for (const IntegerFactor& factor : f.factors) {
            Json coefficients = Json::array();
            for (const std::string& digits : factor.coefficients)
                coefficients.push_back(IntegerJson(digits));
            factors.push_back(
                Json{{"coefficients", std::move(coefficients)}, {"power", factor.power}});
        }
        return run.EmitJson(Json{{"content", f.content}, {"factors", std::move(factors)}});
    }
    std::string text = f.content;
    for (const IntegerFactor& factor : f.factors) {
        const std::string power = factor.power > 1 ? "^" + Digits(factor.power) : "";
        if (factor.coefficients.size() == 2 && factor.coefficients[0] == "0")
            text += " * x" + power;
        else
            text += " * (" + CPolynomialText(std::span<const std::string>(factor.coefficients)) +
                    ")" + power;
    }
    run.EmitLine(std::move(text));
}

void Eval(Run& run, std::span<const Operand> values) {
    const LocationEvaluation f = PrepareLocation(run.store(), kF);
    for (const Operand& x : values) {
        double y = 0.0;
        try {
            y = ValueRoundedOnceAt(f, x.exactNumber);
        } catch (const RunTimeError&) {
            run.Refuse("Overflow error: f(" + Number(x.number) +
                       ") is beyond the range of a double.");
            // An empty line keeps the values on the lines of their X.
            if (!run.json()) run.EmitLine("");
            continue;
        }
        if (run.json())
            run.EmitJson(
                Json{{"x", WithoutNegativeZero(x.number)}, {"value", WithoutNegativeZero(y)}});
        else
            run.EmitLine(Number(y));
    }
}

void Div(Run& run) {
    PolynomialStore& store = run.store();
    if (DividePolynomials(store, kF, kG, kResult, kRemainder) != 0) {
        // The screen refuses a divisor of a higher degree; the quotient is 0, and what is
        // divided is all remainder.
        LocationCopy zero;
        zero.location = kResult;
        RestoreLocation(store, zero);
        LocationCopy remainder = CopyOfLocation(store, kF);
        remainder.location = kRemainder;
        RestoreLocation(store, remainder);
    }
    const std::string& tag = store.LocationTag[kResult];
    if (tag == "U") return run.Refuse("Division by zero: the quotient is Undefined.");
    if (tag == "I") return run.Refuse("Division of zero by zero: the quotient is Indeterminate.");
    if (run.json())
        return run.EmitJson(Json{{"quotient", run.CoefficientsJson(kResult)},
                                 {"remainder", run.CoefficientsJson(kRemainder)}});
    run.EmitLine(run.PolynomialText(kResult));
    run.EmitLine(run.PolynomialText(kRemainder));
}

void Pow(Run& run, const Operand& p) {
    PolynomialStore& store = run.store();
    const PowerLimits limits = PowerLimitsOf(store, kF);
    switch (CheckPower(limits, p.number, false)) {
        case PowerCheck::BeyondBound:
            return run.Refuse("The value for abs(p) must not exceed " + Number(limits.bound) + ".");
        case PowerCheck::NotWhole:
            return run.Refuse("The value for p must be a whole number from 0 up.");
        case PowerCheck::Accepted:
            break;
    }
    RaisePolynomialToPower(store, kF, kG, kResult, p.number);
    const std::string& tag = store.LocationTag[kResult];
    if (tag == "I") return run.Refuse("0 to the power 0 is Indeterminate.");
    if (tag == "U") return run.Refuse("0 to a negative power is Undefined.");
    run.EmitPolynomial(kResult);
}

void Show(Run& run, const SaveFileContents& file) {
    PolynomialStore& store = run.store();
    PutSavedPolynomials(store, file);
    for (int location = 0; location < kUserLocationCount; ++location) {
        const bool empty = IsEmpty(store, location);
        if (run.json()) {
            const Json coefficients =
                empty ? Json::array() : run.CoefficientsJson(location)["coefficients"];
            run.EmitJson(Json{{"location", location}, {"coefficients", coefficients}});
        } else {
            const std::string text = empty ? "" : " " + run.PolynomialText(location);
            run.EmitLine("P(" + Digits(location) + ") =" + text);
        }
    }
}

void RunOn(Run& run, const CommandSpec& command, const std::vector<Operand>& operands) {
    PolynomialStore& store = run.store();
    if (command.id == CommandId::Show) return Show(run, operands[0].file);
    run.Put(operands[0].polynomial, kF);
    if (command.kinds.size() > 1 && command.kinds[1] == OperandKind::Polynomial)
        run.Put(operands[1].polynomial, kG);
    switch (command.id) {
        case CommandId::Roots:
            return Roots(run);
        case CommandId::Factor:
            return Factor(run);
        case CommandId::Eval:
            return Eval(run, std::span(operands).subspan(1));
        case CommandId::Add:
            AddPolynomials(store, kF, kG, kResult);
            return run.EmitPolynomial(kResult);
        case CommandId::Sub:
            SubtractPolynomials(store, kF, kG, kResult);
            return run.EmitPolynomial(kResult);
        case CommandId::Mul:
            if (MultiplyPolynomials(store, kF, kG, kResult) != 0)
                return run.Refuse("The resulting polynomial will be of a degree greater than " +
                                  Digits(kMaxDegree) + ".");
            return run.EmitPolynomial(kResult);
        case CommandId::Pow:
            return Pow(run, operands[1]);
        case CommandId::Subst:
            if (SubstituteConstants(store, kF, kG, kResult, kRemainder) &&
                SubstitutePolynomial(store, kF, kG, kResult, kRemainder) != 0)
                return run.Refuse("f[g(x)] is of a degree > " + Digits(kMaxDegree) + ".");
            return run.EmitPolynomial(kResult);
        case CommandId::Deriv:
            DifferentiatePolynomial(store, kF, kG);
            return run.EmitPolynomial(kG);
        case CommandId::Integ:
            if (IntegratePolynomial(store, kF, kResult) != 0)
                return run.Refuse("The resulting integral will be of a degree > " +
                                  Digits(kMaxDegree) + ".");
            return run.EmitPolynomial(kResult);
        case CommandId::Div:
            return Div(run);
        case CommandId::Show:
            break;
    }
}

}  // namespace

const std::vector<CommandSpec>& CommandTable() {
    using K = OperandKind;
    // Built once, on the first call, and kept until the program ends, so the pointers FindCommand
    // gives out stay valid. The number of kinds is the number of operands required; the flag after
    // them in eval lets more follow, read as the last kind.
    static const std::vector<CommandSpec> table = {
        {CommandId::Roots,
         "roots",
         "P",
         "the certified roots with their multiplicities",
         {K::Polynomial}},
        {CommandId::Factor,
         "factor",
         "P",
         "the factors over the rationals with their powers",
         {K::Polynomial}},
        {CommandId::Eval,
         "eval",
         "P X...",
         "the value of P at each X",
         {K::Polynomial, K::Number},
         true},
        {CommandId::Add, "add", "P Q", "P + Q", {K::Polynomial, K::Polynomial}},
        {CommandId::Sub, "sub", "P Q", "P - Q", {K::Polynomial, K::Polynomial}},
        {CommandId::Mul, "mul", "P Q", "P times Q", {K::Polynomial, K::Polynomial}},
        {CommandId::Pow, "pow", "P N", "P to the power N", {K::Polynomial, K::Number}},
        {CommandId::Subst,
         "subst",
         "P Q",
         "P of Q: Q put in for x",
         {K::Polynomial, K::Polynomial}},
        {CommandId::Deriv, "deriv", "P", "the derivative of P", {K::Polynomial}},
        {CommandId::Integ, "integ", "P", "the integral of P, constant term 0", {K::Polynomial}},
        {CommandId::Div,
         "div",
         "P Q",
         "the quotient, then the remainder of P / Q",
         {K::Polynomial, K::Polynomial}},
        {CommandId::Show, "show", "FILE", "every location 0 to 10 of a save file", {K::SaveFile}},
    };
    return table;
}

// The name has to match exactly, case included; the result is null for an unknown one, the empty
// name among them.
const CommandSpec* FindCommand(std::string_view name) {
    for (const CommandSpec& command : CommandTable())
        if (command.name == name) return &command;
    return nullptr;
}

OperandReading ReadOperand(OperandKind kind, std::string_view text,
                           const std::filesystem::path& directory) {
    switch (kind) {
        case OperandKind::Polynomial:
            return ReadPolynomial(text, directory);
        case OperandKind::Number:
            return ReadNumber(text);
        case OperandKind::SaveFile:
            return ReadSaveFile(text, directory);
    }
    return {};
}

CommandOutput RunCommandOn(const CommandSpec& command, const std::vector<Operand>& operands,
                           bool json, std::optional<long> line, bool separate) {
    Run run(json, line);
    try {
        RunOn(run, command, operands);
    } catch (const RootFinderUnavailable& failure) {
        CommandOutput output;
        output.status = kRefused;
        output.message = "the root finder could not be loaded: " + failure.Reason();
        return output;
    } catch (const RunTimeError& error) {
        CommandOutput output;
        output.status = kRefused;
        output.message = FailureLine(error);
        return output;
    } catch (const std::bad_alloc&) {
        CommandOutput output;
        output.status = kRefused;
        output.message = kOutOfMemoryWords;
        return output;
    }
    CommandOutput output = run.TakeOutput();
    if (separate && !json && command.id == CommandId::Roots && output.status == kDone)
        output.lines.emplace_back();
    return output;
}

}  // namespace kaldex
