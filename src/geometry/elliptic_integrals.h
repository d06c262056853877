// Complete elliptic integrals of the first and second kind, the functions
// behind the field of a circular filament. Pure: no I/O, plain double.
#pragma once

namespace quellor {

struct CompleteEllipticIntegrals {
  double K = 0;  // first kind
  double E = 0;  // second kind
};

// K(m) and E(m) for the parameter m = k^2, 0 <= m < 1, by the arithmetic-
// geometric mean, to full double precision. At m = 1, K is infinite and E is 1.
CompleteEllipticIntegrals completeEllipticIntegrals(double m);

// K alone from the polynomial-and-logarithm approximation of Hastings (error
// below 2e-8 over 0 <= m < 1), given the complementary parameter
// m1 = 1 - m = k'^2 so that rings almost on top of one another keep their
// digits: four times faster than the AGM, for the field solutions that
// evaluate it tens of thousands of times and need far less than its
// precision. It keeps the exact limit ln(4/k') as m1 -> 0.
double ellipticKApproximation(double complementaryParameter);

}  // namespace quellor
