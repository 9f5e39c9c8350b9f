/*
 * Checks how stored polynomials and the general form with a(n) coefficients become text for
 * 80-column lines. The result is one string without line breaks: a term that would cross a
 * multiple of 80 is pushed to the next line by blanks, so the expected strings are lines joined by
 * counted blanks. The functions that take a prefix count it as part of the first line.
 * AppendFitted, which pads by the same rule, is tested by itself at the end.
 */
#include "text/PolynomialText.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "text/PolynomialTextCases.h"

namespace kaldex {
namespace {

using test::Degree20Coefficients;
using test::StoredPolynomial;
using test::StoredPolynomialTexts;
using test::StoreWith;
constexpr int kLocation = test::kTextLocation;

// The index of the first character where the texts differ, for a message that points at it.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    // When one text is the start of the other, or both are equal, the index is the shorter length.
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    return "first difference at index " + std::to_string(i);
}

TEST(PolynomialText, Table) {
    for (const StoredPolynomial& c : StoredPolynomialTexts()) {
        const PolynomialStore store = StoreWith(c.degree, c.coefficients, c.tag);
        EXPECT_EQ(PolynomialText(store, kLocation), c.text)
            << "degree " << c.degree << " tag " << store.LocationTag[kLocation];
    }
}

TEST(PolynomialText, EmptyLocationIsEmptyWhateverItHolds) {
    PolynomialStore store = StoreWith(3, {1, 2, 3, 4});
    // StoreWith replaces an empty tag by the degree as text, so the tag can only be emptied
    // afterwards. The degree and coefficients stay in place and must be ignored.
    store.LocationTag[kLocation] = "";
    EXPECT_EQ(PolynomialText(store, kLocation), "");
}

TEST(PolynomialText, Degree20FitsTermsInto80ColumnLines) {
    const std::vector<double> c = Degree20Coefficients();
    const std::string line1 =
        "26.25x^20 - 25x^19 + 23.75x^18 - 22.5x^17 + 21.25x^16 - 20x^15 + 18.75x^14";
    const std::string line2 =
        " - 17.5x^13 + 16.25x^12 - 15x^11 + 13.75x^10 - 12.5x^9 + 11.25x^8 - 10x^7";
    const std::string line3 = " + 8.75x^6 - 7.5x^5 + 6.25x^4 - 5x^3 + 3.75x^2 - 2.5x + 1.25";
    // The blanks below rest on these lengths: 74 + 6 and 73 + 7 both make 80. The next term, " -
    // 17.5x^13", has 11 characters and would end at 85.
    ASSERT_EQ(line1.size(), 74u);
    ASSERT_EQ(line2.size(), 73u);
    const std::string expected = line1 + std::string(6, ' ') + line2 + std::string(7, ' ') + line3;
    const std::string actual = PolynomialText(StoreWith(20, c), kLocation);
    EXPECT_EQ(actual, expected) << FirstDifference(expected, actual);
}

TEST(PolynomialText, Degree100IsWholeTermsOnPaddedLines) {
    const std::string actual =
        PolynomialText(StoreWith(100, std::vector<double>(101, 1.0)), kLocation);
    // "x^100" and ten terms " + x^99" to " + x^90" fill 75 columns; " + x^89" does not fit.
    std::string first = "x^100";
    for (int k = 99; k >= 90; --k) first += " + x^" + std::to_string(k);
    first += std::string(5, ' ');
    ASSERT_GE(actual.size(), 80u);
    EXPECT_EQ(actual.substr(0, 80), first);
    // Each piece must be complete terms and then blanks. A term cut at the edge would leave a
    // fragment such as "^89" at the start of the next piece, which the pattern refuses.
    const std::regex wholeTerms(R"(^(x\^100)?( \+ x(\^[0-9]+)?| \+ 1)* *$)");
    for (std::size_t start = 0; start < actual.size(); start += 80) {
        const std::string line = actual.substr(start, 80);
        EXPECT_TRUE(std::regex_match(line, wholeTerms)) << "line \"" << line << '"';
    }
    EXPECT_EQ(actual.substr(actual.size() - 14), " + x^2 + x + 1");
}

// After a prefix the lines are fitted from the column where the text starts, so that the
// screen, which prints the prefix first, never splits a term.
TEST(PolynomialLine, FitsTermsFromTheColumnAfterThePrefix) {
    const std::string line1 =
        "f(x) = 26.25x^20 - 25x^19 + 23.75x^18 - 22.5x^17 + 21.25x^16 - 20x^15";
    const std::string line2 =
        " + 18.75x^14 - 17.5x^13 + 16.25x^12 - 15x^11 + 13.75x^10 - 12.5x^9 + 11.25x^8";
    const std::string line3 =
        " - 10x^7 + 8.75x^6 - 7.5x^5 + 6.25x^4 - 5x^3 + 3.75x^2 - 2.5x + 1.25";
    // With the prefix, 69 characters plus the 12 of " + 18.75x^14" would make 81, one too many, so
    // 11 blanks fill the line.
    ASSERT_EQ(line1.size(), 69u);
    ASSERT_EQ(line2.size(), 77u);
    const std::string degree20 = line1 + std::string(11, ' ') + line2 + "   " + line3;
    // This leaves one free column, which a single blank fills. The two-line prefix below has 151
    // characters; "x - 1.25" adds 8 and ends at 159, so nothing is padded.
    const std::string prefix79(79, '.');
    PolynomialStore emptied = StoreWith(2, {1, 2, 3});
    emptied.LocationTag[kLocation] = "";
    const struct {
        const char* what;
        std::string prefix;
        PolynomialStore store;
        std::string text;
    } cases[] = {
        {"degree 20 after f(x) = ", "f(x) = ", StoreWith(20, Degree20Coefficients()), degree20},
        {"no prefix is the export form", "", StoreWith(3, {-7, 1, -2, 5}), "5x^3 - 2x^2 + x - 7"},
        {"a short text after its prefix", "P(10) = ", StoreWith(1, {2, -3}), "P(10) = - 3x + 2"},
        {"empty location: the prefix alone", "f(x) = ", emptied, "f(x) = "},
        // A leading term, a constant or a word that does not fit after the prefix starts the
        // next line.
        {"leading term", prefix79, StoreWith(2, {0, 0, 5}), prefix79 + " 5x^2"},
        {"constant", prefix79, StoreWith(0, {-2.5}), prefix79 + " -2.5"},
        {"undefined", prefix79, StoreWith(0, {0}, "U"), prefix79 + " Undefined"},
        {"a prefix of two lines", std::string(150, '.') + "(", StoreWith(1, {-1.25, 1}),
         std::string(150, '.') + "(x - 1.25"},
    };
    for (const auto& c : cases) {
        const std::string actual = PolynomialLine(c.prefix, c.store, kLocation);
        EXPECT_EQ(actual, c.text) << c.what << ": " << FirstDifference(c.text, actual);
    }
}

TEST(PolynomialLine, Degree100AfterAPrefixIsWholeTermsOnPaddedLines) {
    const std::string actual =
        PolynomialLine("P(10) = ", StoreWith(100, std::vector<double>(101, 1.0)), kLocation);
    // The prefix and x^100 form one optional group, so they must share a line.
    const std::regex wholeTerms(R"(^(P\(10\) = x\^100)?( \+ x(\^[0-9]+)?| \+ 1)* *$)");
    for (std::size_t start = 0; start < actual.size(); start += 80) {
        const std::string line = actual.substr(start, 80);
        EXPECT_TRUE(std::regex_match(line, wholeTerms)) << "line \"" << line << '"';
    }
}

TEST(GeneralFormText, Table) {
    EXPECT_EQ(GeneralFormText(0), "a(0)");
    EXPECT_EQ(GeneralFormText(1), "a(1)x + a(0)");
    EXPECT_EQ(GeneralFormText(3), "a(3)x^3 + a(2)x^2 + a(1)x + a(0)");
    const std::string line1 =
        "a(12)x^12 + a(11)x^11 + a(10)x^10 + a(9)x^9 + a(8)x^8 + a(7)x^7 + a(6)x^6 + ";
    // Here " + " belongs to the term before it, so a line can end with it. Adding the 10
    // characters of "a(5)x^5 + " would give 86, hence 4 blanks.
    ASSERT_EQ(line1.size(), 76u);
    const std::string expected =
        line1 + "    " + "a(5)x^5 + a(4)x^4 + a(3)x^3 + a(2)x^2 + a(1)x + a(0)";
    const std::string actual = GeneralFormText(12);
    EXPECT_EQ(actual, expected) << FirstDifference(expected, actual);

    // After "f(x) = " the first line holds one term less: " + a(6)x^6 + " would pass column 80.
    const std::string prefixed = "f(x) = " + line1.substr(0, 66);
    // Dropping the 10 characters of the last term leaves 66, and the prefix adds 7.
    ASSERT_EQ(prefixed.size(), 73u);
    const std::string expectedLine =
        prefixed + std::string(7, ' ') + "a(6)x^6 + " + expected.substr(80);
    EXPECT_EQ(GeneralFormLine("f(x) = ", 12), expectedLine);
}

TEST(AppendFitted, PadsOnlyWhenTheTermWouldPassColumn80) {
    struct Case {
        std::size_t before;
        std::size_t term;
        std::size_t after;
    };
    // A full line (80) counts as ending at column 80, not 0.
    const Case cases[] = {{0, 5, 5},   {75, 5, 80},   {76, 5, 85},
                          {80, 3, 83}, {81, 79, 160}, {81, 80, 240}};
    // From 76, a term of 5 would end at 81, so 4 blanks come first and the result is 85. From 81,
    // a term of 80 needs a whole line: 79 blanks lead to 160, and the term ends at 240.
    for (const Case& c : cases) {
        std::string text(c.before, 'a');
        AppendFitted(text, std::string(c.term, 'b'));
        EXPECT_EQ(text.size(), c.after) << "before " << c.before << " term " << c.term;
        EXPECT_EQ(text.substr(text.size() - c.term), std::string(c.term, 'b'));
    }
}

}  // namespace
}  // namespace kaldex
