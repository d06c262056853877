// K and E against published values and Legendre's relation; the quadrature
// rules against integrals known in closed form.
#include "geometry/elliptic_integrals.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/gauss_legendre.h"

namespace quellor {
namespace {

const double pi = std::acos(-1.0);

TEST(EllipticIntegrals, MatchPublishedValues) {
  struct Case {
    double m, K, E;
  };
  // Abramowitz and Stegun, table 17.1 (digits beyond the table from a
  // 20-digit evaluation).
  const Case cases[] = {{0.0, pi / 2, pi / 2},
                        {0.1, 1.6124413487202194, 1.5307576368977633},
                        {0.5, 1.8540746773013719, 1.3506438810476755},
                        {0.9, 2.5780921133481733, 1.1047747327040733},
                        {0.99, 3.6956373629898742, 1.0159935450252239}};
  for (const Case& c : cases) {
    const CompleteEllipticIntegrals integrals = completeEllipticIntegrals(c.m);
    EXPECT_NEAR(integrals.K, c.K, 1e-14 * c.K) << "m = " << c.m;
    EXPECT_NEAR(integrals.E, c.E, 1e-14 * c.E) << "m = " << c.m;
  }
}

TEST(EllipticIntegrals, SatisfyLegendresRelationAcrossTheRange) {
  // E K' + E' K - K K' = pi/2, with the primes at the complementary parameter.
  for (const double m : {1e-12, 1e-6, 0.01, 0.3, 0.5, 0.77, 0.999, 1.0 - 1e-9}) {
    const CompleteEllipticIntegrals a = completeEllipticIntegrals(m);
    const CompleteEllipticIntegrals b = completeEllipticIntegrals(1.0 - m);
    EXPECT_NEAR(a.E * b.K + b.E * a.K - a.K * b.K, pi / 2, 1e-13) << "m = " << m;
  }
}

TEST(EllipticIntegrals, ApproximationStaysWithinItsStatedError) {
  for (int i = 0; i < 1000; ++i) {
    const double m = 1.0 - std::pow(10.0, -12.0 * static_cast<double>(i) / 1000.0) + 1e-15;
    const double exact = completeEllipticIntegrals(m).K;
    EXPECT_NEAR(ellipticKApproximation(1.0 - m) / exact, 1.0, 2e-8) << "m = " << m;
  }
}

TEST(EllipticIntegrals, ApproximationStaysFiniteForRingsAlmostTouching) {
  // ln(4/k') with k'^2 = 1e-40, and no infinity for a complement of 0.
  EXPECT_NEAR(ellipticKApproximation(1e-40), std::log(4.0) + 20 * std::log(10.0), 1e-8);
  EXPECT_TRUE(std::isfinite(ellipticKApproximation(0.0)));
}

TEST(GaussLegendre, IntegratesPolynomialsExactlyAndCosineClosely) {
  for (const int n : {1, 2, 4, 8, 12}) {
    const QuadratureRule rule = gaussLegendreRule(n);
    double weightSum = 0, highestExact = 0, cosine = 0;
    for (std::size_t q = 0; q < rule.nodes.size(); ++q) {
      weightSum += rule.weights[q];
      highestExact += rule.weights[q] * std::pow(rule.nodes[q], 2 * n - 2);
      cosine += rule.weights[q] * std::cos(rule.nodes[q]);
    }
    EXPECT_NEAR(weightSum, 2.0, 1e-14) << n;
    EXPECT_NEAR(highestExact, 2.0 / (2.0 * n - 1.0), 1e-14) << n;
    if (n >= 8) {
      EXPECT_NEAR(cosine, 2.0 * std::sin(1.0), 1e-14) << n;
    }
  }
}

}  // namespace
}  // namespace quellor
