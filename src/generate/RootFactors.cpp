#include "generate/RootFactors.h"

#include <algorithm>
#include <cmath>

namespace kaldex {

std::vector<RootEntry> MergeEqualRows(std::span<RootEntry> rows) {
    std::vector<RootEntry> merged;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool joined = false;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const bool counts = rows[i].multiplicity != 0 && rows[j].multiplicity != 0 &&
                                rows[i].real == rows[j].real &&
                                rows[i].imaginary == rows[j].imaginary;
            if (!counts) continue;
            if (!joined) {
                merged.push_back(RootEntry{
                    rows[i].real, rows[i].imaginary,
                    static_cast<std::int16_t>(rows[i].multiplicity + rows[j].multiplicity)});
                joined = true;
            } else {
                merged.back().multiplicity =
                    static_cast<std::int16_t>(merged.back().multiplicity + rows[j].multiplicity);
            }
            rows[j] = RootEntry{};
        }
        if (!joined && rows[i].multiplicity != 0) merged.push_back(rows[i]);
    }
    return merged;
}

RootPlan PlanRootFactors(std::vector<RootEntry> merged) {
    RootPlan plan;
    auto takeReal = [&plan](const RootEntry& root) {
        plan.factors.push_back(root);
        plan.rootList.push_back(root);
        plan.degree += root.multiplicity;
    };
    for (const RootEntry& root : merged) {
        if (root.real == 0.0 && root.imaginary == 0.0) takeReal(root);
    }
    for (const RootEntry& root : merged) {
        if (root.real != 0.0 && root.imaginary == 0.0) takeReal(root);
    }
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const RootEntry& root = merged[i];
        if (root.imaginary == 0.0) continue;
        std::int16_t multiplicity = root.multiplicity;
        for (std::size_t j = i + 1; j < merged.size(); ++j) {
            RootEntry& partner = merged[j];
            if (partner.real == root.real && partner.imaginary == -root.imaginary) {
                multiplicity = std::max(multiplicity, partner.multiplicity);
                partner = RootEntry{};
            }
        }
        const double b = std::fabs(root.imaginary);
        plan.factors.push_back(RootEntry{root.real, b, multiplicity});
        plan.rootList.push_back(RootEntry{root.real, b, multiplicity});
        plan.rootList.push_back(RootEntry{root.real, -b, multiplicity});
        plan.degree += 2 * multiplicity;
    }
    return plan;
}

}  // namespace kaldex
