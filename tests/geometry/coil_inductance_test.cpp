// The filament model against what does not depend on it: published values of
// Nagaoka's coefficient, Neumann's integral evaluated by brute force, the long
// solenoid's limit and Wheeler's formula within its stated accuracy.
#include "geometry/coil_inductance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quellor {
namespace {

const double pi = std::acos(-1.0);
const double mu0 = 4e-7 * pi;
const double inch = 0.0254;

// Neumann's double line integral for two coaxial circles, reduced to one angle
// and summed by the trapezoid rule (exponentially accurate for a periodic
// integrand): M = mu0 a b / 2 * integral over phi of cos(phi) / distance.
double neumannMutualInductance(double a, double b, double d) {
  const int points = 4000;
  double sum = 0;
  for (int i = 0; i < points; ++i) {
    const double phi = 2 * pi * (i + 0.5) / points;
    sum += std::cos(phi) / std::sqrt(a * a + b * b - 2 * a * b * std::cos(phi) + d * d);
  }
  return mu0 * a * b / 2 * sum * (2 * pi / points);
}

// The small coil of the worked example: 4.5 in by 20.1 in, 1000 turns, base
// 1 in above a flat spiral of 10 turns from 3.5 in radius at 0.5 in pitch.
// L1 of the whole primary, through the matrix of its turns.
double primaryInductance(const PrimaryCoil& primary) {
  return primaryInductanceAtTurns(primaryInductanceMatrix(primary), primary.turns);
}

CoilGeometry smallCoil() {
  CoilGeometry geometry;
  geometry.secondary = {4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch};
  geometry.primary = {3.5 * inch, 0.5 * inch, 0.25 * inch, 10, 0};
  return geometry;
}

TEST(CoilInductance, NagaokaCoefficientMatchesPublishedTable) {
  struct Case {
    double diameterOverLength, coefficient;
  };
  const Case cases[] = {
      {0.1, 0.958807}, {0.5, 0.818136}, {1, 0.688423}, {2, 0.525510}, {5, 0.319825}};
  for (const Case& c : cases) {
    EXPECT_NEAR(nagaokaCoefficient(c.diameterOverLength), c.coefficient, 6e-7)
        << "2r/l = " << c.diameterOverLength;
  }
}

TEST(CoilInductance, MaxwellsFormulaAgreesWithNeumannsIntegral) {
  EXPECT_NEAR(filamentMutualInductance(1, 1, 0.5) * 1e6, 1.112611, 5e-7);
  struct Case {
    double a, b, d;
  };
  const Case cases[] = {{1, 1, 0.5},      {0.1, 0.3, 0.02}, {0.2, 0.2, 0.001},
                        {0.05, 0.5, 0.4}, {1, 0.01, 0},     {0.3, 0.31, 5}};
  for (const Case& c : cases) {
    const double reference = neumannMutualInductance(c.a, c.b, c.d);
    EXPECT_NEAR(filamentMutualInductance(c.a, c.b, c.d) / reference, 1.0, 1e-9)
        << c.a << " " << c.b << " " << c.d;
    // The same pair seen from the other loop, and from below.
    EXPECT_DOUBLE_EQ(filamentMutualInductance(c.b, c.a, c.d),
                     filamentMutualInductance(c.a, c.b, c.d));
    EXPECT_DOUBLE_EQ(filamentMutualInductance(c.a, c.b, -c.d),
                     filamentMutualInductance(c.a, c.b, c.d));
  }
}

TEST(CoilInductance, CurrentSheetMeetsLongSolenoidLimitAndWheeler) {
  // 2r/l = 0.001: within 0.05 % of mu0 N^2 A / l (the end correction is
  // 4/(3 pi) of 2r/l to first order).
  const SecondaryCoil longCoil{0.001, 0.001, 1000, 0.0005, 0};
  const double limit = mu0 * 1000.0 * 1000.0 * pi * 0.0005 * 0.0005 / 1.0;
  EXPECT_NEAR(currentSheetInductance(longCoil) / limit, 1.0, 5e-4);
  EXPECT_LT(currentSheetInductance(longCoil), limit);
  // Wheeler: L (uH) = r^2 N^2 / (9 r + 10 l), inches, within 1 % for l > 0.4 D.
  for (const double lengthOverDiameter : {0.41, 0.6, 1.0, 2.0, 4.467, 10.0, 30.0}) {
    const double diameter = 6 * inch;
    const double length = lengthOverDiameter * diameter;
    const SecondaryCoil coil{diameter, length / 500, 500, 0.5 * length / 500, 0};
    const double rInches = 3, lInches = length / inch;
    const double wheeler = rInches * rInches * 500.0 * 500.0 / (9 * rInches + 10 * lInches) * 1e-6;
    EXPECT_NEAR(currentSheetInductance(coil) / wheeler, 1.0, 0.01) << lengthOverDiameter;
  }
}

TEST(CoilInductance, SmallCoilFiguresAgreeWithIndependentNeumannSums) {
  const CoilGeometry geometry = smallCoil();
  const double L2 = currentSheetInductance(geometry.secondary);
  EXPECT_NEAR(L2 * 1e3, 23.013, 23.013e-3);

  // L1: every pair of turns by Neumann's integral, each turn's own by the
  // surface-current formula written out.
  const double a = 0.125 * inch;
  double L1 = 0;
  for (int i = 0; i < 10; ++i) {
    const double Ri = (3.5 + 0.5 * i) * inch;
    L1 += mu0 * Ri * (std::log(8 * Ri / a) - 2);
    for (int j = 0; j < 10; ++j) {
      if (j != i) L1 += neumannMutualInductance(Ri, (3.5 + 0.5 * j) * inch, 0);
    }
  }
  EXPECT_NEAR(L1 * 1e6, 31.70, 31.70e-3);
  EXPECT_NEAR(primaryInductance(geometry.primary) / L1, 1.0, 1e-8);

  // M: Neumann's integral for each turn against rings of the sheet, summed by
  // the midpoint rule over its length.
  const int rings = 2000;
  const double length = 20.1 * inch;
  double M = 0;
  for (int i = 0; i < 10; ++i) {
    for (int ring = 0; ring < rings; ++ring) {
      const double z = 1 * inch + (ring + 0.5) * length / rings;
      M += neumannMutualInductance((3.5 + 0.5 * i) * inch, 2.25 * inch, z) * 1000.0 / rings;
    }
  }
  EXPECT_NEAR(M * 1e6, 96.70, 96.70e-3);
  EXPECT_NEAR(primarySecondaryMutualInductance(geometry) / M, 1.0, 1e-6);
  EXPECT_NEAR(M / std::sqrt(L1 * L2), 0.1132, 0.1132e-3);
}

TEST(CoilInductance, MutualInductanceNeverExceedsTheGeometricMean) {
  // Helices and cones hugging the secondary, tight spirals and far ones: k < 1.
  struct Case {
    double primaryRadiusInches, pitchInches, angleDegrees, baseInches;
  };
  const Case cases[] = {{2.4, 0.3, 90, 0}, {2.3, 0.1, 90, 0.05}, {2.5, 0.4, 30, 0},
                        {3.5, 0.5, 0, 1},  {10, 1, 0, 20},       {2.3, 0.25, 60, -2}};
  for (const Case& c : cases) {
    CoilGeometry geometry = smallCoil();
    geometry.primary = {c.primaryRadiusInches * inch, c.pitchInches * inch, 0.05 * inch, 8.5,
                        c.angleDegrees};
    geometry.secondary.baseHeightMetres = c.baseInches * inch;
    const double M = primarySecondaryMutualInductance(geometry);
    const double limit =
        std::sqrt(primaryInductance(geometry.primary) * currentSheetInductance(geometry.secondary));
    EXPECT_GT(M, 0) << c.primaryRadiusInches << " " << c.angleDegrees;
    EXPECT_LT(M, limit) << c.primaryRadiusInches << " " << c.angleDegrees;
  }
  // Two loops: M below sqrt(L_a L_b) even when they nearly touch.
  const double a = 0.002;
  const double La = loopSelfInductance(0.1, a), Lb = loopSelfInductance(0.1 + 2 * a, a);
  EXPECT_LT(filamentMutualInductance(0.1, 0.1 + 2 * a, 0), std::sqrt(La * Lb));
}

TEST(CoilInductance, PrimaryTurnsFollowTheirShape) {
  const PrimaryCoil helix{0.1, 0.02, 0.005, 3.25, 90};
  const std::vector<PrimaryFilament> turns = primaryFilaments(helix);
  ASSERT_EQ(turns.size(), 4u);
  for (std::size_t i = 0; i < turns.size(); ++i) {
    EXPECT_EQ(turns[i].radiusMetres, 0.1);
    EXPECT_NEAR(turns[i].heightMetres, 0.02 * static_cast<double>(i), 1e-15);
  }
  EXPECT_EQ(turns[3].weight, 0.25);
  const PrimaryCoil cone{0.1, 0.02, 0.005, 2, 30};
  const std::vector<PrimaryFilament> coneTurns = primaryFilaments(cone);
  ASSERT_EQ(coneTurns.size(), 2u);
  EXPECT_NEAR(coneTurns[1].radiusMetres, 0.1 + 0.02 * std::sqrt(3.0) / 2, 1e-15);
  EXPECT_NEAR(coneTurns[1].heightMetres, 0.01, 1e-15);
}

TEST(CoilInductance, TapInductanceRisesSmoothlyAndTuningTurnResonates) {
  const PrimaryInductanceMatrix matrix = primaryInductanceMatrix(smallCoil().primary);
  double previous = 0;
  for (int step = 1; step <= 100; ++step) {
    const double L = primaryInductanceAtTurns(matrix, 0.1 * step);
    EXPECT_GT(L, previous) << step;
    previous = L;
  }
  // Whole turns: the same as a primary wound with that many.
  PrimaryCoil six = smallCoil().primary;
  six.turns = 6;
  EXPECT_NEAR(primaryInductanceAtTurns(matrix, 6) / primaryInductance(six), 1.0, 1e-14);

  const double C1 = 0.02e-6, target = 230e3;
  const double turns = tuningTurns(matrix, C1, target);
  ASSERT_GT(turns, 0);
  ASSERT_LT(turns, 10);
  const double L = primaryInductanceAtTurns(matrix, turns);
  EXPECT_NEAR(1 / (2 * pi * std::sqrt(L * C1)) / target, 1.0, 1e-9);
  // Too small a C1 for the whole primary to come down to the target.
  EXPECT_EQ(tuningTurns(matrix, 0.001e-6, target), 0.0);
}

}  // namespace
}  // namespace quellor
