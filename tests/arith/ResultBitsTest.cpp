// Every arithmetic routine and the certified root list run on a fixed set of generated cases,
// with a digest of every bit the cases leave behind (the whole store after each one, the value
// returned or the error thrown) compared with the digest this code gave when it was recorded.
// The order of each routine's multiplications and additions fixes every coefficient to the last
// bit; a change of loop, of compiler flag or of optimiser that moves a single bit fails here.
// The test build (Debug, sanitizers) and the release build both run it.
//
// Two routines hand part of their work to the C library: the power of a constant calls std::pow
// and the bound of the power screen calls std::log, whose last bit is the C library's. Their
// digests pin them for this machine's glibc; another C library may differ in those two rows and
// in no other.
//
// After an intended change of results, the failure message gives each new digest to record.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "arith/Polynomials.h"
#include "calculus/Calculus.h"
#include "calculus/RoundedValue.h"
#include "generate/RootFactors.h"
#include "roots/CertifiedRoots.h"
#include "store/RunTimeError.h"
#include "text/ShortestDecimal.h"

namespace kaldex {
namespace {

// SplitMix64: the same numbers from the same seed on every machine, which the standard
// library's distributions do not promise.
class Generator {
  public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from low to high, both included.
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool OneIn(int n) { return Between(1, n) == 1; }

    // A coefficient as users and results give them: small whole numbers, decimals that no double
    // holds exactly, and values with every bit of the mantissa in use over a range of scales.
    double Coefficient() {
        switch (Between(0, 3)) {
            case 0:
                return Between(-9, 9);
            case 1:
                return Between(-9999, 9999) / 1000.0;
            default: {
                const double mantissa = 1.0 + static_cast<double>(Next() >> 11) * 0x1p-53;
                const double scaled = std::ldexp(mantissa, Between(-12, 12));
                return OneIn(2) ? -scaled : scaled;
            }
        }
    }

  private:
    std::uint64_t state_;
};

// Fills a location with a polynomial of the given degree: some coefficients 0, the leading one
// not, unless it is to cancel like the result of a sum.
void PutPolynomial(Generator& random, PolynomialStore& store, int location, int degree,
                   bool cancelledLead = false) {
    ClearLocation(store, location);
    for (int k = 0; k <= degree; ++k) {
        store.CoefficientTable[location][k] = random.OneIn(5) ? 0.0 : random.Coefficient();
    }
    double& leading = store.CoefficientTable[location][degree];
    if (cancelledLead && degree > 0) {
        leading = 0.0;
    } else {
        while (leading == 0.0) leading = random.Coefficient();
    }
    store.DegreeTable[location] = static_cast<std::int16_t>(degree);
    store.LocationTag[location] = DegreeTag(degree);
}

// An operand of two-location routines: now and then empty or the zero polynomial.
void PutOperand(Generator& random, PolynomialStore& store, int location, int degree) {
    if (random.OneIn(12)) {
        ClearLocation(store, location);
        if (random.OneIn(2)) store.LocationTag[location] = "Z";
        return;
    }
    PutPolynomial(random, store, location, degree, random.OneIn(10));
}

// FNV-1a over the bytes of every value, each wider value fed low byte first so that the digest
// does not depend on the machine's byte order.
class Digest {
  public:
    void Bytes(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ULL;
        }
    }
    void Double(double value) { Bytes(std::bit_cast<std::uint64_t>(value), 8); }
    void Int(std::int64_t value) { Bytes(static_cast<std::uint64_t>(value), 8); }
    void Text(const std::string& text) {
        Int(static_cast<std::int64_t>(text.size()));
        for (const char c : text) Bytes(static_cast<unsigned char>(c), 1);
    }
    void Store(const PolynomialStore& store) {
        for (int location = 0; location < kLocationCount; ++location) {
            for (const double c : store.CoefficientTable[location]) Double(c);
            Int(store.DegreeTable[location]);
            Text(store.LocationTag[location]);
            Int(store.RootCountTable[location]);
            for (const RootEntry& root : store.RootTable[location]) {
                Double(root.real);
                Double(root.imaginary);
                Int(root.multiplicity);
            }
        }
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// One generated case: fills a fresh store, runs the routine and feeds what it returns into the
// digest. An error thrown on the way is fed as its number; the store is fed in any case.
using Case = std::function<void(Generator&, PolynomialStore&, Digest&)>;

std::uint64_t DigestOf(int cases, std::uint64_t seed, const Case& runCase) {
    Generator random(seed);
    Digest digest;
    for (int n = 0; n < cases; ++n) {
        PolynomialStore store;
        try {
            runCase(random, store, digest);
        } catch (const RunTimeError& error) {
            digest.Int(1000 + error.Number());
        }
        digest.Store(store);
    }
    return digest.Value();
}

void Add(Generator& random, PolynomialStore& store, Digest&) {
    PutOperand(random, store, 1, random.Between(0, 100));
    PutOperand(random, store, 2, random.Between(0, 100));
    AddPolynomials(store, 1, 2, 3);
}

void Subtract(Generator& random, PolynomialStore& store, Digest&) {
    PutOperand(random, store, 1, random.Between(0, 100));
    PutOperand(random, store, 2, random.Between(0, 100));
    SubtractPolynomials(store, 1, 2, 3);
}

void Multiply(Generator& random, PolynomialStore& store, Digest& digest) {
    const int m = random.Between(0, 60);
    PutOperand(random, store, 1, m);
    PutOperand(random, store, 2, random.Between(0, std::min(100, 105 - m)));  // at times past 100
    digest.Int(MultiplyPolynomials(store, 1, 2, 3));
}

void DivideByConstant(Generator& random, PolynomialStore& store, Digest& digest) {
    PutOperand(random, store, 1, random.Between(0, 100));
    PutPolynomial(random, store, 2, 0);
    digest.Int(DividePolynomials(store, 1, 2, 3, 4));
}

void DivideByMonicLinear(Generator& random, PolynomialStore& store, Digest& digest) {
    PutOperand(random, store, 1, random.Between(0, 100));
    PutPolynomial(random, store, 2, 1);
    store.CoefficientTable[2][1] = 1.0;
    digest.Int(DividePolynomials(store, 1, 2, 3, 4));
}

void LongDivision(Generator& random, PolynomialStore& store, Digest& digest) {
    const int m = random.Between(1, 50);
    PutOperand(random, store, 1, random.Between(std::max(0, m - 2), 100));  // at times too small
    PutPolynomial(random, store, 2, m, random.OneIn(8));
    if (store.CoefficientTable[2][m] == 1.0) store.CoefficientTable[2][m] = 2.0;
    digest.Int(DividePolynomials(store, 1, 2, 3, 4));
}

void DivideByZero(Generator& random, PolynomialStore& store, Digest& digest) {
    PutOperand(random, store, 1, random.Between(0, 100));
    const int m = random.Between(0, 3);
    PutPolynomial(random, store, 2, m);
    for (int k = 0; k <= m; ++k) store.CoefficientTable[2][k] = 0.0;
    if (random.OneIn(2)) ClearLocation(store, 2);
    digest.Int(DividePolynomials(store, 1, 2, 3, 4));
}

void WholePower(Generator& random, PolynomialStore& store, Digest&) {
    const int degree = random.Between(1, 6);
    PutPolynomial(random, store, 1, degree);
    // Coefficients near 1, so that most powers stay in range.
    for (int k = 0; k <= degree; ++k) store.CoefficientTable[1][k] /= 16.0;
    store.CoefficientTable[1][random.Between(0, degree)] = 1.0;
    RaisePolynomialToPower(store, 1, 2, 3, random.Between(0, 100 / degree));
}

void PowerOfConstant(Generator& random, PolynomialStore& store, Digest&) {
    PutOperand(random, store, 1, 0);
    const double power = random.OneIn(3) ? random.Between(-40, 40)
                                         : static_cast<double>(random.Between(-4000, 4000)) / 256;
    RaisePolynomialToPower(store, 1, 2, 3, power);
}

void Bound(Generator& random, PolynomialStore& store, Digest& digest) {
    PutOperand(random, store, 1, random.OneIn(4) ? random.Between(1, 100) : 0);
    digest.Double(PowerBound(store, 1));
}

void Substitute(Generator& random, PolynomialStore& store, Digest& digest) {
    const int n = random.Between(1, 12);
    PutPolynomial(random, store, 1, n);
    PutPolynomial(random, store, 2, random.Between(1, std::min(100, 110 / n)));
    // g near 1 in size, so that its powers stay in range.
    for (int k = 0; k <= store.DegreeTable[2]; ++k) store.CoefficientTable[2][k] /= 64.0;
    digest.Int(SubstitutePolynomial(store, 1, 2, 3, 4));
}

void Evaluate(Generator& random, PolynomialStore& store, Digest& digest) {
    PutOperand(random, store, 1, random.Between(0, 100));
    for (int n = 0; n < 4; ++n) {
        const double x = random.OneIn(4) ? random.Between(-3, 3) : random.Coefficient() / 4096;
        digest.Double(x);
        digest.Double(EvaluatePolynomial(store, 1, x));
    }
}

// What the evaluation screen and the command line print: the exact value rounded once, whether
// the double-double bound or exact arithmetic decides it.
void EvaluateRoundedOnce(Generator& random, PolynomialStore& store, Digest& digest) {
    PutOperand(random, store, 1, random.Between(0, 100));
    const LocationEvaluation f = PrepareLocation(store, 1);
    for (int n = 0; n < 4; ++n) {
        const double x = random.OneIn(4) ? random.Between(-3, 3) : random.Coefficient() / 4096;
        digest.Double(x);
        try {
            digest.Double(ValueRoundedOnceAt(f, ExactDecimal(x)));
        } catch (const RunTimeError&) {
            digest.Int(-1);  // beyond the range of a double
        }
    }
}

void Derivative(Generator& random, PolynomialStore& store, Digest&) {
    PutOperand(random, store, 1, random.Between(0, 100));
    DifferentiatePolynomial(store, 1, 2);
}

void Integral(Generator& random, PolynomialStore& store, Digest& digest) {
    PutOperand(random, store, 1, random.Between(0, 100));
    digest.Int(IntegratePolynomial(store, 1, 2));
}

// Roots as typed in the grid: real, zero and complex, repeated rows, multiplicities up to 4.
void RootBuilding(Generator& random, PolynomialStore& store, Digest& digest) {
    std::vector<RootEntry> rows;
    int degree = 0;
    for (int row = random.Between(1, 12); row > 0; --row) {
        RootEntry root{};
        if (!rows.empty() && random.OneIn(6)) {
            root = rows[random.Between(0, static_cast<int>(rows.size()) - 1)];
        } else if (!random.OneIn(8)) {
            root.real = random.Coefficient() / 8;
            if (random.OneIn(2)) root.imaginary = random.Coefficient() / 8;
        }
        root.multiplicity = static_cast<std::int16_t>(random.Between(0, 4));
        degree += root.multiplicity * (root.imaginary != 0.0 ? 2 : 1);
        if (degree > 100) break;
        rows.push_back(root);
    }
    PutPolynomial(random, store, 5, random.Between(0, 10));
    const RootPlan plan = PlanRootFactors(MergeEqualRows(rows));
    digest.Int(plan.degree);
    BuildPolynomialFromRoots(store, 5, plan);
}

// The certified list of a random polynomial, or of one built from roots with multiplicities:
// every digit shown, the nearest doubles and the flags, so that a faster way to the same proof
// cannot change a bit of what the lists show or store.
void CertifiedList(Generator& random, PolynomialStore& store, Digest& digest) {
    int location = 1;
    if (random.OneIn(3)) {
        RootBuilding(random, store, digest);
        location = 5;
    } else {
        PutPolynomial(random, store, 1, random.Between(1, 30));
    }
    const std::span<const double> c(store.CoefficientTable[location].data(),
                                    static_cast<std::size_t>(store.DegreeTable[location]) + 1);
    const CertifiedRootList list = FindCertifiedRoots(c);
    digest.Int(list.degree);
    digest.Int(list.certified);
    for (const CertifiedRoot& root : list.roots) {
        digest.Text(CertifiedRootText(root));
        digest.Double(root.realValue);
        digest.Double(root.imaginaryValue);
        digest.Int(root.fitsDouble + 2 * root.realFitsDouble + 4 * root.certified +
                   8 * root.likelyReal);
        digest.Int(root.multiplicity);
    }
}

// Operands so large that most of these overflow part way: where each routine stops, and what it
// leaves in the store, is pinned as well.
void Overflow(Generator& random, PolynomialStore& store, Digest& digest) {
    PutPolynomial(random, store, 1, random.Between(1, 10));
    PutPolynomial(random, store, 2, random.Between(1, 10));
    for (const int location : {1, 2}) {
        for (int k = 0; k <= store.DegreeTable[location]; ++k) {
            store.CoefficientTable[location][k] *= std::ldexp(1.0, random.Between(100, 700));
        }
    }
    switch (random.Between(0, 6)) {
        case 0:
            digest.Int(MultiplyPolynomials(store, 1, 2, 3));
            break;
        case 1:
            store.CoefficientTable[2][store.DegreeTable[2]] = 0x1p-900;
            digest.Int(DividePolynomials(store, 1, 2, 3, 4));
            break;
        case 2:
            RaisePolynomialToPower(store, 1, 2, 3, random.Between(2, 10));
            break;
        case 3:
            digest.Int(SubstitutePolynomial(store, 1, 2, 3, 4));
            break;
        case 4:
            digest.Double(EvaluatePolynomial(store, 1, std::ldexp(1.0, random.Between(0, 300))));
            break;
        case 5:
            AddPolynomials(store, 1, 2, 3);
            SubtractPolynomials(store, 3, 2, 4);
            break;
        default:
            DifferentiatePolynomial(store, 1, 3);
            digest.Int(IntegratePolynomial(store, 1, 4));
            break;
    }
}

// Overflows where only one step of a routine leaves the range: a constant's power, one factor
// of a substitution, a synthetic division, a derivative, a quotient by a tiny constant, and a
// polynomial built from large roots (which must come back as it was).
void OverflowAtTheEdge(Generator& random, PolynomialStore& store, Digest& digest) {
    const int degree = random.Between(1, 10);
    PutPolynomial(random, store, 1, degree);
    PutPolynomial(random, store, 2, random.Between(1, 10));
    const double huge = std::ldexp(1.0, random.Between(900, 1020));
    switch (random.Between(0, 5)) {
        case 0:
            PutPolynomial(random, store, 1, 0);
            store.CoefficientTable[1][0] = std::ldexp(1.5, random.Between(100, 600));
            RaisePolynomialToPower(store, 1, 2, 3, random.Between(1, 12));
            break;
        case 1:
            store.CoefficientTable[1][random.Between(0, degree)] = huge;
            digest.Int(SubstitutePolynomial(store, 1, 2, 3, 4));
            break;
        case 2:
            PutPolynomial(random, store, 1, random.Between(1, 100));
            store.CoefficientTable[2][1] = 1.0;
            store.CoefficientTable[2][0] = std::ldexp(1.0, random.Between(5, 40));
            digest.Int(DividePolynomials(store, 1, 2, 3, 4));
            break;
        case 3:
            store.CoefficientTable[1][random.Between(1, degree)] = huge;
            DifferentiatePolynomial(store, 1, 3);
            break;
        case 4:
            PutPolynomial(random, store, 2, 0);
            store.CoefficientTable[2][0] = std::ldexp(1.0, -random.Between(1, 200));
            store.CoefficientTable[1][random.Between(0, degree)] = huge;
            digest.Int(DividePolynomials(store, 1, 2, 3, 4));
            break;
        default: {
            std::vector<RootEntry> rows = {
                {std::ldexp(1.0, random.Between(10, 120)), 0.0,
                 static_cast<std::int16_t>(random.Between(1, 10))},
                {random.Coefficient(), std::ldexp(1.0, random.Between(10, 120)),
                 static_cast<std::int16_t>(random.Between(1, 10))}};
            BuildPolynomialFromRoots(store, 5, PlanRootFactors(MergeEqualRows(rows)));
            break;
        }
    }
}

struct Routine {
    const char* name;
    int cases;
    Case runCase;
    std::uint64_t recorded;
};

TEST(ResultBits, EveryRoutineGivesTheRecordedBits) {
    const std::vector<Routine> routines = {
        {"add", 60, Add, 0xEFC873AFC2528E1FULL},
        {"subtract", 60, Subtract, 0x089F982AF614D83CULL},
        {"multiply", 60, Multiply, 0x312167BDD1A65C03ULL},
        {"divide by a constant", 30, DivideByConstant, 0x384904E50182A726ULL},
        {"divide by x + b", 30, DivideByMonicLinear, 0xC66E093D132820C8ULL},
        {"long division", 60, LongDivision, 0xC822AE00AA9EBC44ULL},
        {"divide by zero", 12, DivideByZero, 0x86F092DE66E8FD08ULL},
        {"whole power", 40, WholePower, 0xB4BA18357693D5C9ULL},
        {"power of a constant (std::pow)", 40, PowerOfConstant, 0x5F84A8C558F2A767ULL},
        {"power bound (std::log)", 40, Bound, 0x4D6F52039B3567D5ULL},
        {"substitution", 40, Substitute, 0xD4DD96D5F44BA5E9ULL},
        {"evaluation", 40, Evaluate, 0xD92F07AC7EB892F7ULL},
        {"derivative", 30, Derivative, 0x3ACE7FC1AD6784D1ULL},
        {"integral", 30, Integral, 0x4A467E7A9BF1E446ULL},
        {"building from roots", 40, RootBuilding, 0xD709A1F0558FFCD1ULL},
        {"overflow part way", 60, Overflow, 0x76102EA1ACC59980ULL},
        {"overflow at the edge", 60, OverflowAtTheEdge, 0xDCCFAB95D1170F88ULL},
        {"certified roots", 150, CertifiedList, 0x2AA65AF5E9E0DD19ULL},
        {"evaluation rounded once", 40, EvaluateRoundedOnce, 0xEC3B7456FEE5F7FEULL},
    };
    std::uint64_t seed = 1;
    for (const Routine& routine : routines) {
        const std::uint64_t digest = DigestOf(routine.cases, seed++, routine.runCase);
        char hex[19];
        std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(digest));
        EXPECT_EQ(digest, routine.recorded) << routine.name << ": " << hex << "ULL";
    }
}

}  // namespace
}  // namespace kaldex
