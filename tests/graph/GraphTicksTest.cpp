/*
 * Checks the axis ticks of a graph at two levels: the text of one decimal number, and the whole
 * set of ticks chosen for a range. Both tests run a table of cases through one function, TickText
 * or RoundTicks, and compare the results with literal strings. The second also holds the tick
 * values against the range, since a label alone does not show on which side of an end its double
 * falls.
 */
#include "graph/GraphTicks.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace kaldex {
namespace {

TEST(GraphTicks, TextIsPlainWhereItFitsElseWithAnExponent) {
    const struct {
        // The number is digits times 10^exponent and need not be reduced: 30 with -1 is 3, and -25
        // with -3 is -.025.
        long long digits;
        int exponent;
        const char* text;
    } cases[] = {
        {0, 0, "0"},
        {5, -1, ".5"},
        {-25, -3, "-.025"},
        {30, -1, "3"},
        {12, 0, "12"},
        {12345678, 0, "12345678"},
        {123456789, 0, "1.23456789D+08"},  // too long either way: the caller counts from a base
        {1, -10, "1D-10"},
        {15, 19, "1.5D+20"},
        {-18, 307, "-1.8D+308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TickText(c.digits, c.exponent), c.text) << c.digits << "e" << c.exponent;
}

TEST(GraphTicks, RoundStepsAndTheirLabels) {
    const struct {
        const char* name;
        GraphRange range;
        // The length of the axis in columns or rows; spacing is the least distance between ticks
        // in the same unit. From -10 to 10 on 80 columns, a step of 2 gives 8 columns, under 10,
        // so the step is 5.
        int cells;
        int spacing;
        std::vector<std::string> labels;
        // What to add to each label to get its value, empty where the labels are the values
        // themselves: 123456.789 and .0001 stand for 123456.7891.
        std::string base;
    } cases[] = {
        {"symmetric", {-10, 10}, 80, 10, {"-10", "-5", "0", "5", "10"}, ""},
        {"a step of 1 where .5 would stand 8 columns apart",
         {-2.4, 2.4},
         80,
         10,
         {"-2", "-1", "0", "1", "2"},
         ""},
        {"rows, 4 apart", {-1.1, 3.5}, 21, 4, {"-1", "0", "1", "2", "3"}, ""},
        {"tiny around 0", {-1e-12, 1e-12}, 80, 10, {"-1D-12", "-5D-13", "0", "5D-13", "1D-12"}, ""},
        {"huge", {0, 1e18}, 80, 10, {"0", "2D+17", "4D+17", "6D+17", "8D+17", "1D+18"}, ""},
        {"narrow far from 0: from a base",
         {1000, 1000.0001},
         80,
         10,
         {"0", ".00002", ".00004", ".00006", ".00008", ".0001"},
         "1000"},
        {"of the bases giving labels as short, the roundest",
         {1e18, 1e18 + 1e6},
         80,
         10,
         {"0", "200000", "400000", "600000", "800000", "1000000"},
         "1D+18"},
        {"the base that gives the shortest labels",
         {123456.7891, 123456.7895},
         80,
         10,
         {".0001", ".0002", ".0003", ".0004", ".0005"},
         "123456.789"},
        {"the widest range", {-DBL_MAX, DBL_MAX}, 21, 4, {"-1D+308", "0", "1D+308"}, ""},
        {"wider than any step a double holds: only 0", {-DBL_MAX, DBL_MAX}, 5, 4, {"0"}, ""},
        {"narrower than 15 digits tell apart", {1, 1 + 1e-15}, 80, 10, {}, ""},
        // .07 / .01 comes out just above 7: the first tick is found one step lower.
        {"an end whose quotient rounds above a whole number",
         {0.07, 0.17},
         80,
         6,
         {".07", ".08", ".09", ".1", ".11", ".12", ".13", ".14", ".15", ".16", ".17"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisTicks ticks = RoundTicks(c.range, c.cells, c.spacing);
        std::vector<std::string> labels;
        for (const Tick& t : ticks.ticks) {
            labels.push_back(t.label);
            // Ticks may lie on the ends themselves, as -10 and 10 do, so both bounds are
            // inclusive.
            EXPECT_GE(t.value, c.range.low);
            EXPECT_LE(t.value, c.range.high);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(ticks.base, c.base);
    }
}

}  // namespace
}  // namespace kaldex
