// Vind and its envelope for the 1899 design.
#include "oscillator/vind_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "oscillator/transient_solution.h"
#include "support/quoted_figures.h"

namespace quellor {
namespace {

using testing_support::readsAs;

MasterOscillatorAnalysis solvedDesign(float R1ohms, float R2ohms) {
  MasterOscillatorAnalysis design = testing_support::designWithRoots(R1ohms, R2ohms);
  design.solution = transientSolution(design.figures, design.polynomial, design.roots);
  return design;
}

MasterOscillatorAnalysis solvedReference() { return solvedDesign(8, 45); }

TEST(VindAt, ReferenceDesignAtTheFiringAndAtTheReferenceSparkDuration) {
  const MasterOscillatorAnalysis design = solvedReference();
  const VindSample atFiring = vindAt(design.solution, design.figures.Mhenries, 0.0f);
  EXPECT_EQ(atFiring.vind, 788.247131f);
  EXPECT_EQ(atFiring.envelope, 802.801514f);
  EXPECT_TRUE(readsAs(double(atFiring.vind), "788.25"));
  EXPECT_TRUE(readsAs(double(atFiring.envelope), "802.80"));
  const VindSample atSpark = vindAt(design.solution, design.figures.Mhenries, 10.5e-6f);
  EXPECT_EQ(atSpark.vind, -385.646393f);
  EXPECT_EQ(atSpark.envelope, 386.609467f);
  EXPECT_TRUE(readsAs(double(atSpark.vind), "-385.65"));
  EXPECT_TRUE(readsAs(double(atSpark.envelope), "386.61"));
}

TEST(VindAt, LossyDesignRunsOnTheApproximateModes) {
  // R1 100 ohms, R2 10 ohms: one root pair is real. Figures from a separate
  // step-by-step float computation on the approximate modes; Vind taken from
  // the root pairs instead of the modes in use would not match them.
  const MasterOscillatorAnalysis design = solvedDesign(100, 10);
  ASSERT_FALSE(design.solution.oscillatory);
  struct Case {
    float seconds;
    float vind;
    float envelope;
  };
  for (const Case& c :
       {Case{0.0f, 6192.77344f, 21394.5078f}, Case{2.5e-6f, -37.7849579f, 890.564087f},
        Case{10.5e-6f, -19.7868443f, 32.7066803f}}) {
    SCOPED_TRACE(c.seconds);
    const VindSample sample = vindAt(design.solution, design.figures.Mhenries, c.seconds);
    EXPECT_EQ(sample.vind, c.vind);
    EXPECT_EQ(sample.envelope, c.envelope);
  }
}

TEST(VindAt, RotatedPhasorAgreesWithTheDerivativeOfTheModes) {
  // M di1/dt written out mode by mode, in double: the rotated form must agree
  // to float precision at every time, and R must bound |Vind|.
  const MasterOscillatorAnalysis design = solvedReference();
  const OscillatorSolution& s = design.solution;
  const double M = double(design.figures.Mhenries);
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) * 0.7e-6f;
    const double wt = double(t);
    const double x1 = static_cast<double>(s.omega1) * wt + static_cast<double>(s.phi1);
    const double x2 = static_cast<double>(s.omega2) * wt + static_cast<double>(s.phi2);
    const double expanded =
        M * (static_cast<double>(s.A1) * std::exp(-static_cast<double>(s.alpha1) * wt) *
                 (static_cast<double>(s.omega1) * std::cos(x1) -
                  static_cast<double>(s.alpha1) * std::sin(x1)) +
             static_cast<double>(s.A2) * std::exp(-static_cast<double>(s.alpha2) * wt) *
                 (static_cast<double>(s.omega2) * std::cos(x2) -
                  static_cast<double>(s.alpha2) * std::sin(x2)));
    const VindSample sample = vindAt(design.solution, design.figures.Mhenries, t);
    SCOPED_TRACE(i);
    EXPECT_NEAR(sample.vind, expanded, 0.01);
    EXPECT_GE(sample.envelope, std::fabs(sample.vind) - 1e-3f);
  }
}

}  // namespace
}  // namespace quellor
