// Vind and its envelope for the 1899 design.
#include "oscillator/vind_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/design_state.h"
#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/quoted_figures.h"
#include "oscillator/transient_solution.h"

namespace quellor {
namespace {

using testing_support::readsAs;
using testing_support::referenceDesign;

DesignState solvedReference() {
  DesignState state = referenceDesign();
  computeCircuitFigures(state);
  characteristicPolynomial(state);
  const ScaledQuartic z = scaledQuartic(state.polynomial);
  state.roots = findQuarticRoots(z.b3, z.b2, z.b1, z.b0);
  state.solution = solveTransient(state);
  return state;
}

TEST(VindAt, ReferenceDesignAtTheFiringAndAtTheReferenceSparkDuration) {
  const DesignState state = solvedReference();
  const VindSample atFiring = vindAt(state, 0.0f);
  EXPECT_EQ(atFiring.vind, 788.247131f);
  EXPECT_EQ(atFiring.envelope, 802.801514f);
  EXPECT_TRUE(readsAs(atFiring.vind, "788.25"));
  EXPECT_TRUE(readsAs(atFiring.envelope, "802.80"));
  const VindSample atSpark = vindAt(state, 10.5e-6f);
  EXPECT_EQ(atSpark.vind, -385.646393f);
  EXPECT_EQ(atSpark.envelope, 386.609467f);
  EXPECT_TRUE(readsAs(atSpark.vind, "-385.65"));
  EXPECT_TRUE(readsAs(atSpark.envelope, "386.61"));
}

TEST(VindAt, RotatedPhasorAgreesWithTheDerivativeOfTheModes) {
  // M di1/dt written out mode by mode, in double: the rotated form must agree
  // to float precision at every time, and R must bound |Vind|.
  const DesignState state = solvedReference();
  const OscillatorSolution& s = state.solution;
  const double M = state.figures.Mhenries;
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) * 0.7e-6f;
    const double wt = t;
    const double x1 = static_cast<double>(s.omega1) * wt + static_cast<double>(s.phi1);
    const double x2 = static_cast<double>(s.omega2) * wt + static_cast<double>(s.phi2);
    const double expanded =
        M * (static_cast<double>(s.A1) * std::exp(-static_cast<double>(s.alpha1) * wt) *
                 (static_cast<double>(s.omega1) * std::cos(x1) -
                  static_cast<double>(s.alpha1) * std::sin(x1)) +
             static_cast<double>(s.A2) * std::exp(-static_cast<double>(s.alpha2) * wt) *
                 (static_cast<double>(s.omega2) * std::cos(x2) -
                  static_cast<double>(s.alpha2) * std::sin(x2)));
    const VindSample sample = vindAt(state, t);
    SCOPED_TRACE(i);
    EXPECT_NEAR(sample.vind, expanded, 0.01);
    EXPECT_GE(sample.envelope, std::fabs(sample.vind) - 1e-3f);
  }
}

}  // namespace
}  // namespace quellor
