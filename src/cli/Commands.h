#pragma once
// The commands of the command line, each the program's own routine run on operands given as
// text: a polynomial typed as on the screen or FILE:N (location N of a save file), a number, or
// a save file. The polynomials go into the locations the screens use, so that every result is
// the screens' to the last bit. Nothing here reads standard input or writes anywhere: each run
// gives its lines (as text or as JSON objects) and a status.

#include <gmpxx.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/SaveFile.h"
#include "store/LocationCopy.h"

namespace kaldex {

enum class CommandId { Roots, Factor, Eval, Add, Sub, Mul, Pow, Subst, Deriv, Integ, Div, Show };

enum class OperandKind { Polynomial, Number, SaveFile };

struct CommandSpec {
    CommandId id;
    std::string_view name;
    std::string_view operands;  // as the usage shows them: "P Q"
    std::string_view summary;
    std::vector<OperandKind> kinds;
    bool moreNumbers = false;  // the last kind may be repeated (eval P X...)
};

// Every command, in the order the usage lists them.
const std::vector<CommandSpec>& CommandTable();
const CommandSpec* FindCommand(std::string_view name);

// How a command run or an operand reading ended.
inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;  // the mathematics refused it
inline constexpr int kMistake = 2;  // a usage mistake: what was given cannot be used

struct Operand {
    LocationCopy polynomial;  // OperandKind::Polynomial
    double number = 0.0;      // OperandKind::Number
    mpq_class exactNumber;    // the same number exactly as typed
    SaveFileContents file;    // OperandKind::SaveFile
};

struct OperandReading {
    int status = kDone;
    std::string message;  // why it could not be used
    Operand operand;
};

// Reads an operand of the given kind; file names are taken relative to directory.
OperandReading ReadOperand(OperandKind kind, std::string_view text,
                           const std::filesystem::path& directory);

struct CommandOutput {
    int status = kDone;
    std::vector<std::string> lines;  // for standard output, without their line ends
    std::string message;             // for standard error; set with every status but kDone,
                                     // and for a root list that could not be certified
};

// Runs the command on operands that match its kinds. With json, each result is one JSON object
// on a line of its own, carrying "line" when `line` is given (an operand read from standard
// input). `separate` ends a root list with an empty line, so that lists for several
// polynomials stay apart.
CommandOutput RunCommandOn(const CommandSpec& command, const std::vector<Operand>& operands,
                           bool json, std::optional<long> line, bool separate);

}  // namespace kaldex
