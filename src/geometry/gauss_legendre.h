// Gauss-Legendre quadrature rules on [-1, 1]. Pure: no I/O, plain double.
#pragma once

#include <vector>

namespace quellor {

struct QuadratureRule {
  std::vector<double> nodes;
  std::vector<double> weights;
};

// The n-point rule, exact for polynomials of degree 2n - 1 (n >= 1).
QuadratureRule gaussLegendreRule(int pointCount);

}  // namespace quellor
