/*
 * Builds the name from the location's degree, turning to the tag or the constant coefficient only
 * when the degree is 0.
 */
#include "text/Classification.h"

#include "text/NumberText.h"

namespace kaldex {

namespace {

// The ordinal suffix of a degree from its last two digits; 101 to 200 are read as 1 to 100.
const char* DegreeSuffix(int degree) {
    const int lastTwo = (degree > 100 ? degree - 100 : degree) % 100;
    // The teens come before the last digit is looked at: 112 gives 12 and "TH", while 121 gives
    // 21, then 1 and "ST".
    if (lastTwo >= 11 && lastTwo <= 13) return "TH DEGREE EQUATION";
    switch (lastTwo % 10) {
        case 1:
            return "ST DEGREE EQUATION";
        case 2:
            return "ND DEGREE EQUATION";
        case 3:
            return "RD DEGREE EQUATION";
        default:
            return "TH DEGREE EQUATION";
    }
}

}  // namespace

void ClassifyPolynomial(const PolynomialStore& store, int location,
                        std::string& lastClassification) {
    const std::string& tag = store.LocationTag[location];
    const int degree = store.DegreeTable[location];
    // Tag "0" marks a true constant and goes on to the coefficient test below; an empty tag
    // matches none of these names.
    if (tag != "0" && degree == 0) {
        if (tag == "I") lastClassification = "INDETERMINATE";
        if (tag == "U") lastClassification = "UNDEFINED";
        if (tag == "Z") lastClassification = "ZERO POLYNOMIAL";
        return;
    }
    if (degree == 0) {
        lastClassification =
            store.CoefficientTable[location][0] == 0.0 ? "ZERO POLYNOMIAL" : "0TH DEGREE EQUATION";
        return;
    }
    if (degree < 0 || degree > 200) return;
    // IntegerText puts a blank before 2, which is dropped to give "2ND DEGREE EQUATION".
    lastClassification = WithoutLeadingBlank(IntegerText(degree)) + DegreeSuffix(degree);
}

}  // namespace kaldex
