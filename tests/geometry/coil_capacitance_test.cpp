// The field solution against exact and asymptotic capacitances, its own
// convergence, and the fitted formulas that builders use.
#include "geometry/coil_capacitance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quellor {
namespace {

const double pi = std::acos(-1.0);
const double eps0 = 8.8541878128e-12;
const double inch = 0.0254;

ChargedCurve sphereCurve(double radius, double centreHeight, int panels) {
  ChargedCurve sphere;
  sphere.isArc = true;
  sphere.arcRadius = radius;
  sphere.zCentre = centreHeight;
  sphere.angleStart = -pi / 2;
  sphere.angleEnd = pi / 2;
  sphere.panels = panels;
  return sphere;
}

TEST(CoilCapacitance, SphereAloneAndAboveGroundMatchExactForms) {
  EXPECT_NEAR(capacitanceOfCurves({sphereCurve(0.3, 0, 16)}, false) / (4 * pi * eps0 * 0.3), 1.0,
              1e-5);
  // Above a plane, centre at h: C = 4 pi eps0 a sinh(alpha) sum 1/sinh(n alpha),
  // cosh(alpha) = h/a (the image series summed in closed form per term).
  for (const double heightOverRadius : {1.1, 1.5, 3.0, 10.0}) {
    const double alpha = std::acosh(heightOverRadius);
    double series = 0;
    for (int n = 1; n < 2000; ++n) series += 1 / std::sinh(n * alpha);
    const double exact = 4 * pi * eps0 * 0.3 * std::sinh(alpha) * series;
    const double solved = capacitanceOfCurves({sphereCurve(0.3, 0.3 * heightOverRadius, 32)}, true);
    EXPECT_NEAR(solved / exact, 1.0, 5e-4) << heightOverRadius;
  }
}

ChargedCurve torusCurve(double ringRadius, double tubeRadius) {
  ChargedCurve torus;
  torus.isArc = true;
  torus.rhoCentre = ringRadius;
  torus.arcRadius = tubeRadius;
  torus.angleStart = -pi;
  torus.angleEnd = pi;
  torus.panels = 24;
  return torus;
}

TEST(CoilCapacitance, TorusMatchesToroidalSeriesAndThinRingAsymptote) {
  // The exact series in toroidal functions, C = 8 eps0 sqrt(R^2 - a^2) times
  // the sum over n of e_n Q(n-1/2, R/a) / P(n-1/2, R/a) (e_0 = 1, else 2),
  // evaluated to 15 digits apart from this program; C / (eps0 a) for R/a:
  struct Case {
    double ringOverTube, capacitanceOverEps0Tube;
  };
  const Case cases[] = {{1.5, 26.2754465427952}, {3, 38.8523825595533}, {30, 216.320028108694}};
  for (const Case& c : cases) {
    const double solved = capacitanceOfCurves({torusCurve(c.ringOverTube * 0.05, 0.05)}, false);
    EXPECT_NEAR(solved / (c.capacitanceOverEps0Tube * eps0 * 0.05), 1.0, 2e-4) << c.ringOverTube;
  }
  // A thin ring: 4 pi^2 eps0 R / ln(8R/a), to the order of (a/R)^2.
  for (const double ringOverTube : {100.0, 300.0}) {
    const double asymptotic = 4 * pi * pi * eps0 / std::log(8 * ringOverTube);
    EXPECT_NEAR(capacitanceOfCurves({torusCurve(1, 1 / ringOverTube)}, false) / asymptotic, 1.0,
                2e-4)
        << ringOverTube;
  }
}

TEST(CoilCapacitance, DefaultMeshIsCloseToTheConvergedFigure) {
  struct Case {
    SecondaryCoil secondary;
    Topload topload;
  };
  const Case cases[] = {
      {{4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch},
       {ToploadKind::Toroid, 16 * inch, 4 * inch, 0}},
      {{4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch},
       {ToploadKind::Sphere, 0, 0, 10 * inch}},
      {{96 * inch, 1 * inch, 110, 0.125 * inch, 0}, {ToploadKind::Toroid, 16 * inch, 4 * inch, 0}},
      {{12 * inch, 0.05 * inch, 500, 0.04 * inch, 0}, {ToploadKind::Sphere, 0, 0, 6 * inch}}};
  for (const Case& c : cases) {
    const SecondaryCapacitance fine = secondaryCapacitance(c.secondary, c.topload, {320, 240});
    const SecondaryCapacitance usual = secondaryCapacitance(c.secondary, c.topload);
    EXPECT_NEAR(usual.selfFarads / fine.selfFarads, 1.0, 1.5e-3);
    EXPECT_NEAR(usual.withToploadFarads / fine.withToploadFarads, 1.0, 1e-3);
    EXPECT_GT(usual.withToploadFarads, usual.selfFarads);
  }
}

TEST(CoilCapacitance, BareWindingLiesNearMedhurstsFormula) {
  // Medhurst's fitted self-capacitance, pF = D(cm) (0.1126 H/D + 0.08 +
  // 0.27 / sqrt(H/D)), for a coil standing on ground. His is the capacitance
  // that resonates with the coil's low-frequency inductance, not the stored
  // energy at a linear potential, so the two agree only to some 12 % over the
  // proportions of usual secondaries (they part further for very long coils,
  // where his figure keeps growing with the length).
  for (const double heightOverDiameter : {1.0, 2.0, 4.467}) {
    const double diameter = 4.5 * inch;
    const SecondaryCoil coil{diameter, heightOverDiameter * diameter / 500, 500, 0.001, 0};
    const double medhurst =
        diameter * 100 *
        (0.1126 * heightOverDiameter + 0.08 + 0.27 / std::sqrt(heightOverDiameter)) * 1e-12;
    const double solved = secondaryCapacitance(coil, {}).selfFarads;
    EXPECT_NEAR(solved / medhurst, 1.0, 0.12) << heightOverDiameter;
  }
}

TEST(CoilCapacitance, ToploadSitsOnTheWinding) {
  const SecondaryCoil coil{4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 0};
  const double top = 20.1 * inch;
  // A 16 x 4 toroid's hole (8 in) clears the 4.5 in winding: centred on its top.
  EXPECT_NEAR(toploadCentreHeight(coil, {ToploadKind::Toroid, 16 * inch, 4 * inch, 0}), top, 1e-12);
  // A 6 x 2 toroid's tube spans radii 1 to 3 in: it rests on the top turn at 2.25 in.
  EXPECT_NEAR(toploadCentreHeight(coil, {ToploadKind::Toroid, 6 * inch, 2 * inch, 0}),
              top + std::sqrt(1.0 - 0.25 * 0.25) * inch, 1e-12);
  EXPECT_NEAR(toploadCentreHeight(coil, {ToploadKind::Sphere, 0, 0, 4 * inch}), top + 2 * inch,
              1e-12);
  EXPECT_NEAR(toploadCentreHeight(coil, {ToploadKind::Sphere, 0, 0, 10 * inch}),
              top + std::sqrt(25.0 - 2.25 * 2.25) * inch, 1e-12);
}

}  // namespace
}  // namespace quellor
