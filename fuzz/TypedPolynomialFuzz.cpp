// Any line goes through the typed-polynomial reader without harm; a refusal points inside the
// line or just past it, and a polynomial read has finite coefficients, each the nearest double of
// its exact value, that come back, to 16 significant digits, from its export line; read with a
// lower degree limit, it is the same polynomial or refused.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/support/DecimalRounding.h"
#include "files/ExportText.h"
#include "text/NearestDouble.h"
#include "text/PolynomialText.h"
#include "text/TypedPolynomial.h"

namespace {

constexpr int kGridDegree = 50;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const kaldex::TypedPolynomial read = kaldex::ReadTypedPolynomial(line);
    using Outcome = kaldex::TypedPolynomial::Outcome;
    if (read.outcome == Outcome::Refused) {
        Check(read.column >= 1 && static_cast<std::size_t>(read.column) <= size + 1);
        Check(!read.expected.empty());
        return 0;
    }
    if (read.outcome == Outcome::Empty) return 0;
    Check(read.degree >= 0 && read.degree <= kaldex::kMaxDegree);
    // With a lower degree limit, as the degree question of input by coefficients reads it: the
    // same polynomial or a refusal, and always a refusal above the limit.
    const kaldex::TypedPolynomial limited = kaldex::ReadTypedPolynomial(line, kGridDegree);
    if (limited.outcome == Outcome::Read)
        Check(limited.degree == read.degree && limited.coefficients == read.coefficients);
    else
        Check(limited.outcome == Outcome::Refused && !limited.expected.empty());
    if (read.degree > kGridDegree) Check(limited.outcome == Outcome::Refused);
    Check(read.exact.size() == static_cast<std::size_t>(read.degree) + 1);
    for (std::size_t k = 0; k < read.exact.size(); ++k)
        Check(kaldex::NearestDouble(read.exact[k]) == read.coefficients[k]);
    kaldex::PolynomialStore store;
    for (int k = 0; k <= kaldex::kMaxDegree; ++k) {
        Check(std::isfinite(read.coefficients[k]));
        Check(k <= read.degree || read.coefficients[k] == 0.0);
        store.CoefficientTable[0][k] = read.coefficients[k];
    }
    store.DegreeTable[0] = static_cast<std::int16_t>(read.degree);
    store.LocationTag[0] = kaldex::DegreeTag(read.degree);
    const std::string exported = kaldex::ExportText(kaldex::PolynomialText(store, 0));
    const kaldex::TypedPolynomial back = kaldex::ReadTypedPolynomial(exported);
    Check(back.outcome != Outcome::Refused);
    for (int k = 0; k <= kaldex::kMaxDegree; ++k)
        Check(back.coefficients[k] == kaldex::test::RoundedTo16Digits(read.coefficients[k]));
    return 0;
}
