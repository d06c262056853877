// The characteristic quartic, Bairstow's root pairs and their order, and the
// angle of a plane vector.
#include "oscillator/characteristic_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "numbers/numerics.h"
#include "oscillator/circuit_figures.h"
#include "support/quoted_figures.h"

namespace quellor {
namespace {

using testing_support::readsAs;
using testing_support::referenceDesign;

QuarticRoots rootsOf(const ParameterTable& parameters) {
  const CharacteristicPolynomial p = characteristicPolynomial(computeCircuitFigures(parameters));
  const ScaledQuartic z = scaledQuartic(p);
  return findQuarticRoots(z.b3, z.b2, z.b1, z.b0);
}

ParameterTable withResistances(float R1, float R2) {
  ParameterTable parameters = referenceDesign();
  parameters.row(Row::R1).currentValue = R1;
  parameters.row(Row::R2).currentValue = R2;
  return parameters;
}

TEST(CharacteristicRoots, ReferenceDesignPolynomialAndScaledCoefficients) {
  const CharacteristicPolynomial p =
      characteristicPolynomial(computeCircuitFigures(referenceDesign()));
  EXPECT_EQ(p.delta, 3.32374981e-07f);
  EXPECT_TRUE(readsAs(double(p.delta), "3.32375E-07"));
  EXPECT_EQ(p.a3, 224339.984f);
  EXPECT_EQ(p.a2, 7.85938055e+11f);
  EXPECT_EQ(p.a1, 8.12967215e+16f);
  EXPECT_EQ(p.a0, 7.89671877e+22f);
  const ScaledQuartic z = scaledQuartic(p);
  EXPECT_EQ(z.b3, 2.24339986f);
  EXPECT_EQ(z.b2, 78.5938034f);
  EXPECT_EQ(z.b1, 81.2967224f);
  EXPECT_EQ(z.b0, 789.671875f);
}

TEST(CharacteristicRoots, PairsComeHigherFrequencyFirstEachWithItsOwnRealPart) {
  struct Case {
    float R1, R2;
    float reA, imA, reB, imB;  // exact stored values
    const char *quotedReA, *quotedImA, *quotedReB, *quotedImB;
  };
  const std::vector<Case> cases{
      {8, 45, -0.612247884f, 8.05404758f, -0.509452045f, 3.44152522f,  //
       "-0.61225", "8.05405", "-0.50945", "3.44153"},
      // The first factor found is the lower mode: the pairs swap, real parts with them.
      {30, 10, -1.35564423f, 6.72653484f, -2.71460772f, 3.06634068f,  //
       "-1.3556", "6.7265", "-2.7146", "3.0663"},
      // One factor has real roots: its pair holds -r/2 and a zero imaginary part.
      {100, 10, -0.384283245f, 6.11069012f, -13.1632156f, 0.0f,  //
       "-0.38428", "6.1107", "-13.163", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.R1);
    const QuarticRoots roots = rootsOf(withResistances(c.R1, c.R2));
    EXPECT_EQ(roots.reA, c.reA);
    EXPECT_EQ(roots.imA, c.imA);
    EXPECT_EQ(roots.reB, c.reB);
    EXPECT_EQ(roots.imB, c.imB);
    EXPECT_TRUE(readsAs(double(roots.reA), c.quotedReA));
    EXPECT_TRUE(readsAs(double(roots.imA), c.quotedImA));
    EXPECT_TRUE(readsAs(double(roots.reB), c.quotedReB));
    EXPECT_TRUE(readsAs(double(roots.imB), c.quotedImB));
  }
}

TEST(CharacteristicRoots, KnownQuarticIsFactoredToItsRoots) {
  // (z^2 + 2z + 5)(z^2 + z + 10): roots -1 +- 2i and -0.5 +- 3.1225i.
  const QuarticRoots roots = findQuarticRoots(3.0f, 17.0f, 25.0f, 50.0f);
  EXPECT_NEAR(roots.reA, -0.5, 1e-4);
  EXPECT_NEAR(roots.imA, std::sqrt(9.75), 1e-4);
  EXPECT_NEAR(roots.reB, -1.0, 1e-4);
  EXPECT_NEAR(roots.imB, 2.0, 1e-4);
}

TEST(CharacteristicRoots, SingularFirstTrialIsShiftedAwayAndStillConverges) {
  // (z^2 + z + 1)^2: the first trial factor is the double factor itself, the
  // Newton system is singular there, and only the shift by 5 lets it go on.
  const QuarticRoots roots = findQuarticRoots(2.0f, 3.0f, 2.0f, 1.0f);
  const double imaginary = std::sqrt(0.75);
  EXPECT_NEAR(roots.reA, -0.5, 3e-3);
  EXPECT_NEAR(roots.imA, imaginary, 3e-3);
  EXPECT_NEAR(roots.reB, -0.5, 3e-3);
  EXPECT_NEAR(roots.imB, imaginary, 3e-3);
}

TEST(CharacteristicRoots, DegenerateQuarticsEndWithFiniteValues) {
  // z^4: the Newton system is singular at every trial factor; z^4 + 1 and a
  // quartic with huge coefficients push the trial factor far out.
  const std::vector<std::vector<float>> quartics{
      {0, 0, 0, 0},  {0, 0, 0, 1}, {1e30f, 1e30f, 1e30f, 1e30f}, {-1e20f, 1e20f, -1e20f, 1e20f},
      {0, 0, 0, -1},
  };
  for (const auto& b : quartics) {
    SCOPED_TRACE(b[0]);
    const QuarticRoots roots = findQuarticRoots(b[0], b[1], b[2], b[3]);
    EXPECT_TRUE(std::isfinite(roots.reA) && std::isfinite(roots.imA) && std::isfinite(roots.reB) &&
                std::isfinite(roots.imB))
        << roots.reA << " " << roots.imA << " " << roots.reB << " " << roots.imB;
    EXPECT_GE(roots.imA, 0.0f);
    EXPECT_GE(roots.imB, 0.0f);
    EXPECT_GE(roots.imA, roots.imB);
  }
}

TEST(VectorAngle, QuadrantsAxesAndTheNearlyVerticalVector) {
  struct Case {
    float y, x, angle;
  };
  const float pi = piValue;
  const std::vector<Case> cases{
      {1, 0, pi / 2},
      {-1, 0, -pi / 2},
      {0, 0, 0},
      {0, -1, pi},
      {-0.0f, -1, pi},  // y = 0 on the negative axis is +pi whatever its sign
      {1, -1,
       roundToFloat(static_cast<double>(roundToFloat(std::atan(-1.0))) + static_cast<double>(pi))},
      {-1, -1,
       roundToFloat(static_cast<double>(roundToFloat(std::atan(1.0))) - static_cast<double>(pi))},
      {1, 1E-31f, pi / 2},
      {-1, -1E-31f, -pi / 2},
      {1, 1, roundToFloat(std::atan(1.0))},
      {-1, 1, roundToFloat(std::atan(-1.0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << ", " << c.x);
    EXPECT_EQ(vectorAngle(c.y, c.x), c.angle);
  }
  EXPECT_TRUE(readsAs(double(vectorAngle(1, -1)), "2.35619"));  // 3 pi / 4
  EXPECT_TRUE(readsAs(double(vectorAngle(-1, -1)), "-2.35619"));
}

}  // namespace
}  // namespace quellor
