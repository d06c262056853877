// The arithmetic-geometric mean of 1 and k' = sqrt(1 - m) gives K = pi / (2 AGM);
// the same sequence gives E through the sum of the squared half-differences c_n:
// E = K (1 - sum over n of 2^(n-1) c_n^2), with c_0^2 = m.
#include "geometry/elliptic_integrals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quellor {

CompleteEllipticIntegrals completeEllipticIntegrals(double m) {
  const double pi = std::acos(-1.0);
  if (!(m < 1.0)) return {std::numeric_limits<double>::infinity(), 1.0};
  double a = 1.0;
  double b = std::sqrt(1.0 - m);
  double weight = 0.5;
  double sum = weight * m;
  // The AGM converges quadratically: once a and b agree to 1e-9, the mean is
  // within 1e-18 of its limit and the next term of the sum below 1e-16, so
  // the loop stops there (waiting for a == b may never end: the two means can
  // settle one ulp apart). The bound on the steps is only a guard.
  for (int step = 0; step < 40 && a - b > 1e-9 * a; ++step) {
    const double c = 0.5 * (a - b);
    const double nextB = std::sqrt(a * b);
    a = 0.5 * (a + b);
    b = nextB;
    weight += weight;
    sum += weight * c * c;
  }
  const double K = pi / (a + b);
  return {K, K * (1.0 - sum)};
}

double ellipticKApproximation(double complementaryParameter) {
  // Below the smallest normal double the logarithm would run away to infinity;
  // no two distinct rings come that close.
  const double m1 = std::max(complementaryParameter, std::numeric_limits<double>::min());
  const double polynomial =
      1.38629436112 +
      m1 * (0.09666344259 + m1 * (0.03590092383 + m1 * (0.03742563713 + m1 * 0.01451196212)));
  const double logarithmFactor =
      0.5 + m1 * (0.12498593597 + m1 * (0.06880248576 + m1 * (0.03328355346 + m1 * 0.00441787012)));
  return polynomial - logarithmFactor * std::log(m1);
}

}  // namespace quellor
