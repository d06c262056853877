// Durand-Kerner with Newton polishing for the characteristic quartic.
#include "exact/quartic_roots.h"

#include <algorithm>
#include <cmath>

namespace quellor::exact {

namespace {

using Complex = std::complex<double>;

Complex evaluateDerivative(const MonicQuartic& c, Complex z) {
  return ((4.0 * z + 3.0 * c[0]) * z + 2.0 * c[1]) * z + c[2];
}

}  // namespace

Complex evaluateQuartic(const MonicQuartic& c, Complex z) {
  return (((z + c[0]) * z + c[1]) * z + c[2]) * z + c[3];
}

QuarticRootSet findAllQuarticRoots(const MonicQuartic& c) {
  // The roots of a circuit's quartic span a few decades around 1e5 1/s; in the
  // variable w = z / scale they lie near the unit circle, where the usual
  // starting points of the iteration work.
  double scale = std::pow(std::fabs(c[3]), 0.25);
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  const MonicQuartic scaled{c[0] / scale, c[1] / (scale * scale), c[2] / (scale * scale * scale),
                            c[3] / (scale * scale * scale * scale)};

  // Starting points on a spiral, none of them real or on a common circle, so
  // that no pair of estimates is symmetric about the real axis.
  QuarticRootSet w;
  const Complex seed(0.4, 0.9);
  Complex power(1.0, 0.0);
  for (Complex& estimate : w) {
    estimate = power;
    power *= seed;
  }
  for (int iteration = 0; iteration < 500; ++iteration) {
    double largestStep = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      Complex denominator(1.0, 0.0);
      for (std::size_t j = 0; j < w.size(); ++j) {
        if (j != i) denominator *= w[i] - w[j];
      }
      if (denominator == Complex(0.0, 0.0)) denominator = Complex(1e-300, 0.0);
      const Complex step = evaluateQuartic(scaled, w[i]) / denominator;
      w[i] -= step;
      largestStep = std::max(largestStep, std::abs(step) / std::max(1.0, std::abs(w[i])));
    }
    if (largestStep < 1e-15) break;
  }

  QuarticRootSet roots;
  for (std::size_t i = 0; i < w.size(); ++i) {
    Complex z = w[i] * scale;
    // Newton on the unscaled polynomial; a step is kept only while it lowers
    // the residual, so polishing can never make a root worse.
    double residual = std::abs(evaluateQuartic(c, z));
    for (int step = 0; step < 8 && residual > 0.0; ++step) {
      const Complex slope = evaluateDerivative(c, z);
      if (slope == Complex(0.0, 0.0)) break;
      const Complex next = z - evaluateQuartic(c, z) / slope;
      const double nextResidual = std::abs(evaluateQuartic(c, next));
      if (!(nextResidual < residual)) break;
      z = next;
      residual = nextResidual;
    }
    roots[i] = z;
  }
  return roots;
}

}  // namespace quellor::exact
