// The nodes are the roots of the Legendre polynomial P_n, found by Newton's
// method from Tricomi's first guesses; the weights follow from P_n' at them.
#include "geometry/gauss_legendre.h"

#include <cassert>
#include <cmath>
#include <cstddef>

namespace quellor {

QuadratureRule gaussLegendreRule(int pointCount) {
  assert(pointCount >= 1);
  const double pi = std::acos(-1.0);
  const std::size_t n = static_cast<std::size_t>(pointCount);
  QuadratureRule rule{std::vector<double>(n), std::vector<double>(n)};
  for (std::size_t i = 0; i < (n + 1) / 2; ++i) {
    double x = std::cos(pi * (static_cast<double>(i) + 0.75) / (static_cast<double>(n) + 0.5));
    double derivative = 1.0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      // P_n(x) and P_(n-1)(x) by the three-term recurrence.
      double p = 1.0;
      double previous = 0.0;
      for (std::size_t j = 1; j <= n; ++j) {
        const double older = previous;
        previous = p;
        const double jd = static_cast<double>(j);
        p = ((2.0 * jd - 1.0) * x * previous - (jd - 1.0) * older) / jd;
      }
      derivative = static_cast<double>(n) * (x * p - previous) / (x * x - 1.0);
      const double step = p / derivative;
      x -= step;
      if (std::fabs(step) < 1e-16) break;
    }
    const double weight = 2.0 / ((1.0 - x * x) * derivative * derivative);
    rule.nodes[i] = -x;
    rule.nodes[n - 1 - i] = x;
    rule.weights[i] = weight;
    rule.weights[n - 1 - i] = weight;
  }
  return rule;
}

}  // namespace quellor
