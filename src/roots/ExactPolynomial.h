#pragma once
// The polynomial a user means by a stored one: each coefficient is read as the exact decimal
// number its 16-digit number text shows (0.1 is one tenth, not the double nearest it), and all
// of them are scaled by one power of ten to integers, so that exact integer arithmetic (FLINT)
// can factor it and ball arithmetic (Arb) can isolate its roots.

#include <flint/fmpz_poly.h>

#include <cstdint>
#include <span>

namespace kaldex {

// Owns one FLINT integer polynomial.
class IntegerPolynomial {
  public:
    IntegerPolynomial() { fmpz_poly_init(poly_); }
    ~IntegerPolynomial() { fmpz_poly_clear(poly_); }
    IntegerPolynomial(const IntegerPolynomial& other) {
        fmpz_poly_init(poly_);
        fmpz_poly_set(poly_, other.poly_);
    }
    IntegerPolynomial& operator=(const IntegerPolynomial& other) {
        fmpz_poly_set(poly_, other.poly_);
        return *this;
    }
    fmpz_poly_struct* get() { return poly_; }
    const fmpz_poly_struct* get() const { return poly_; }
    int Degree() const { return static_cast<int>(fmpz_poly_degree(poly_)); }

  private:
    fmpz_poly_t poly_;
};

// The highest power whose coefficient is not 0.0 (the division's view of a degree); -1 when
// every coefficient is 0.0.
int RealDegree(std::span<const double> coefficients);

// value = mantissa * 10^exponent: the exact decimal number the number text of a double shows.
struct ScaledDecimal {
    std::int64_t mantissa = 0;
    long exponent = 0;
};
ScaledDecimal DecimalOf(double value);

struct ExactPolynomial {
    int degree = -1;    // the real degree of the stored polynomial
    int zeroRoots = 0;  // the power k of the factor x^k taken out
    // Primitive (the common factor of the integers divided out, the sign of the stored leading
    // coefficient kept) and with a constant term that is not 0; zero when degree is -1.
    IntegerPolynomial polynomial;
};

// Coefficients from power 0 upwards, as many as the nominal degree plus one.
ExactPolynomial ExactPolynomialOf(std::span<const double> coefficients);

}  // namespace kaldex
