#pragma once
// One owner for every FLINT and Arb value the root finder uses, so that no value is ever
// initialised or cleared by hand and an exception thrown while one is alive frees it. An owner
// holds an initialised value from its creation to its end; a move hands the value over and
// leaves the source holding a fresh zero value, and reset gives the owner a fresh zero value.
// Owners convert to the pointer FLINT's functions take, so a call reads as it does in C.

#include <acb_poly.h>
#include <flint/fmpq.h>
#include <flint/fmpz_factor.h>
#include <flint/fmpz_poly_factor.h>

#include <memory>
#include <string>
#include <utility>

namespace kaldex {

template <typename T, void (*Init)(T*), void (*Clear)(T*)>
class Owned {
  public:
    Owned() { Init(value_); }
    ~Owned() { Clear(value_); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // FLINT's values are plain structs that hold their memory through pointers, never pointers
    // into themselves, so swapping the structs hands the memory over.
    Owned(Owned&& other) noexcept : Owned() { std::swap(value_[0], other.value_[0]); }
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            reset();
            std::swap(value_[0], other.value_[0]);
        }
        return *this;
    }
    void reset() {
        Clear(value_);
        Init(value_);
    }
    T* get() { return value_; }
    const T* get() const { return value_; }
    T* operator->() { return value_; }
    const T* operator->() const { return value_; }
    operator T*() { return value_; }
    operator const T*() const { return value_; }

  private:
    T value_[1];
};

using Integer = Owned<fmpz, fmpz_init, fmpz_clear>;
using Rational = Owned<fmpq, fmpq_init, fmpq_clear>;
using IntegerFactors = Owned<fmpz_factor_struct, fmpz_factor_init, fmpz_factor_clear>;
using IntegerPolynomial = Owned<fmpz_poly_struct, fmpz_poly_init, fmpz_poly_clear>;
using PolynomialFactors =
    Owned<fmpz_poly_factor_struct, fmpz_poly_factor_init, fmpz_poly_factor_clear>;
using Float = Owned<arf_struct, arf_init, arf_clear>;
using MagnitudeBound = Owned<mag_struct, mag_init, mag_clear>;
using Ball = Owned<arb_struct, arb_init, arb_clear>;
using ComplexBall = Owned<acb_struct, acb_init, acb_clear>;
using BallPolynomial = Owned<acb_poly_struct, acb_poly_init, acb_poly_clear>;
using RealBallPolynomial = Owned<arb_poly_struct, arb_poly_init, arb_poly_clear>;

// A FLINT vector of a fixed length, each entry initialised.
template <typename T, T* (*Init)(slong), void (*Clear)(T*, slong)>
class OwnedVector {
  public:
    explicit OwnedVector(slong length) : length_(length), entries_(Init(length)) {}
    ~OwnedVector() {
        if (entries_ != nullptr) Clear(entries_, length_);
    }
    OwnedVector(const OwnedVector&) = delete;
    OwnedVector& operator=(const OwnedVector&) = delete;
    OwnedVector(OwnedVector&& other) noexcept
        : length_(std::exchange(other.length_, 0)),
          entries_(std::exchange(other.entries_, nullptr)) {}
    OwnedVector& operator=(OwnedVector&& other) noexcept {
        if (this != &other) {
            if (entries_ != nullptr) Clear(entries_, length_);
            length_ = std::exchange(other.length_, 0);
            entries_ = std::exchange(other.entries_, nullptr);
        }
        return *this;
    }
    slong size() const { return length_; }
    T* get() { return entries_; }
    const T* get() const { return entries_; }
    T* operator[](slong i) { return entries_ + i; }
    const T* operator[](slong i) const { return entries_ + i; }

  private:
    slong length_;
    T* entries_;
};

using ComplexBallVector = OwnedVector<acb_struct, _acb_vec_init, _acb_vec_clear>;

// A string FLINT allocated (fmpz_get_str), freed by FLINT.
struct FlintFree {
    void operator()(char* text) const { flint_free(text); }
};
using FlintString = std::unique_ptr<char, FlintFree>;

// The decimal digits of an integer, with a leading "-" when it is negative.
std::string DecimalText(const fmpz_t value);

// The integer a decimal text shows; a text that is not one is a fault of the caller and ends as
// a run-time error rather than as a wrong number.
void SetFromDecimal(fmpz_t value, const std::string& digits);

}  // namespace kaldex
