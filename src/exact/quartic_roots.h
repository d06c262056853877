// Roots of a monic quartic with real coefficients, in double precision. Pure.
#pragma once

#include <array>
#include <complex>

namespace quellor::exact {

// z^4 + c[0] z^3 + c[1] z^2 + c[2] z + c[3].
using MonicQuartic = std::array<double, 4>;
using QuarticRootSet = std::array<std::complex<double>, 4>;

// The polynomial's value at z (Horner).
std::complex<double> evaluateQuartic(const MonicQuartic& c, std::complex<double> z);

// All four roots, found together by the Durand-Kerner iteration on the
// polynomial rescaled so that the product of the roots has magnitude 1, then
// polished one by one by Newton steps on the unscaled polynomial. Real roots
// come out with an imaginary part at the level of rounding. The order is
// that of the iteration; nothing is sorted.
QuarticRootSet findAllQuarticRoots(const MonicQuartic& c);

}  // namespace quellor::exact
