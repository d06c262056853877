// The distributed model of the secondary against published measurements of
// bare windings, against closed forms of lumped lines, against a far finer
// cut of itself, and against the linear-potential field solution where a big
// topload makes that picture exact.
#include "geometry/secondary_resonance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/coil_capacitance.h"
#include "geometry/coil_inductance.h"

namespace quellor {
namespace {

const double pi = std::acos(-1.0);
const double millimetre = 0.001;
const double inch = 0.0254;

// Single-layer windings standing alone over the floor, their self-resonance
// measured in a room (small signal, base earthed). Sizes in millimetres as
// published, the bare copper diameter of the gauge given.
struct MeasuredCoil {
  const char* name;
  const char* source;
  double turns, heightMm, diameterMm, baseAboveGroundMm, wireMm, measuredKilohertz;
};
const MeasuredCoil measuredCoils[] = {
    {"A", "pupman.com/listarchives/2001/February/msg00090.html, msg00174.html", 725, 1600, 580, 150,
     2.052, 90.9},
    {"B",
     "pupman.com/listarchives/2001/February/msg00090.html; "
     "hotstreamer.deanostoybox.com/tssp/list/m.000617.html",
     1001, 762, 260.6, 25, 0.511, 148.4},
    {"C", "hotstreamer.deanostoybox.com/tssp/list/m.000617.html", 2989, 1030, 221, 360, 0.321,
     61.9},
    {"D", "pupman.com/listarchives/2001/February/msg00174.html", 979, 680, 200, 500, 0.644, 202.7},
    {"E", "hotstreamer.deanostoybox.com/tssp/list/m.000620.html, m.000635.html", 346, 441.6, 384,
     500, 0.966, 221.3},
    {"F", "pupman.com/listarchives/2001/February/msg00174.html", 1950, 1410, 163.3, 500, 0.640,
     147.7},
};

SecondaryCoil coilOf(const MeasuredCoil& c) {
  return {c.diameterMm * millimetre,
          c.heightMm * millimetre / c.turns,
          c.turns,
          c.wireMm * millimetre,
          0,
          c.baseAboveGroundMm * millimetre};
}

TEST(SecondaryResonance, MeasuredBareWindings) {
  // Nothing in the model was fitted to these coils: physics and a cut fine
  // enough to have converged. What it cannot know (the room, the former's
  // dielectric, the leads) leaves it some per cent from each.
  double sumOfSquares = 0;
  for (const MeasuredCoil& c : measuredCoils) {
    const double kilohertz = secondaryResonance(coilOf(c), {}).bareHertz / 1e3;
    const double error = kilohertz / c.measuredKilohertz - 1;
    sumOfSquares += error * error;
    EXPECT_LT(std::fabs(error), 0.065) << c.name << " (" << c.source << "): " << kilohertz
                                       << " kHz against " << c.measuredKilohertz;
  }
  EXPECT_LT(std::sqrt(sumOfSquares / std::size(measuredCoils)), 0.041);
}

// A uniform line of n bands, each of inductance h and capacitance h to the
// ground at its upper edge (half of it at the open top): 1 H/m and 1 F/m over
// a length of 1 m, whose quarter wave is 1/4 Hz. The ladder's own exact
// lowest mode is omega = 2 n sin(pi / (2 (2n))) for that loading.
TEST(SecondaryResonance, UniformLadderMeetsItsClosedForm) {
  for (const std::size_t n : {1u, 4u, 16u, 64u}) {
    const double h = 1.0 / static_cast<double>(n);
    std::vector<double> henries(n * n, 0.0), farads(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
      henries[i * n + i] = h;
      farads[i * n + i] = i + 1 == n ? h / 2 : h;
    }
    const double ladder = 2 * static_cast<double>(n) * std::sin(pi / (4 * static_cast<double>(n)));
    EXPECT_NEAR(quarterWaveResonance(henries, farads, n), ladder / (2 * pi), 1e-9) << n;
    EXPECT_NEAR(quarterWaveResonance(henries, farads, n), 0.25, 0.25 * 0.21 / (n * n)) << n;
  }
}

// Two bands with a mutual inductance and a mutual capacitance: the lowest root
// of det(D^T M^-1 D - omega^2 C) = 0 by the quadratic formula.
TEST(SecondaryResonance, TwoCoupledBandsMeetTheQuadratic) {
  const double L1 = 3e-3, L2 = 2e-3, M = 1e-3;          // H
  const double C11 = 5e-12, C22 = 4e-12, C12 = -1e-12;  // F
  // M^-1, then D^T M^-1 D with D = [[1, 0], [-1, 1]].
  const double det = L1 * L2 - M * M;
  const double a = L2 / det, b = -M / det, d = L1 / det;
  const double g11 = a - 2 * b + d, g12 = b - d, g22 = d;
  // det(G - x C) = 0: (g11 - x C11)(g22 - x C22) - (g12 - x C12)^2 = 0.
  const double qa = C11 * C22 - C12 * C12;
  const double qb = -(g11 * C22 + g22 * C11 - 2 * g12 * C12);
  const double qc = g11 * g22 - g12 * g12;
  const double x = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
  const double expected = std::sqrt(x) / (2 * pi);
  EXPECT_NEAR(quarterWaveResonance({L1, M, M, L2}, {C11, C12, C12, C22}, 2) / expected, 1.0, 1e-10);
}

struct Case {
  SecondaryCoil secondary;
  Topload topload;
};
const Case variedCoils[] = {
    // Short and fat, tall and thin, the small coil with its toroid, a sphere
    // on a coil standing high, a coil on the floor itself.
    {{500 * millimetre, 0.5 * millimetre, 300, 0.4 * millimetre, 0, 100 * millimetre}, {}},
    {{100 * millimetre, 0.3 * millimetre, 3000, 0.25 * millimetre, 0, 500 * millimetre}, {}},
    {{4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch, 1 * inch},
     {ToploadKind::Toroid, 16 * inch, 4 * inch, 0}},
    {{12 * inch, 0.05 * inch, 500, 0.04 * inch, 0, 40 * inch},
     {ToploadKind::Sphere, 0, 0, 6 * inch}},
    {{200 * millimetre, 0.7 * millimetre, 1000, 0.6 * millimetre, 0, 0}, {}},
};

TEST(SecondaryResonance, DefaultCutIsWithinATenthOfAPerCentOfAFarFinerOne) {
  for (const Case& c : variedCoils) {
    const SecondaryResonance usual = secondaryResonance(c.secondary, c.topload);
    const SecondaryResonance fine = secondaryResonance(c.secondary, c.topload, {192, 96});
    EXPECT_NEAR(usual.bareHertz / fine.bareHertz, 1.0, 1e-3) << c.secondary.diameterMetres;
    EXPECT_NEAR(usual.withToploadHertz / fine.withToploadHertz, 1.0, 1e-3)
        << c.secondary.diameterMetres;
  }
}

TEST(SecondaryResonance, EffectiveCapacitanceResonatesWithTheSheetInductance) {
  for (const Case& c : variedCoils) {
    const SecondaryResonance r = secondaryResonance(c.secondary, c.topload);
    const double L2 = currentSheetInductance(c.secondary);
    EXPECT_NEAR(2 * pi * r.bareHertz * std::sqrt(L2 * r.bareFarads), 1.0, 1e-12);
    EXPECT_NEAR(2 * pi * r.withToploadHertz * std::sqrt(L2 * r.withToploadFarads), 1.0, 1e-12);
    if (c.topload.kind == ToploadKind::None) {
      EXPECT_EQ(r.withToploadHertz, r.bareHertz);
    } else {
      EXPECT_LT(r.withToploadHertz, r.bareHertz);
    }
  }
}

TEST(SecondaryResonance, BigToploadMakesThePotentialLinear) {
  // With a topload far bigger than the winding's own capacitance, the current
  // is nearly the same all along the winding and its potential rises linearly:
  // the linear-potential field solution's stored-energy capacitance is then
  // the effective one. The ground at the base for both.
  const SecondaryCoil coil{4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch, 0};
  const Topload toroid{ToploadKind::Toroid, 40 * inch, 12 * inch, 0};
  const double distributed = secondaryResonance(coil, toroid).withToploadFarads;
  const double linear = secondaryCapacitance(coil, toroid, {160, 120}).withToploadFarads;
  EXPECT_NEAR(distributed / linear, 1.0, 0.01);
}

TEST(SecondaryResonance, RaisingTheBaseRaisesFosTowardsTheFreeSpaceFigure) {
  SecondaryCoil coil{200 * millimetre, 0.7 * millimetre, 1000, 0.6 * millimetre, 0, 0};
  double previous = 0;
  for (const double base : {0.0, 0.1, 0.3, 1.0, 3.0, 30.0}) {
    coil.baseAboveGroundMetres = base;
    const double hertz = secondaryResonance(coil, {}).bareHertz;
    EXPECT_GT(hertz, previous) << base;
    previous = hertz;
  }
  coil.baseAboveGroundMetres = 300.0;
  EXPECT_NEAR(secondaryResonance(coil, {}).bareHertz / previous, 1.0, 2e-3);
}

TEST(SecondaryResonance, PanelMatrixHoldsTheSphereAboveGround) {
  // A sphere of radius R with its centre h above the plane: C = 4 pi eps0 R
  // sinh(a) sum 1/sinh(n a), cosh(a) = h / R, summed here by hand.
  const double R = 0.5, h = 1.0;
  ChargedCurve sphere;
  sphere.isArc = true;
  sphere.zCentre = h;
  sphere.arcRadius = R;
  sphere.angleStart = -pi / 2;
  sphere.angleEnd = pi / 2;
  sphere.panels = 60;
  const PanelCapacitanceMatrix matrix = panelCapacitanceMatrix({sphere}, true);
  const std::size_t n = matrix.panels.size();
  double total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      total += matrix.farads[i * n + j];
      EXPECT_EQ(matrix.farads[i * n + j], matrix.farads[j * n + i]);
      if (i != j) {
        EXPECT_LT(matrix.farads[i * n + j], 0.0);
      }
    }
    EXPECT_GT(matrix.farads[i * n + i], 0.0);
  }
  const double alpha = std::acosh(h / R);
  double series = 0;
  for (int k = 1; k < 200; ++k) series += 1 / std::sinh(k * alpha);
  const double exact = 4 * pi * vacuumPermittivity * R * std::sinh(alpha) * series;
  EXPECT_NEAR(total / exact, 1.0, 1e-3);
}

}  // namespace
}  // namespace quellor
