#include "generate/RootFactors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaldex {

// Found by the test framework through the type's namespace; internal to this file.
static void PrintTo(const RootEntry& e, std::ostream* out) {
    *out << "(" << e.real << ", " << e.imaginary << ", " << e.multiplicity << ")";
}

namespace {

struct RootCase {
    std::string name;
    std::vector<RootEntry> rows;
    std::vector<RootEntry> rootList;
    std::vector<RootEntry> factors;
    int degree;
};

TEST(PlanRootFactors, RowsGiveRootListFactorsAndDegree) {
    const std::vector<RootCase> cases = {
        {"worked example of degree 18",
         {{-4, 0, 2}, {1, 5, 5}, {-10, 2, 1}, {-10, -2, 3}},
         {{-4, 0, 2}, {1, 5, 5}, {1, -5, 5}, {-10, 2, 3}, {-10, -2, 3}},
         {{-4, 0, 2}, {1, 5, 5}, {-10, 2, 3}},
         18},
        {"Esc at once leaves the root 0 once", {{0, 0, 1}}, {{0, 0, 1}}, {{0, 0, 1}}, 1},
        {"every multiplicity 0", {{1, 0, 0}, {2, 3, 0}, {0, 0, 0}}, {}, {}, 0},
        {"two equal rows join", {{2, 0, 1}, {2, 0, 3}}, {{2, 0, 4}}, {{2, 0, 4}}, 4},
        {"three equal rows join", {{2, 0, 1}, {2, 0, 2}, {2, 0, 3}}, {{2, 0, 6}}, {{2, 0, 6}}, 6},
        {"a row of multiplicity 0 joins nothing",
         {{2, 0, 0}, {2, 0, 1}, {5, 0, 0}, {2, 0, 1}},
         {{2, 0, 2}},
         {{2, 0, 2}},
         2},
        {"typed pair takes the larger multiplicity",
         {{1, 2, 2}, {1, -2, 5}},
         {{1, 2, 5}, {1, -2, 5}},
         {{1, 2, 5}},
         10},
        {"unpaired root gets its conjugate, positive part first",
         {{1, -2, 1}},
         {{1, 2, 1}, {1, -2, 1}},
         {{1, 2, 1}},
         2},
        {"a dropped row is no partner",
         {{1, 2, 0}, {1, -2, 3}},
         {{1, 2, 3}, {1, -2, 3}},
         {{1, 2, 3}},
         6},
        {"near conjugates do not pair",
         {{-1, 1.414213562373095, 1}, {-1, -1.414213562373, 1}},
         {{-1, 1.414213562373095, 1},
          {-1, -1.414213562373095, 1},
          {-1, 1.414213562373, 1},
          {-1, -1.414213562373, 1}},
         {{-1, 1.414213562373095, 1}, {-1, 1.414213562373, 1}},
         4},
        {"zero roots first, then real roots, then pairs",
         {{1, 1, 1}, {3, 0, 2}, {0, 0, 2}, {-7, 0, 1}, {0, 0, 1}},
         {{0, 0, 3}, {3, 0, 2}, {-7, 0, 1}, {1, 1, 1}, {1, -1, 1}},
         {{0, 0, 3}, {3, 0, 2}, {-7, 0, 1}, {1, 1, 1}},
         8},
        {"a purely imaginary root is a pair", {{0, 3, 2}}, {{0, 3, 2}, {0, -3, 2}}, {{0, 3, 2}}, 4},
        {"degree beyond the store's limit is counted, not cut",
         {{1, 0, 50}, {2, 0, 50}, {3, 0, 1}},
         {{1, 0, 50}, {2, 0, 50}, {3, 0, 1}},
         {{1, 0, 50}, {2, 0, 50}, {3, 0, 1}},
         101},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RootEntry> rows = c.rows;
        const RootPlan plan = PlanRootFactors(MergeEqualRows(rows));
        EXPECT_EQ(plan.rootList, c.rootList);
        EXPECT_EQ(plan.factors, c.factors);
        EXPECT_EQ(plan.degree, c.degree);
    }
}

}  // namespace
}  // namespace kaldex
