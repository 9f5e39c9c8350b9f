#include "cli/CommandRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "arith/ArithmeticScreens.h"
#include "arith/Polynomials.h"
#include "entry/InputByCoefficients.h"
#include "files/SaveFile.h"
#include "roots/RootFinderScreens.h"
#include "store/LocationCopy.h"
#include "support/Chebyshev.h"
#include "support/ExactPolynomials.h"
#include "support/FailingAllocation.h"
#include "support/ScreenText.h"
#include "support/TempDirectory.h"
#include "support/TestKaldex.h"
#include "text/NumberText.h"
#include "text/TypedPolynomial.h"

namespace kaldex {
namespace {

// The status starts at -1, which no case expects. Equality covers both texts and the status, so a
// stray message on the error stream fails a case even when its answer is right.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
    bool operator==(const Outcome&) const = default;
};

// GoogleTest prints both outcomes with this when a comparison fails, which keeps their lines
// readable.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "status " << o.status << "\nout:\n" << o.out << "err:\n" << o.err;
}

// Each call has its own streams, so nothing is left over from an earlier run. Save files named in
// the words are found in the directory, and workers is passed on unchanged.
Outcome RunWords(const std::vector<std::string>& words, bool json, const std::string& input,
                 const std::filesystem::path& directory, int workers) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunCommand(words, json, {in, out, err}, directory, workers);
    return {out.str(), err.str(), status};
}

// A save file holding 2x^2 - 3x + .5 in location 0 and 1.5D+20x in location 10.
void WriteSaveFile(const test::TempDirectory& dir) {
    PolynomialStore store;
    test::SetPolynomial(store, 0, {0.5, -3, 2});
    test::SetPolynomial(store, 10, {0, 1.5e20});
    dir.Write("SAVE0007.KLD", SaveFileText(store));
    dir.Write("A:B.KLD", SaveFileText(store));  // FILE:N takes the last colon
}

TEST(RunCommand, EveryCommandItsRefusalsAndMistakes) {
    struct Case {
        std::vector<std::string> words;
        std::string input;  // standard input
        Outcome expected;
        bool json = false;
    };
    const std::string refused = "kaldex: ";
    const std::vector<Case> cases = {
        {{"roots", "x^2-1"}, "", {"x = -1, M = 1\nx = 1 , M = 1\n", "", 0}},
        // Characters as the screen reads them typed: ² is the power 2, the minus sign U+2212 is
        // "-", and the refusals are the screen's, their columns counting characters.
        {{"roots", "x\u00B2\u22121"}, "", {"x = -1, M = 1\nx = 1 , M = 1\n", "", 0}},
        {{"eval", "x\u00B2", "\u22122"}, "", {"4\n", "", 0}},
        {{"roots", "\u2212x\u00B3 + 1"},
         "",
         {"",
          "kaldex: roots: operand 1: '\u2212x\u00B3 + 1': Column 3 cannot be read: write powers "
          "as ^n (the character U+00B3)\n",
          2}},
        {{"roots", "x\u00B2 \u2212 2y"},
         "",
         {"",
          "kaldex: roots: operand 1: 'x\u00B2 \u2212 2y': The variable is x, not y, at column 7\n",
          2}},
        {{"roots", "x^2-1\xFF"},
         "",
         {"",
          "kaldex: roots: operand 1: 'x^2-1\xFF': Column 6 cannot be read: write powers as ^n (the "
          "byte 0xFF, not UTF-8)\n",
          2}},
        {{"roots", "x^3-3x^2+3x-1"}, "", {"x = 1, M = 3\n", "", 0}},
        {{"roots", "x^2+1"}, "", {"x = + 1i, M = 1\nx = - 1i, M = 1\n", "", 0}},
        {{"roots", "x^2+1"},
         "",
         {R"({"roots":[{"re":0.0,"im":1.0,"multiplicity":1},)"
          R"({"re":0.0,"im":-1.0,"multiplicity":1}],"certified":true})"
          "\n",
          "", 0},
         true},
        {{"roots", "1e-300x-1e300"},
         "",
         {"{\"roots\":[{\"re\":\"1e+600\",\"im\":0.0,\"multiplicity\":1}],\"certified\":true}\n",
          "", 0},
         true},
        // Each part of a root on its own: a number where a double holds it (a subnormal too),
        // its proven digits as a string only where none does.
        {{"roots", "x - 4.9e-324"},
         "",
         {R"({"roots":[{"re":5e-324,"im":0.0,"multiplicity":1}],"certified":true})"
          "\n",
          "", 0},
         true},
        // The text gives the root of the operand as typed, which no double holds.
        {{"roots", "x - 4.9e-324"}, "", {"x = 4.9e-324, M = 1\n", "", 0}},
        {{"roots", "1e-320x^2 - 2e-320x + 1e308"},
         "",
         {R"({"roots":[{"re":1.0,"im":"1e+314","multiplicity":1},)"
          R"({"re":1.0,"im":"-1e+314","multiplicity":1}],"certified":true})"
          "\n",
          "", 0},
         true},
        {{"roots", "x^2+1e-10"}, "", {"x = + 1e-05i, M = 1\nx = - 1e-05i, M = 1\n", "", 0}},
        {{"roots", "5"},
         "",
         {"", "kaldex: roots: This is a constant: it has no roots to find.\n", 1}},
        {{"roots", "0x^3"},
         "",
         {"", "kaldex: roots: This is the zero polynomial: it has no roots to find.\n", 1}},
        // Beyond the screens' degree limit of 50, up to the store's 100.
        {{"roots", "x^51-x^50"}, "", {"x = 0, M = 50\nx = 1, M = 1\n", "", 0}},
        {{"roots", "x^100-2x^98"},
         "",
         {"x = 0                 , M = 98\nx = -1.414213562373095, M = 1\n"
          "x = 1.414213562373095 , M = 1\n",
          "", 0}},
        {{"roots", "x^60-3x^58+2x^57"},
         "",
         {R"({"roots":[{"re":0.0,"im":0.0,"multiplicity":57},)"
          R"({"re":-2.0,"im":0.0,"multiplicity":1},)"
          R"({"re":1.0,"im":0.0,"multiplicity":2}],"certified":true})"
          "\n",
          "", 0},
         true},
        // Each coefficient is the shortest decimal that reads back as its double.
        {{"roots", "x - 8.2"}, "", {"x = 8.2, M = 1\n", "", 0}},
        {{"roots", "0.009x^2 - 0.018x + 0.009"}, "", {"x = 1, M = 2\n", "", 0}},
        {{"roots", "x^2 + 94.6x + 2237.29"}, "", {"x = -47.3, M = 2\n", "", 0}},
        {{"roots", "1e-24x^2 - 0.07"},
         "",
         {"x = -264575131106.4591, M = 1\nx = 264575131106.4591 , M = 1\n", "", 0}},
        {{"factor", "0.009x + 0.054"}, "", {"9/1000 * (x + 6)\n", "", 0}},
        {{"factor", "94.6x^2 - 8.2x"}, "", {"1/5 * x * (473*x - 41)\n", "", 0}},
        {{"factor", "x - .30000000000000004"},
         "",
         {"1/25000000000000000 * (25000000000000000*x - 7500000000000001)\n", "", 0}},
        {{"factor", "2x^3-2x"}, "", {"2 * x * (x - 1) * (x + 1)\n", "", 0}},
        {{"factor", "0.5x^2-0.125"}, "", {"1/8 * (2*x - 1) * (2*x + 1)\n", "", 0}},
        {{"factor", "-x^2-2x-1"}, "", {"-1 * (x + 1)^2\n", "", 0}},
        {{"factor", "1.5"}, "", {"3/2\n", "", 0}},
        // A typed leading value that rounds to 0 is stored as 0, yet the polynomial solved,
        // factored and evaluated is the one typed.
        {{"roots", "1e-400x^2 + x - 1"}, "", {"x = -1e+400, M = 1\nx = 1      , M = 1\n", "", 0}},
        {{"roots", "1e-400x+1"}, "", {"x = -1e+400, M = 1\n", "", 0}},
        {{"factor", "1e-400x+1"},
         "",
         {"1/1" + std::string(400, '0') + " * (x + 1" + std::string(400, '0') + ")\n", "", 0}},
        {{"factor", "1e-400x^2 + x - 1"},
         "",
         {"1/1" + std::string(400, '0') + " * (x^2 + 1" + std::string(400, '0') + "*x - 1" +
              std::string(400, '0') + ")\n",
          "", 0}},
        {{"eval", "1e-400x^2", "1e300"}, "", {"1e+200\n", "", 0}},
        // Integers beyond 2^53, which a double does not hold exactly, as strings.
        {{"factor", "x+1e17"},
         "",
         {R"({"content":"1","factors":[{"coefficients":["100000000000000000",1],"power":1}]})"
          "\n",
          "", 0},
         true},
        {{"factor", "x-9007199254740992"},
         "",
         {R"({"content":"1","factors":[{"coefficients":[-9007199254740992,1],"power":1}]})"
          "\n",
          "", 0},
         true},
        {{"factor", "x^2-1"},
         "",
         {R"({"content":"1","factors":[{"coefficients":[-1,1],"power":1},)"
          R"({"coefficients":[1,1],"power":1}]})"
          "\n",
          "", 0},
         true},
        // Everything after the command is an operand, signs included.
        {{"eval", "-x^2+1", "-1", "2", ".5"}, "", {"0\n-3\n0.75\n", "", 0}},
        {{"eval", "x^2+1", "2"}, "", {"{\"x\":2.0,\"value\":5.0}\n", "", 0}, true},
        // Numbers in C's form with the fewest digits that read back as the same double,
        // results without zero leading coefficients, and no negative zero.
        {{"add", "0.1", "0.2"}, "", {"0.30000000000000004\n", "", 0}},
        {{"eval", "x", "1e20", "-1.25D-07", "1000000"}, "", {"1e+20\n-1.25e-07\n1000000\n", "", 0}},
        {{"eval", "-x", "0"}, "", {"0\n", "", 0}},
        // The exact value at x as typed, rounded once: Horner's rule in doubles gives
        // 5.551115123125783e-17 and -465.5889659896493.
        {{"eval", "10x-1", "0.1"}, "", {"0\n", "", 0}},
        {{"eval", "(x-1)^50", "1.5", ".5"},
         "",
         {"8.881784197001252e-16\n8.881784197001252e-16\n", "", 0}},
        {{"eval",
          "(x-1)(x-2)(x-3)(x-4)(x-5)(x-6)(x-7)(x-8)(x-9)(x-10)(x-11)(x-12)(x-13)(x-14)(x-15)(x-16)("
          "x-17)(x-18)(x-19)(x-20)",
          "10.5", "14.5"},
         "",
         {"408811723375.6596\n2116104502874.4846\n", "", 0}},
        {{"eval", "x - 1.00000000000000000001", "1"}, "", {"-1e-20\n", "", 0}},
        {{"eval", "-x", "0"}, "", {"{\"x\":0.0,\"value\":0.0}\n", "", 0}, true},
        {{"sub", "x^3+x", "x^3"}, "", {"x\n", "", 0}},
        {{"sub", "x^3+x", "x^3"}, "", {"{\"coefficients\":[0.0,1.0]}\n", "", 0}, true},
        {{"div", "0", "-1"},
         "",
         {R"({"quotient":{"coefficients":[0.0]},"remainder":{"coefficients":[0.0]}})"
          "\n",
          "", 0},
         true},
        {{"mul", "-1.5e20x^2+x", "x"}, "", {"-1.5e+20*x^3 + x^2\n", "", 0}},
        {{"add", "x^2+1", "-x^2"}, "", {"1\n", "", 0}},
        {{"add", "x^2+1", "-x^2"}, "", {"{\"coefficients\":[1.0]}\n", "", 0}, true},
        {{"sub", "-x", "-x"}, "", {"0\n", "", 0}},
        {{"mul", "x+1", "x-1"}, "", {"x^2 - 1\n", "", 0}},
        {{"mul", "x^60", "x^41"},
         "",
         {"", "kaldex: mul: The resulting polynomial will be of a degree greater than 100.\n", 1}},
        {{"mul", "1e200x", "1e200x"},
         "",
         {"", "kaldex: mul: Overflow error: a value is beyond the range of a double.\n", 1}},
        {{"div", "x^2-1", "x-1"}, "", {"x + 1\n0\n", "", 0}},
        {{"div", "4x^2+2", "2"}, "", {"2*x^2 + 1\n0\n", "", 0}},
        {{"div", "x^2-1", "x-1"},
         "",
         {R"({"quotient":{"coefficients":[1.0,1.0]},"remainder":{"coefficients":[0.0]}})"
          "\n",
          "", 0},
         true},
        {{"div", "5", "0"},
         "",
         {"", "kaldex: div: Division by zero: the quotient is Undefined.\n", 1}},
        // Any degrees: the quotient 0 and the dividend as the remainder.
        {{"div", "x+1", "x^2"}, "", {"0\nx + 1\n", "", 0}},
        {{"div", "1", "x"},
         "",
         {R"({"quotient":{"coefficients":[0.0]},"remainder":{"coefficients":[1.0]}})"
          "\n",
          "", 0},
         true},
        {{"pow", "x+1", "2"}, "", {"x^2 + 2*x + 1\n", "", 0}},
        {{"pow", "2", "0.5"}, "", {"1.4142135623730951\n", "", 0}},
        {{"pow", "x^2+1", "51"},
         "",
         {"", "kaldex: pow: The value for abs(p) must not exceed 50.\n", 1}},
        {{"pow", "x+1", "2.5"},
         "",
         {"", "kaldex: pow: The value for p must be a whole number from 0 up.\n", 1}},
        {{"pow", "0", "0"}, "", {"", "kaldex: pow: 0 to the power 0 is Indeterminate.\n", 1}},
        {{"subst", "x^2", "x+1"}, "", {"x^2 + 2*x + 1\n", "", 0}},
        {{"subst", "x^2-1", "3"}, "", {"8\n", "", 0}},
        {{"subst", "x^11", "x^10"}, "", {"", "kaldex: subst: f[g(x)] is of a degree > 100.\n", 1}},
        {{"deriv", "3x^2+2x+1"}, "", {"6*x + 2\n", "", 0}},
        {{"deriv", "7"}, "", {"0\n", "", 0}},
        {{"integ", "6x+2"}, "", {"3*x^2 + 2*x\n", "", 0}},
        {{"integ", "x^100"},
         "",
         {"", "kaldex: integ: The resulting integral will be of a degree > 100.\n", 1}},
        {{"show", "SAVE0007.KLD"},
         "",
         {"P(0) = 2*x^2 - 3*x + 0.5\nP(1) =\nP(2) =\nP(3) =\nP(4) =\nP(5) =\nP(6) =\nP(7) =\n"
          "P(8) =\nP(9) =\nP(10) = 1.5e+20*x\n",
          "", 0}},
        {{"add", "SAVE0007.KLD:0", "SAVE0007.KLD:10"}, "", {"2*x^2 + 1.5e+20*x + 0.5\n", "", 0}},
        {{"add", "A:B.KLD:0", "x"}, "", {"2*x^2 - 2*x + 0.5\n", "", 0}},
        // Usage mistakes: nothing is computed, and standard input is not read.
        {{"add", "SAVE0007.KLD:3", "x"},
         "",
         {"", "kaldex: add: operand 1: location 3 of 'SAVE0007.KLD' is empty\n", 2}},
        {{"add", "x", "SAVE0007.KLD:11"},
         "",
         {"",
          "kaldex: add: operand 2: no location '11' in 'SAVE0007.KLD': the locations are 0 to "
          "10\n",
          2}},
        {{"show", "SAVE0008.KLD"},
         "",
         {"", "kaldex: show: operand 1: cannot read 'SAVE0008.KLD': No such file or directory\n",
          2}},
        {{"show", ""}, "", {"", "kaldex: show: operand 1: the file name is empty\n", 2}},
        {{"show", "-"},
         "",
         {"", "kaldex: show: the save file cannot come from standard input\n", 2}},
        {{"roots", "3x^^2"},
         "",
         {"", "kaldex: roots: operand 1: '3x^^2': Expected a power from 0 to 100 at column 4\n",
          2}},
        {{"roots", ""}, "", {"", "kaldex: roots: operand 1: no polynomial given\n", 2}},
        // A colon first names no file: the text is a polynomial, and refused as one.
        {{"add", ":3", "x"},
         "",
         {"", "kaldex: add: operand 1: ':3': Expected a number or x at column 1\n", 2}},
        // X and N as the screens read a typed number: blanks set aside, &H and &O taken.
        {{"eval", "x", "1 000", " -2.5 ", "&H10"}, "", {"1000\n-2.5\n16\n", "", 0}},
        {{"pow", "x+1", " 2 "}, "", {"x^2 + 2*x + 1\n", "", 0}},
        {{"eval", "x", "1 x"},
         "",
         {"", "kaldex: eval: operand 2: cannot read the number '1 x'\n", 2}},
        {{"eval", "x", " "}, "", {"", "kaldex: eval: operand 2: cannot read the number ' '\n", 2}},
        {{"eval", "x", "abc"},
         "",
         {"", "kaldex: eval: operand 2: cannot read the number 'abc'\n", 2}},
        {{"eval", "x", "1e999"},
         "",
         {"", "kaldex: eval: operand 2: the number '1e999' is beyond the range of a double\n", 2}},
        {{"eval", "x"},
         "",
         {"", "kaldex: eval: expects P X...\nUsage: kaldex [--json] eval P X...\n", 2}},
        {{"deriv", "x", "x"},
         "",
         {"", "kaldex: deriv: expects P\nUsage: kaldex [--json] deriv P\n", 2}},
        {{"mul", "-", "-"}, "x\n", {"", "kaldex: mul: at most one operand may be '-'\n", 2}},
        {{"mul", "-", "x^^"},
         "x\n",
         {"", "kaldex: mul: operand 2: 'x^^': Expected a power from 0 to 100 at column 3\n", 2}},
        {{"frobnicate"},
         "",
         {"",
          "kaldex: unknown command 'frobnicate'\nTry 'kaldex --help' for the list of commands.\n",
          2}},
        // Standard input: each line paired with the other operand, a bad line reported with
        // its number while the others go on, and the worst status at the end.
        {{"mul", "-", "1e200x"},
         "x\r\nx^^2\n1e200\nx^100\n2\n",
         {"1e+200*x^2\n\n\n\n2e+200*x\n",
          "kaldex: mul: line 2: 'x^^2': Expected a power from 0 to 100 at column 3\n"
          "kaldex: mul: line 3: Overflow error: a value is beyond the range of a double.\n"
          "kaldex: mul: line 4: The resulting polynomial will be of a degree greater than 100.\n",
          2}},
        {{"eval", "x^2", "-"},
         "3\n-1e999\n",
         {"{\"x\":3.0,\"value\":9.0,\"line\":1}\n",
          "kaldex: eval: line 2: the number '-1e999' is beyond the range of a double\n", 2},
         true},
        {{"roots", "-"},
         "x^2-1\n5\nx\n",
         {"x = -1, M = 1\nx = 1 , M = 1\n\n\nx = 0, M = 1\n\n",
          "kaldex: roots: line 2: This is a constant: it has no roots to find.\n", 1}},
        // Line for line: blank and comment lines skipped but counted, a byte order mark at the
        // start dropped, and a refused line as many empty lines as a good answer has.
        {{"deriv", "-"},
         "\xEF\xBB\xBFx^2\nbad\n\n   \n  # a comment\nx^3\n",
         {"2*x\n\n3*x^2\n", "kaldex: deriv: line 2: 'bad': The variable is x, not b, at column 1\n",
          2}},
        {{"deriv", "-"},
         "x^2\n\xEF\xBB\xBFx\n",
         {"2*x\n\n",
          "kaldex: deriv: line 2: '\xEF\xBB\xBFx': Column 1 cannot be read: write powers as ^n "
          "(the "
          "character U+FEFF)\n",
          2}},
        {{"eval", "-", "1", "1e300"},
         "x\nx^2\n\nx^^\n-x\n",
         {"1\n1e+300\n1\n\n\n\n-1\n-1e+300\n",
          "kaldex: eval: line 2: Overflow error: f(1e+300) is beyond the range of a double.\n"
          "kaldex: eval: line 4: 'x^^': Expected a power from 0 to 100 at column 3\n",
          2}},
        {{"div", "-", "x"},
         "x^2\nx^^\n# done\n",
         {"x\n0\n\n\n", "kaldex: div: line 2: 'x^^': Expected a power from 0 to 100 at column 3\n",
          2}},
        {{"div", "-", "x"},
         "x^2\nx^^\n# done\n",
         {"{\"quotient\":{\"coefficients\":[0.0,1.0]},\"remainder\":{\"coefficients\":[0.0]},"
          "\"line\":1}\n",
          "kaldex: div: line 2: 'x^^': Expected a power from 0 to 100 at column 3\n", 2},
         true},
        {{"roots", "-"},
         std::string(70000, 'x') + "\nx-1\n",
         {"\nx = 1, M = 1\n\n", "kaldex: roots: line 1: the line is longer than 64 KiB\n", 2}},
        {{"roots", "-"},
         "x-1\n" + std::string(65536, ' ') + "\n" + std::string(65536, ' ') + "x",
         {"x = 1, M = 1\n\n\n", "kaldex: roots: line 3: the line is longer than 64 KiB\n", 2}},
    };
    test::TempDirectory dir;
    WriteSaveFile(dir);
    for (const Case& c : cases) {
        std::string words;
        for (const std::string& w : c.words) words += " '" + w + "'";
        SCOPED_TRACE((c.json ? "--json" : "") + words);
        EXPECT_EQ(RunWords(c.words, c.json, c.input, dir.path(), 1), c.expected);
        // Several workers answer in the same order.
        if (!c.input.empty()) {
            EXPECT_EQ(RunWords(c.words, c.json, c.input, dir.path(), 3), c.expected);
        }
    }
}

// Operands are read as the screens read a typed polynomial: products, brackets, powers and
// division by constants, computed exactly and each coefficient rounded once.
TEST(RunCommand, PolynomialOperandsAreExpressions) {
    const struct {
        std::string operand;
        std::string out;
        std::string refusal;  // after the operand in the error line
    } cases[] = {
        {"(x - 1/3)^3", "x^3 - x^2 + 0.3333333333333333*x - 0.037037037037037035\n", ""},
        {"(1e8x + 1)^2", "1e+16*x^2 + 200000000*x + 1\n", ""},
        {"2(x+1)^2 - 3", "2*x^2 + 4*x - 1\n", ""},
        {"1/3x^2", "0.3333333333333333*x^2\n", ""},
        {"-2^2", "-4\n", ""},
        {"x+-1", "x - 1\n", ""},
        {"1.5*10^(-20)*x", "1.5e-20*x\n", ""},
        {"(1e200x)^2/1e300", "1e+100*x^2\n", ""},
        {"2 3x", "", "Expected +, -, * or / before this number at column 3"},
        {"x2", "", "Expected +, -, * or / before this number at column 2"},
        {"x^2^3", "", "Expected brackets around a power raised to a power at column 4"},
        {"1/(3x)", "", "Expected a number to divide by, not a polynomial at column 3"},
        {"x/0", "", "Expected a divisor other than 0 at column 3"},
        {std::string(101, '(') + "x" + std::string(101, ')'), "",
         "Expected brackets nested 100 deep at most at column 101"},
        // 64 KiB of brackets: refused where the nesting goes too deep, without exhausting the
        // stack.
        {std::string(65536, '('), "", "Expected brackets nested 100 deep at most at column 101"},
        {"(1e200x)^2", "", "Expected a number within range at column 1"},
    };
    test::TempDirectory dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operand.substr(0, 40));
        const Outcome expected =
            c.refusal.empty()
                ? Outcome{c.out, "", 0}
                : Outcome{"", "kaldex: mul: operand 1: '" + c.operand + "': " + c.refusal + "\n",
                          2};
        EXPECT_EQ(RunWords({"mul", c.operand, "1"}, false, "", dir.path(), 1), expected);
    }
    // Typed in one line, the product is solved from its exact coefficients, which pass 2^53.
    std::string product;
    std::string roots;
    for (int k = 1; k <= 20; ++k) {
        product += "(x-" + std::to_string(k) + ")";
        roots += "x = " + std::to_string(k) + (k < 10 ? " " : "") + ", M = 1\n";
    }
    EXPECT_EQ(RunWords({"roots", product}, false, "", dir.path(), 1), (Outcome{roots, "", 0}));
}

// Coefficients beyond a double are solved and factored as typed: the expanded product of x - k
// to 20 has the roots 1 to 20, Chebyshev's T_50 fifty real roots cos((2k - 1) pi / 100).
TEST(RunCommand, OperandsAreTakenExactlyAsTyped) {
    const test::TempDirectory dir;
    const std::string product = test::IntegerPolynomialLine(test::ExpandedProduct(20));
    std::string roots;
    for (int k = 1; k <= 20; ++k) {
        roots += "x = " + std::to_string(k) + (k < 10 ? " " : "") + ", M = 1\n";
    }
    const Outcome found = RunWords({"roots", product}, false, "", dir.path(), 1);
    EXPECT_EQ(found, (Outcome{roots, "", 0}));
    const Outcome factored = RunWords({"factor", product}, false, "", dir.path(), 1);
    EXPECT_EQ(std::count(factored.out.begin(), factored.out.end(), '('), 20) << factored;

    const std::string t50 = test::IntegerPolynomialLine(test::Chebyshev<mpz_class>(50));
    const Outcome listed = RunWords({"roots", t50}, false, "", dir.path(), 1);
    std::istringstream lines(listed.out);
    std::string line;
    int real = 0;
    for (double previous = -2; std::getline(lines, line); ++real) {
        ASSERT_EQ(line.find('i'), std::string::npos) << line;
        const double x = ParseNumber(line.substr(4, line.find(',') - 4)).value;
        EXPECT_GT(x, previous) << line;
        EXPECT_NEAR(x, std::cos((2 * (50 - real) - 1) * std::numbers::pi / 100), 1e-15) << line;
        previous = x;
    }
    EXPECT_EQ(real, 50);
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.err, "") << "every root certified";
}

TEST(RunCommand, SeveralWorkersWriteEveryAnswerOnceInOrderWithStandardInputTiedToOutput) {
    // The program's standard input is tied to its output: reading a line flushes the output,
    // which must not happen while a worker's answer is being written.
    std::string input, expected;
    // Far more lines than workers, and each square differs from the others, so a lost, repeated or
    // misplaced answer changes the text. The largest, 2000 x 2000 = 4000000, fits an int.
    for (int k = 1; k <= 2000; ++k) {
        input += std::to_string(k) + "\n";
        expected += std::to_string(k * k) + "\n";
    }
    const test::TempDirectory dir;
    std::istringstream in(input);
    std::ostringstream err;
    {
        // The inner block closes the file before it is read back below; until then part of the
        // text may still be in the stream's buffer.
        std::ofstream out(dir.path() / "out.txt");  // a buffer that flushing writes out
        // From here on a read from in flushes out first. The tie outlasts out, so in must not be
        // read after the block.
        in.tie(&out);
        EXPECT_EQ(RunCommand({"eval", "x^2", "-"}, false, {in, out, err}, ".", 4), 0);
        // The caller's tie must be the same after the command as before it.
        EXPECT_EQ(in.tie(), &out);
    }
    EXPECT_EQ(dir.Read("out.txt"), expected);
}

// Standard output and standard error on one terminal: what goes to standard output waits in its
// buffer until flushed, as it does on a pipe, and standard error is written at once.
class SharedTerminal {
  public:
    std::string text;
    std::ostream out{&held_};
    std::ostream err{&direct_};

  private:
    class Held : public std::stringbuf {
      public:
        explicit Held(std::string& text) : text_(text) {}

      protected:
        int sync() override {
            text_ += str();
            str("");
            return 0;
        }

      private:
        std::string& text_;
    };
    class Direct : public std::streambuf {
      public:
        explicit Direct(std::string& text) : text_(text) {}

      protected:
        int_type overflow(int_type c) override {
            if (c != traits_type::eof()) text_ += traits_type::to_char_type(c);
            return traits_type::not_eof(c);
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            text_.append(s, static_cast<std::size_t>(n));
            return n;
        }

      private:
        std::string& text_;
    };
    Held held_{text};
    Direct direct_{text};
};

// Under -, a line's error stands after the lines of its answer, where both streams meet.
TEST(RunCommand, ErrorLinesFollowTheAnswersOfTheirLines) {
    const struct {
        std::vector<std::string> words;
        std::string input;
        std::string transcript;
    } cases[] = {
        {{"deriv", "-"},
         "x^2\nbad\nx^3\n",
         "2*x\n\nkaldex: deriv: line 2: 'bad': The variable is x, not b, at column 1\n3*x^2\n"},
        {{"eval", "-", "1e200"},
         "x\nx^2\n",
         "1e+200\n\nkaldex: eval: line 2: Overflow error: f(1e+200) is beyond the range of a "
         "double.\n"},
        {{"roots", "-"},
         "x+1\n" + std::string(70000, 'x') + "\nx-1\n",
         "x = -1, M = 1\n\n\nkaldex: roots: line 2: the line is longer than 64 KiB\n"
         "x = 1, M = 1\n\n"},
    };
    for (const int workers : {1, 3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.words.front() + ", " + std::to_string(workers) + " workers");
            std::istringstream in(c.input);
            SharedTerminal terminal;
            RunCommand(c.words, false, {in, terminal.out, terminal.err}, ".", workers);
            terminal.out.flush();  // as the program's end does
            EXPECT_EQ(terminal.text, c.transcript);
        }
    }
}

TEST(RunCommand, ResultsThatCannotBeWrittenAreNotReportedAsDone) {
    // Covers both ways to an answer: an empty input computes from the operand x^2, the other reads
    // two lines through "-".
    for (const std::string input : {"", "x\nx^2\n"}) {
        std::istringstream in(input);
        std::ostringstream out, err;
        // Every write to out now fails. The answers themselves can be computed, so without a check
        // of the stream the status would be 0.
        out.setstate(std::ios::badbit);  // as a full disk leaves it
        const std::vector<std::string> words = {"deriv", input.empty() ? "x^2" : "-"};
        EXPECT_EQ(RunCommand(words, false, {in, out, err}, ".", 2), 1);
        // The comparison is exact, so the message appears once for the whole run, even with two
        // lines of input and two workers.
        EXPECT_EQ(err.str(),
                  "kaldex: deriv: the results could not be written to standard output\n");
    }
}

// Standard input that gives `text`, then either ends or fails as reading a directory does; or,
// with `endless`, gives "x" lines forever, counting what it gave.
class TestInput : public std::streambuf {
  public:
    TestInput(std::string text, bool fails, bool endless = false)
        : text_(std::move(text)), fails_(fails), endless_(endless) {}
    std::size_t given = 0;

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (endless_)
            text_ = "x\n";
        else if (given > 0 && fails_)
            throw std::system_error(EISDIR, std::generic_category());
        else if (given > 0)
            return traits_type::eof();
        given += text_.size();
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::string text_;
    bool fails_;
    bool endless_;
};

// Standard output on a full device: every write fails.
class FullDevice : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(RunCommand, AFailureToReadOrWriteIsSaidAndAWriteFailureStopsTheBatch) {
    for (const int workers : {1, 3}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        {
            TestInput input("x^2\nx^3\n", true);
            std::istream in(&input);
            std::ostringstream out, err;
            EXPECT_EQ(RunCommand({"deriv", "-"}, false, {in, out, err}, ".", workers), 1);
            EXPECT_EQ(out.str(), "2*x\n3*x^2\n");
            EXPECT_EQ(err.str(), "kaldex: deriv: cannot read standard input: Is a directory\n");
        }
        {
            // Endless input: the run ends only because it stops at the failed write.
            TestInput input("", false, true);
            std::istream in(&input);
            FullDevice device;
            std::ostream out(&device);
            std::ostringstream err;
            EXPECT_EQ(RunCommand({"deriv", "-"}, false, {in, out, err}, ".", workers), 1);
            EXPECT_EQ(err.str(),
                      "kaldex: deriv: the results could not be written to standard output\n");
            EXPECT_LT(input.given, 100000U);
        }
    }
}

TEST(RunCommand, AnAllocationThatFailsAnywhereRefusesItsLineOrTheRunAndSaysSo) {
    // Lines too long for a string's own room: reading them allocates.
    const std::string input = "1*x^2 + 0*x + 0 + 0\n1*x^3 + 0*x + 0 + 0\n1*x^4 + 0*x + 0 + 0\n";
    const std::string expected = "2*x\n3*x^2\n4*x^3\n";
    for (const int workers : {1, 2}) {
        // The failures reach a line's own answer, and the last count lets the run through.
        bool lineRefused = false;
        int status = -1;
        for (long allowed = 0; allowed < 500; ++allowed) {
            SCOPED_TRACE(std::to_string(workers) + " workers, failing after " +
                         std::to_string(allowed));
            std::istringstream in(input);
            std::ostringstream out, err;
            const std::vector<std::string> words = {"deriv", "-"};
            const std::filesystem::path here = ".";
            {
                test::FailingAllocation failing(allowed);
                status = RunCommand(words, false, {in, out, err}, here, workers);
            }
            if (status == 0) {
                EXPECT_EQ(out.str(), expected);
                EXPECT_EQ(err.str(), "");
                continue;
            }
            EXPECT_EQ(status, 1);
            const std::string said = err.str();
            EXPECT_TRUE(said.find("Out of memory error.") != std::string::npos ||
                        said.find("could not be written") != std::string::npos)
                << said;
            // Line for line: a refused line is an empty one, the others are their answers.
            if (said.find("line ") != std::string::npos &&
                said.find("written") == std::string::npos) {
                lineRefused = true;
                std::istringstream got(out.str()), wanted(expected);
                std::string g, w;
                while (std::getline(wanted, w)) {
                    ASSERT_TRUE(std::getline(got, g)) << out.str();
                    EXPECT_TRUE(g == w || g.empty()) << g;
                }
                EXPECT_FALSE(std::getline(got, g)) << out.str();
            }
        }
        EXPECT_TRUE(lineRefused);
        EXPECT_EQ(status, 0);
    }
}

// A polynomial of degree 0 to maxDegree typed with coefficients of two decimals, such as
// "-3.47x^2+0.5x+12.03"; integers only when `integers` (and then a leading coefficient not 0).
std::string RandomPolynomialText(std::mt19937& random, int minDegree, int maxDegree,
                                 bool integers) {
    // Both bounds are included. A caller that needs a polynomial with roots passes a minDegree of
    // 1.
    const int degree = std::uniform_int_distribution(minDegree, maxDegree)(random);
    std::string text;
    for (int k = degree; k >= 0; --k) {
        // Without integers, n counts hundredths, so the coefficients lie between -20.00 and 20.00.
        int n = integers ? std::uniform_int_distribution(-9, 9)(random)
                         : std::uniform_int_distribution(-2000, 2000)(random);
        // Keeps the leading coefficient from being 0 in either mode, so the polynomial really has
        // the degree drawn and is never the zero polynomial. In hundredths the 1 stands for 0.01.
        if (k == degree && n == 0) n = 1;
        // Adding 100 and dropping the first digit keeps a leading zero: for n = 5, 105 becomes
        // "05", and for n = -347, 147 becomes "47".
        const std::string hundredths = std::to_string(100 + std::abs(n % 100)).substr(1);
        const std::string digits =
            integers ? std::to_string(n) : std::to_string(n / 100) + "." + hundredths;
        // Integer division drops the sign of a small negative number: n = -47 gives -47 / 100 = 0
        // and the digits "0.47", so the "-" has to be added here. For n = -347 the digits "-3.47"
        // already carry it.
        const std::string sign = n < 0 && digits.front() != '-' ? "-" : "";
        // A "+" is needed only between terms, and only where the next one brings no "-" of its
        // own. Power 1 is written x^1, and the constant has no x.
        text += (text.empty() || digits.front() == '-' || !sign.empty() ? "" : "+") + sign +
                digits + (k >= 1 ? "x^" + std::to_string(k) : "");
    }
    return text;
}

// Puts the polynomial a text stands for where the screens read it, as input as text would.
void PutTyped(PolynomialStore& store, int location, const std::string& text) {
    const TypedPolynomial typed = ReadTypedPolynomial(text);
    // A failed ASSERT returns from this helper but not from the test that called it, so the
    // location is then left as it was.
    ASSERT_EQ(typed.outcome, TypedPolynomial::Outcome::Read) << text;
    // Only the coefficients from power 0 up to the degree are passed on, degree + 1 of them; 3x^2
    // passes three, two of them 0.
    LocationCopy copy = EnteredLocation(
        CopyOfLocation(store, location),
        std::span(typed.coefficients).first(static_cast<std::size_t>(typed.degree) + 1));
    RestoreLocation(store, copy);
}

// Every bit of the coefficients a JSON polynomial holds is that of the location, a negative
// zero written as 0, up to the location's highest coefficient that is not 0.
void ExpectSameBits(const nlohmann::json& polynomial, const PolynomialStore& store, int location) {
    const std::vector<double> c = polynomial.at("coefficients").get<std::vector<double>>();
    const std::span<const double> stored =
        std::span(store.CoefficientTable[location]).first(store.DegreeTable[location] + 1U);
    int degree = 0;
    for (std::size_t k = 0; k < stored.size(); ++k)
        if (stored[k] != 0.0) degree = static_cast<int>(k);
    ASSERT_EQ(static_cast<int>(c.size()) - 1, degree);
    for (std::size_t k = 0; k < c.size(); ++k)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(c[k]), std::bit_cast<std::uint64_t>(stored[k] + 0.0))
            << "power " << k;
}

// The numbers a root line holds, in order, as doubles: "x = 1 - .5i, M = 2" gives 1, -0.5, 2.
std::vector<double> NumbersOf(std::string line) {
    std::erase(line, ' ');
    std::replace(line.begin(), line.end(), 'D', 'e');
    std::vector<double> numbers;
    const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(e[-+][0-9]+)?)");
    for (auto m = std::sregex_iterator(line.begin(), line.end(), number);
         m != std::sregex_iterator(); ++m)
        numbers.push_back(std::strtod(m->str().c_str(), nullptr));
    return numbers;
}

TEST(RunCommand, ResultsHaveTheBitsOfTheScreensAndRootsTheLinesOfAllMethods) {
    std::mt19937 random(2027);
    const test::TempDirectory dir;
    for (int round = 0; round < 40; ++round) {
        const std::string p = RandomPolynomialText(random, 0, 8, false);
        const std::string q = RandomPolynomialText(random, 0, 6, false);
        const int power = std::uniform_int_distribution(0, 5)(random);
        SCOPED_TRACE("P = " + p + ", Q = " + q + ", N = " + std::to_string(power));
        const auto json = [&](const std::vector<std::string>& words) {
            const Outcome o = RunWords(words, true, "", dir.path(), 1);
            EXPECT_EQ(o.status, 0) << o;
            return o.status == 0 ? nlohmann::json::parse(o.out) : nlohmann::json::object();
        };

        test::TestKaldex mul;
        PutTyped(mul.store(), kF, p);
        PutTyped(mul.store(), kG, q);
        ASSERT_EQ(MultiplyPolynomials(mul.store(), kF, kG, kResult), 0);
        ExpectSameBits(json({"mul", p, q}), mul.store(), kResult);

        test::TestKaldex div;
        PutTyped(div.store(), kF, p + "+x^8");  // of a degree at least the divisor's
        PutTyped(div.store(), kG, q);
        ASSERT_TRUE(div.Run(DivisionScreen));
        const nlohmann::json quotient = json({"div", p + "+x^8", q});
        ExpectSameBits(quotient.at("quotient"), div.store(), kResult);
        ExpectSameBits(quotient.at("remainder"), div.store(), kRemainder);

        test::TestKaldex pow;
        PutTyped(pow.store(), kF, q);
        pow.terminal.Type(std::to_string(power) + "\r");
        ASSERT_TRUE(pow.Run(PowerScreen));
        ExpectSameBits(json({"pow", q, std::to_string(power)}), pow.store(), kResult);

        test::TestKaldex subst;
        PutTyped(subst.store(), kF, p);
        PutTyped(subst.store(), kG, q);
        ASSERT_TRUE(subst.Run(SubstitutionScreen));
        ExpectSameBits(json({"subst", p, q}), subst.store(), kResult);

        const std::string r = RandomPolynomialText(random, 1, 7, true);
        test::TestKaldex all;
        PutTyped(all.store(), kF, r);
        all.terminal.Type("1");
        ASSERT_TRUE(all.Run([](Kaldex& k) { AllMethodsScreen(k); }));
        const Outcome roots = RunWords({"roots", r}, false, "", dir.path(), 1);
        int row = 1;
        while (row < 24 && test::TrimmedRow(all.screen(), row).find("proven") == std::string::npos)
            ++row;
        // The same roots and multiplicities, each number in its own form (".5" on the screen,
        // "0.5" on the command line).
        std::istringstream listed(roots.out);
        for (std::string line; std::getline(listed, line); ++row)
            EXPECT_EQ(NumbersOf(line), NumbersOf(test::TrimmedRow(all.screen(), row + 1)))
                << r << ": " << line;
    }
}

}  // namespace
}  // namespace kaldex
