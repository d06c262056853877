// The double-precision quartic solver against polynomials built from known roots.
#include "exact/quartic_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <vector>

namespace quellor::exact {
namespace {

using Complex = std::complex<double>;

MonicQuartic fromRoots(const QuarticRootSet& r) {
  // (z - r0)(z - r1)(z - r2)(z - r3), expanded; the roots come in conjugate
  // pairs or are real, so the coefficients are real.
  std::array<Complex, 5> p{Complex(1.0), Complex(0.0), Complex(0.0), Complex(0.0), Complex(0.0)};
  for (std::size_t n = 0; n < r.size(); ++n) {
    for (std::size_t i = n + 1; i > 0; --i) p[i] -= r[n] * p[i - 1];
  }
  return {p[1].real(), p[2].real(), p[3].real(), p[4].real()};
}

TEST(QuarticRoots, RecoversKnownRootsOfCircuitSizedQuartics) {
  const std::vector<QuarticRootSet> cases{
      // The two damped modes of the 1899 design.
      {Complex(-61224.8, 805404.7), Complex(-61224.8, -805404.7), Complex(-50945.2, 344152.6),
       Complex(-50945.2, -344152.6)},
      // One oscillating pair and two real roots, as in a heavily damped primary.
      {Complex(-38428.3, 611069.0), Complex(-38428.3, -611069.0), Complex(-2.1e6, 0.0),
       Complex(-5.3e5, 0.0)},
      // A lossless circuit: two pairs on the imaginary axis.
      {Complex(0.0, 817107.0), Complex(0.0, -817107.0), Complex(0.0, 343910.0),
       Complex(0.0, -343910.0)},
      // Roots six decades apart.
      {Complex(-1.0, 2.0), Complex(-1.0, -2.0), Complex(-3.0e6, 4.0e6), Complex(-3.0e6, -4.0e6)},
  };
  for (const QuarticRootSet& expected : cases) {
    SCOPED_TRACE(expected[0].imag());
    const QuarticRootSet found = findAllQuarticRoots(fromRoots(expected));
    for (const Complex& root : expected) {
      double nearest = 1e300;
      for (const Complex& candidate : found)
        nearest = std::min(nearest, std::abs(candidate - root));
      EXPECT_LE(nearest, 1e-9 * std::abs(root)) << root;
    }
  }
}

}  // namespace
}  // namespace quellor::exact
