/*
 * Turns typed roots into a polynomial in three stages: MergeEqualRows joins repeated rows,
 * PlanRootFactors sorts them into real factors and conjugate pairs, and BuildPolynomialFromRoots
 * multiplies the factors together in the store. The first two work on plain lists, so the caller
 * can check the plan's degree before the store is touched. The last one uses the work locations as
 * scratch space and puts the target location back if the arithmetic overflows.
 */
#include "generate/RootFactors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "arith/Polynomials.h"
#include "store/LocationCopy.h"
#include "store/RunTimeError.h"

namespace kaldex {

namespace {

// kFactor holds the factor to multiply by, kWork is scratch for taking powers, and kProduct
// receives first the power and then the product.
constexpr int kFactor = kWork11;
constexpr int kWork = kWork12;
constexpr int kProduct = kWork13;

// Location 11 becomes the polynomial of one factor before its power is taken.
void SetFactor(PolynomialStore& store, const RootEntry& factor) {
    const double a = factor.real;
    const double b = factor.imaginary;
    if (b != 0.0) {
        // The pair a + bi and a - bi multiplies out to x^2 - 2ax + (a^2 + b^2); the root 1 + 5i
        // gives x^2 - 2x + 26.
        StoreCoefficient(store, kFactor, 2, 1.0);
        StoreCoefficient(store, kFactor, 1, a * -2.0);
        StoreCoefficient(store, kFactor, 0, a * a + b * b);
        store.DegreeTable[kFactor] = 2;
    } else {
        // A real root a gives x - a, so the root -4 becomes x + 4.
        StoreCoefficient(store, kFactor, 1, 1.0);
        StoreCoefficient(store, kFactor, 0, -a);
        store.DegreeTable[kFactor] = 1;
    }
    store.LocationTag[kFactor] = DegreeTag(store.DegreeTable[kFactor]);
}

void MultiplyInFactor(PolynomialStore& store, int location, const RootEntry& factor) {
    ClearLocation(store, kFactor);
    ClearLocation(store, kProduct);
    if (factor.real == 0.0 && factor.imaginary == 0.0) {
        // The root 0: x^M directly, no power to take.
        store.CoefficientTable[kFactor][factor.multiplicity] = 1.0;
        store.DegreeTable[kFactor] = factor.multiplicity;
        store.LocationTag[kFactor] = DegreeTag(factor.multiplicity);
    } else {
        SetFactor(store, factor);
        RaisePolynomialToPower(store, kFactor, kWork, kProduct, factor.multiplicity);
        // The power moves out of kProduct because the multiplication below needs that location for
        // its result.
        CopyLocation(store, kProduct, kFactor);
    }
    MultiplyPolynomials(store, location, kFactor, kProduct);
    // The location holds the product of the factors so far and is the input of the next call.
    CopyLocation(store, kProduct, location);
}

}  // namespace

std::vector<RootEntry> MergeEqualRows(std::span<RootEntry> rows) {
    std::vector<RootEntry> merged;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool joined = false;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // Rows of multiplicity 0 never match. That covers the rows emptied below, so a row
            // already added to an earlier one is not counted again.
            const bool counts = rows[i].multiplicity != 0 && rows[j].multiplicity != 0 &&
                                rows[i].real == rows[j].real &&
                                rows[i].imaginary == rows[j].imaginary;
            if (!counts) continue;
            if (!joined) {
                // The rows (-4, 0, 2) and (-4, 0, 3) become (-4, 0, 5), at the place of the first
                // of them.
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
    // The passes for zero and real roots must run before the complex one: a partner emptied there
    // reads as (0, 0, 0) and would be taken for a root 0.
    for (const RootEntry& root : merged) {
        if (root.real == 0.0 && root.imaginary == 0.0) takeReal(root);
    }
    for (const RootEntry& root : merged) {
        if (root.real != 0.0 && root.imaginary == 0.0) takeReal(root);
    }
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const RootEntry& root = merged[i];
        // Skips the real roots already taken and also the partners emptied by an earlier round.
        if (root.imaginary == 0.0) continue;
        std::int16_t multiplicity = root.multiplicity;
        for (std::size_t j = i + 1; j < merged.size(); ++j) {
            RootEntry& partner = merged[j];
            if (partner.real == root.real && partner.imaginary == -root.imaginary) {
                // The larger multiplicity holds for both: -10 + 2i with M = 1 and -10 - 2i with M
                // = 3 give one pair with M = 3, adding 6 to the degree.
                multiplicity = std::max(multiplicity, partner.multiplicity);
                partner = RootEntry{};
            }
        }
        // The pair comes out the same whichever of its two roots was typed first.
        const double b = std::fabs(root.imaginary);
        plan.factors.push_back(RootEntry{root.real, b, multiplicity});
        plan.rootList.push_back(RootEntry{root.real, b, multiplicity});
        plan.rootList.push_back(RootEntry{root.real, -b, multiplicity});
        plan.degree += 2 * multiplicity;
    }
    return plan;
}

void BuildPolynomialFromRoots(PolynomialStore& store, int location, const RootPlan& plan) {
    // The copy must be taken before the clearing below, since it is what an overflow restores.
    const LocationCopy saved = CopyOfLocation(store, location);
    try {
        ClearRoots(store, location);
        ClearLocation(store, location);
        if (plan.degree == 0) {
            store.LocationTag[location] = "Z";
            return;
        }
        store.RootCountTable[location] = static_cast<std::int16_t>(plan.rootList.size());
        for (std::size_t k = 0; k < plan.rootList.size(); ++k) {
            // Entries of the root table are filled from index 1, while the plan's list counts from
            // 0.
            store.RootTable[location][k + 1] = plan.rootList[k];
        }
        // The product starts as the constant 1, so the first factor multiplies in unchanged.
        store.CoefficientTable[location][0] = 1.0;
        store.LocationTag[location] = "0";
        for (const RootEntry& factor : plan.factors) MultiplyInFactor(store, location, factor);
        store.LocationTag[location] = DegreeTag(store.DegreeTable[location]);
        NoteRootListOwner(store, location);
    } catch (const RunTimeError&) {
        // An overflow ends the program; what it rescues must be the polynomial as it was.
        RestoreLocation(store, saved);
        throw;
    }
}

}  // namespace kaldex
