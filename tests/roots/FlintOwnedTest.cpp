#include "roots/FlintOwned.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "roots/CertifiedRoots.h"
#include "support/FailingAllocation.h"

namespace kaldex {
namespace {

// 2^200 + 1: held in memory of its own, so that an owner that loses it leaks.
void SetLarge(fmpz_t value) {
    fmpz_one(value);
    fmpz_mul_2exp(value, value, 200);
    fmpz_add_ui(value, value, 1);
}

const std::string kLarge = "1606938044258990275541962092341162602522202993782792835301377";

TEST(FlintOwned, MoveResetAndAnExceptionBeforeTheEnd) {
    struct Case {
        const char* name;
        std::function<void(Integer& a, Integer& b)> act;
        std::string a, b;  // what each holds afterwards
    };
    const std::vector<Case> cases = {
        {"move construction takes the value and leaves zero",
         [](Integer& a, Integer& b) {
             SetLarge(a);
             Integer moved(std::move(a));
             fmpz_set(b, moved);
         },
         "0", kLarge},
        {"move assignment frees the old value",
         [](Integer& a, Integer& b) {
             SetLarge(a);
             SetLarge(b);
             fmpz_add_ui(b, b, 1);
             b = std::move(a);
         },
         "0", kLarge},
        {"reset gives zero", [](Integer& a, Integer&) { SetLarge(a), a.reset(); }, "0", "0"},
        {"an exception between creation and end frees the value",
         [](Integer&, Integer& b) {
             try {
                 Integer inner;
                 SetLarge(inner);
                 fmpz_set(b, inner);
                 throw std::runtime_error("on the way");
             } catch (const std::runtime_error&) {
             }
         },
         "0", kLarge},
    };
    for (const Case& c : cases) {
        Integer a, b;
        c.act(a, b);
        EXPECT_EQ(DecimalText(a), c.a) << c.name;
        EXPECT_EQ(DecimalText(b), c.b) << c.name;
    }
}

TEST(FlintOwned, VectorsAndPolynomialsMove) {
    ComplexBallVector balls(3);
    acb_set_si(balls[2], 7);
    ComplexBallVector moved(std::move(balls));
    EXPECT_EQ(balls.size(), 0);
    ASSERT_EQ(moved.size(), 3);
    EXPECT_TRUE(acb_equal_si(moved[2], 7));

    // A growing vector moves its polynomials to new memory.
    std::vector<IntegerPolynomial> polynomials;
    for (slong k = 0; k < 20; ++k) {
        polynomials.emplace_back();
        fmpz_poly_set_coeff_si(polynomials.back(), k, k + 1);
    }
    for (slong k = 0; k < 20; ++k) EXPECT_EQ(fmpz_poly_get_coeff_si(polynomials[k], k), k + 1);
}

TEST(FlintOwned, AFaultyDecimalIsARunTimeError) {
    Integer value;
    EXPECT_THROW(SetFromDecimal(value, "12x4"), std::runtime_error);
    SetFromDecimal(value, "-" + kLarge);
    EXPECT_EQ(DecimalText(value), "-" + kLarge);
}

// Lack of memory at any allocation in the middle of the root finder: the error reaches the
// caller, and everything the finder held is freed on the way (the sanitizer build checks).
TEST(FlintOwned, TheRootFinderFreesWhatItHoldsWhenAnAllocationFails) {
    // (x^2 - 2)(x - 2)^3 (x^2 + 1)(3x - 1): a rational root, a multiple one, real and complex
    // pairs.
    const std::vector<double> c = {-16, 72, -92, 74, -40, -17, 39, -19, 3};
    const CertifiedRootList expected = FindCertifiedRoots(c);
    long failures = 0;
    for (long allowed = 0;; ++allowed) {
        try {
            test::FailingAllocation failing(allowed);
            const CertifiedRootList list = FindCertifiedRoots(c);
            EXPECT_EQ(list.roots.size(), expected.roots.size());
            break;
        } catch (const std::bad_alloc&) {
            ++failures;
        }
    }
    EXPECT_GT(failures, 10);
}

}  // namespace
}  // namespace kaldex
