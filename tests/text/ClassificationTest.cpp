/*
 * Checks the words that ClassifyPolynomial derives from the tag, degree and constant coefficient
 * of a stored polynomial. Each row fills location 7 of a store and passes in a string that already
 * holds a marker, so a call that writes nothing can be told from one that writes a text.
 */
#include "text/Classification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaldex {
namespace {

TEST(ClassifyPolynomial, Table) {
    struct Case {
        std::string tag;
        int degree;
        double c0;
        std::string classification;  // "before" when it must be left as it was
    };
    // The ending follows the last two digits: 12 and 112 take TH, while 22 and 122 take ND.
    // Degrees -1 and 201 lie just outside the range that gets a text, and an empty tag leaves the
    // string alone even with a constant of 3.
    const std::vector<Case> cases = {
        {"Z", 0, 0, "ZERO POLYNOMIAL"},
        {"0", 0, 0, "ZERO POLYNOMIAL"},
        {"0", 0, -2.5, "0TH DEGREE EQUATION"},
        {"I", 0, 0, "INDETERMINATE"},
        {"U", 0, 0, "UNDEFINED"},
        {"", 0, 0, "before"},
        {"", 0, 3, "before"},
        {"1", 1, 0, "1ST DEGREE EQUATION"},
        {"2", 2, 0, "2ND DEGREE EQUATION"},
        {"3", 3, 0, "3RD DEGREE EQUATION"},
        {"4", 4, 0, "4TH DEGREE EQUATION"},
        {"11", 11, 0, "11TH DEGREE EQUATION"},
        {"12", 12, 0, "12TH DEGREE EQUATION"},
        {"13", 13, 0, "13TH DEGREE EQUATION"},
        {"20", 20, 0, "20TH DEGREE EQUATION"},
        {"21", 21, 0, "21ST DEGREE EQUATION"},
        {"22", 22, 0, "22ND DEGREE EQUATION"},
        {"23", 23, 0, "23RD DEGREE EQUATION"},
        {"91", 91, 0, "91ST DEGREE EQUATION"},
        {"92", 92, 0, "92ND DEGREE EQUATION"},
        {"93", 93, 0, "93RD DEGREE EQUATION"},
        {"100", 100, 0, "100TH DEGREE EQUATION"},
        {"101", 101, 0, "101ST DEGREE EQUATION"},
        {"112", 112, 0, "112TH DEGREE EQUATION"},
        {"122", 122, 0, "122ND DEGREE EQUATION"},
        {"200", 200, 0, "200TH DEGREE EQUATION"},
        {"201", 201, 0, "before"},
        {"-1", -1, 0, "before"},
        // The tags of an undetermined result count only at degree 0.
        {"I", 2, 0, "2ND DEGREE EQUATION"},
        {"U", 3, 0, "3RD DEGREE EQUATION"},
    };
    for (const Case& c : cases) {
        // A new store for each row keeps one row's values out of the next.
        PolynomialStore store;
        store.LocationTag[7] = c.tag;
        store.DegreeTable[7] = static_cast<std::int16_t>(c.degree);
        store.CoefficientTable[7][0] = c.c0;
        std::string classification = "before";
        ClassifyPolynomial(store, 7, classification);
        EXPECT_EQ(classification, c.classification)
            << "tag \"" << c.tag << "\" degree " << c.degree;
    }
}

}  // namespace
}  // namespace kaldex
