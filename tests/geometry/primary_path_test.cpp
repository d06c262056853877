// The primary along its real conductor against Neumann's integral written out
// here by a different rule: the conductor sampled at equal steps of angle (the
// midpoint rule in both variables, steps a quarter of the conductor's radius),
// every pair summed; M by the sheet's rings sampled around and along; and the
// measured strap spiral.
#include "geometry/primary_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/coil_inductance.h"
#include "geometry/geometry_figures.h"

namespace quellor {
namespace {

const double pi = std::acos(-1.0);
const double inch = 0.0254;

struct PathPoint {
  double x, y, z, tx, ty, tz;  // position and d(position)/d(phi)
};

// The conductor's centre line at n equal steps of angle up to turns, or a line
// offset from it across a strap's width (upright in a flat spiral, towards the
// axis in a helix).
std::vector<PathPoint> samplePath(const PrimaryCoil& primary, double turns, int n,
                                  double offset = 0) {
  const double c = primary.pitchMetres / (2 * pi);
  const double angle = primary.riseAngleDegrees * pi / 180;
  const double outward = primary.riseAngleDegrees >= 90 ? 0 : std::cos(angle);
  const double upward = std::sin(angle);
  const double step = 2 * pi * turns / n;
  std::vector<PathPoint> points;
  for (int i = 0; i < n; ++i) {
    const double phi = (i + 0.5) * step;
    const double r = primary.firstTurnRadiusMetres + c * outward * phi - offset * upward;
    points.push_back({r * std::cos(phi), r * std::sin(phi), c * upward * phi + offset * outward,
                      c * outward * std::cos(phi) - r * std::sin(phi),
                      c * outward * std::sin(phi) + r * std::cos(phi), c * upward});
  }
  return points;
}

int stepsFor(const PrimaryCoil& primary, double turns) {
  const double angle = primary.riseAngleDegrees * pi / 180;
  const double outward = primary.riseAngleDegrees >= 90 ? 0 : std::cos(angle);
  const double outerRadius = primary.firstTurnRadiusMetres + turns * primary.pitchMetres * outward;
  const double length = 2 * pi * turns * outerRadius;
  return static_cast<int>(std::ceil(length / (0.25 * primary.conductorDiameterMetres)));
}

// L of the conductor up to every sample: L[n] for the first n samples, the
// current on the conductor's surface (points d apart meet at sqrt(d^2 + a^2)).
std::vector<double> neumannPrefixSums(const PrimaryCoil& primary, double turns, int n) {
  const std::vector<PathPoint> p = samplePath(primary, turns, n);
  const double a = 0.5 * primary.conductorDiameterMetres;
  const double step = 2 * pi * turns / n;
  std::vector<double> prefix{0.0};
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    double row = 0;
    for (int j = 0; j < i; ++j) {
      const double dx = p[i].x - p[j].x, dy = p[i].y - p[j].y, dz = p[i].z - p[j].z;
      row += (p[i].tx * p[j].tx + p[i].ty * p[j].ty + p[i].tz * p[j].tz) /
             std::sqrt(dx * dx + dy * dy + dz * dz + a * a);
    }
    const double self = p[i].tx * p[i].tx + p[i].ty * p[i].ty + p[i].tz * p[i].tz;
    sum += 2 * row + self / a;
    prefix.push_back(1e-7 * sum * step * step);
  }
  return prefix;
}

// M between the conductor and the secondary's sheet: rings of the sheet at
// 400 heights, each sampled at 128 points round, against 32 points a turn of
// the conductor, Neumann's integrand summed over all of them.
double neumannMutual(const CoilGeometry& geometry, double offset = 0) {
  const PrimaryCoil& primary = geometry.primary;
  const SecondaryCoil& secondary = geometry.secondary;
  const int n = static_cast<int>(std::ceil(32 * primary.turns));
  const std::vector<PathPoint> p = samplePath(primary, primary.turns, n, offset);
  const double step = 2 * pi * primary.turns / n;
  const double R = 0.5 * secondary.diameterMetres;
  const double length = secondary.turns * secondary.pitchMetres;
  const int heights = 400, round = 128;
  double sum = 0;
  for (int k = 0; k < heights; ++k) {
    const double z = secondary.baseHeightMetres + (k + 0.5) * length / heights;
    for (int q = 0; q < round; ++q) {
      const double psi = 2 * pi * q / round;
      const double x = R * std::cos(psi), y = R * std::sin(psi);
      const double tx = -R * std::sin(psi), ty = R * std::cos(psi);
      for (const PathPoint& point : p) {
        const double dx = point.x - x, dy = point.y - y, dz = point.z - z;
        sum += (point.tx * tx + point.ty * ty) / std::sqrt(dx * dx + dy * dy + dz * dz);
      }
    }
  }
  const double turnsPerMetre = secondary.turns / length;
  return 1e-7 * sum * step * (2 * pi / round) * (length / heights) * turnsPerMetre;
}

struct Case {
  const char* name;
  PrimaryCoil primary;
};
// Each under the small coil's winding (4.5 in by 20.1 in, 1000 turns), its
// base an inch above the primary's first turn.
const Case primaries[] = {
    {"flat spiral", {3.5 * inch, 0.5 * inch, 0.25 * inch, 10, 0}},
    {"30 degree cone", {3.5 * inch, 0.5 * inch, 0.25 * inch, 10, 30}},
    {"helix", {4 * inch, 0.5 * inch, 0.25 * inch, 8, 90}},
};

CoilGeometry withSmallCoil(const PrimaryCoil& primary) {
  CoilGeometry geometry;
  geometry.secondary = {4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch, 1 * inch};
  geometry.primary = primary;
  geometry.topload = {ToploadKind::Toroid, 16 * inch, 4 * inch, 0};
  return geometry;
}

TEST(PrimaryPath, L1MAndTheTapMeetNeumannsIntegral) {
  const double C1 = 0.05e-6;
  for (const Case& c : primaries) {
    const CoilGeometry geometry = withSmallCoil(c.primary);
    const GeometryFigures figures = computeGeometryFigures(geometry, C1);
    const int n = stepsFor(c.primary, c.primary.turns);
    const std::vector<double> L = neumannPrefixSums(c.primary, c.primary.turns, n);
    EXPECT_NEAR(figures.L1henries / L.back(), 1.0, 1e-3) << c.name;
    // A tap partway along, at 0.55 of the turns, from the same sums.
    const PrimaryPathInductance path = primaryPathInductance(c.primary);
    const double partL = L[static_cast<std::size_t>(std::lround(0.55 * n))];
    EXPECT_NEAR(primaryPathInductanceAtTurns(path, 0.55 * c.primary.turns) / partL, 1.0, 1e-3)
        << c.name;
    EXPECT_NEAR(figures.Mhenries / neumannMutual(geometry), 1.0, 1e-3) << c.name;
    EXPECT_LT(figures.k, 1.0);
    // The tap: the first sample at which L1 reaches 1 / ((2 pi Fos)^2 C1),
    // interpolated between samples.
    const double needed = 1 / (std::pow(2 * pi * figures.FosHertz, 2) * C1);
    ASSERT_GT(figures.tuningTurns, 0) << c.name;
    std::size_t i = 1;
    while (i < L.size() && L[i] < needed) ++i;
    ASSERT_LT(i, L.size()) << c.name;
    const double samples = static_cast<double>(i - 1) + (needed - L[i - 1]) / (L[i] - L[i - 1]);
    const double tap = samples * c.primary.turns / n;
    EXPECT_NEAR(figures.tuningTurns / tap, 1.0, 1e-3) << c.name << ": " << tap;
  }
}

TEST(PrimaryPath, RealSpiralLiesNearRingsHalfAPitchOut) {
  // Each turn of a flat spiral or a cone runs from its start radius out to the
  // next: rings at each turn's start come out low, rings half a pitch further
  // out near the spiral. A helix keeps one radius: rings and path agree.
  for (const Case& c : primaries) {
    const double L =
        primaryPathInductanceAtTurns(primaryPathInductance(c.primary), c.primary.turns);
    const double atStart =
        primaryInductanceAtTurns(primaryInductanceMatrix(c.primary), c.primary.turns);
    PrimaryCoil halfOut = c.primary;
    const double angle = c.primary.riseAngleDegrees * pi / 180;
    const double outward = c.primary.riseAngleDegrees >= 90 ? 0 : std::cos(angle);
    halfOut.firstTurnRadiusMetres += 0.5 * c.primary.pitchMetres * outward;
    const double halfway =
        primaryInductanceAtTurns(primaryInductanceMatrix(halfOut), c.primary.turns);
    if (outward > 0) {
      EXPECT_GT(L / atStart, 1.03) << c.name;
    } else {
      EXPECT_NEAR(L / atStart, 1.0, 0.01) << c.name;
    }
    EXPECT_NEAR(L / halfway, 1.0, 0.01) << c.name;
  }
}

TEST(PrimaryPath, TapInductanceRisesAlongTheConductor) {
  const PrimaryPathInductance path = primaryPathInductance(primaries[1].primary);
  double previous = 0;
  for (int step = 1; step <= 100; ++step) {
    const double L = primaryPathInductanceAtTurns(path, 0.1 * step);
    EXPECT_GT(L, previous) << step;
    previous = L;
  }
  // Too small a C1 asks for more than the whole primary.
  EXPECT_EQ(primaryPathTuningTurns(path, 0.001e-6, 100e3), 0.0);
}

TEST(PrimaryPath, MeasuredStrapSpiral) {
  // teslacoils4christ.org/mark.stolz/4inch/4inch.html: 15 turns of copper strap
  // 2 in by 0.030 in on edge, 6 in inside diameter, 0.53 in pitch, measured at
  // 66 uH. The strap's equivalent round conductor is 0.907 in; the path starts
  // at the strap's mid-thickness, 3.015 in from the axis. The round conductor
  // takes adjacent turns of a tall strap as closer than they are (two 2 in
  // strips 0.53 in apart are as far apart as lines 0.84 in apart), so it comes
  // out some 4 % high.
  const PrimaryCoil strap{3.015 * inch, 0.53 * inch, 0.907 * inch, 15, 0};
  const double L = primaryPathInductanceAtTurns(primaryPathInductance(strap), 15);
  EXPECT_NEAR(L / 66e-6, 1.0, 0.04);
}

// ---------------------------------------------------------------------------
// A strap on edge, written out apart from the program: the strap cut into
// equal sub-strips across its width, each a filament along its own line, and
// Neumann's integral summed over every pair of filaments by the midpoint rule
// above. Two sub-strips i and j meet, where their points meet, at the
// geometric mean distance g_ij of their two rectangles (found here by brute
// force over a grid of points in each, and for a sub-strip with itself by
// Rosa's 0.2235 (width + thickness)): the points of the pair are taken
// sqrt(D^2 + g_ij^2 - d_ij^2) apart, D their distance and d_ij that of the
// sub-strips' centres, which is D itself where they meet.
// ---------------------------------------------------------------------------

struct StrapCut {
  std::vector<double> offsets;  // the sub-strips' centres across the width
  std::vector<double> gmd;      // [|i - j|]: g_ij, which depends on |i - j| only
};

StrapCut cutStrap(const PrimaryCoil& strap, int count) {
  StrapCut cut;
  const double w = strap.strapWidthMetres / count;
  const double t = strap.strapThicknessMetres;
  for (int i = 0; i < count; ++i)
    cut.offsets.push_back((i + 0.5) * w - 0.5 * strap.strapWidthMetres);
  cut.gmd.push_back(0.2235 * (w + t));
  const int across = 24, through = 3;
  for (int k = 1; k < count; ++k) {
    double sum = 0;
    for (int a = 0; a < across; ++a) {
      for (int b = 0; b < across; ++b) {
        for (int p = 0; p < through; ++p) {
          for (int q = 0; q < through; ++q) {
            const double dy = k * w + (a - b) * w / across;
            const double dx = (p - q) * t / through;
            sum += 0.5 * std::log(dx * dx + dy * dy);
          }
        }
      }
    }
    cut.gmd.push_back(std::exp(sum / (across * across * through * through)));
  }
  return cut;
}

// Neumann's integral between sub-strips i and j of the strap up to turns.
double subStripPair(const PrimaryCoil& strap, const StrapCut& cut, int i, int j, double turns) {
  const auto at = [](int k) { return static_cast<std::size_t>(k); };
  const double g = cut.gmd[at(std::abs(i - j))];
  const double d = cut.offsets[at(i)] - cut.offsets[at(j)];
  const double widening = g * g - d * d;
  // Steps of 0.6 of the nearest distance of the pair (the midpoint rule is
  // then within some 1e-4 of a peak that wide), and at most a quarter of the
  // pitch, which parts the turns.
  const double step = std::min(0.6 * g, 0.25 * strap.pitchMetres);
  const double angle = strap.riseAngleDegrees * pi / 180;
  const double outward = strap.riseAngleDegrees >= 90 ? 0 : std::cos(angle);
  const double outer = strap.firstTurnRadiusMetres + turns * strap.pitchMetres * outward +
                       0.5 * strap.strapWidthMetres;
  const int n = static_cast<int>(std::ceil(2 * pi * turns * outer / step));
  const std::vector<PathPoint> p = samplePath(strap, turns, n, cut.offsets[at(i)]);
  const std::vector<PathPoint> q = samplePath(strap, turns, n, cut.offsets[at(j)]);
  double sum = 0;
  for (int a = 0; a < n; ++a) {
    const PathPoint& pa = p[at(a)];
    // A sub-strip with itself: every pair of points twice, and the point with
    // itself once.
    const int first = i == j ? a : 0;
    double row = 0;
    for (int b = first; b < n; ++b) {
      const PathPoint& qb = q[at(b)];
      const double dx = pa.x - qb.x, dy = pa.y - qb.y, dz = pa.z - qb.z;
      const double term = (pa.tx * qb.tx + pa.ty * qb.ty + pa.tz * qb.tz) /
                          std::sqrt(dx * dx + dy * dy + dz * dz + widening);
      row += (i == j && b != a) ? 2 * term : term;
    }
    sum += row;
  }
  const double dphi = 2 * pi * turns / n;
  return 1e-7 * sum * dphi * dphi;
}

// L of the strap up to turns: the pairs of sub-strips, each with its share of
// the current. In a flat spiral a pair depends only on how far apart the two
// sub-strips stand, so that each distance is summed once.
double strapNeumann(const PrimaryCoil& strap, int count, double turns) {
  const StrapCut cut = cutStrap(strap, count);
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    for (int j = i; j < count; ++j) {
      if (strap.riseAngleDegrees == 0 && i > 0) {
        sum += (j == i ? 1 : 2) * subStripPair(strap, cut, 0, j - i, turns);
      } else {
        sum += (j == i ? 1 : 2) * subStripPair(strap, cut, i, j, turns);
      }
    }
  }
  return sum / (count * count);
}

PrimaryCoil strapOf(PrimaryCoil primary, double widthInches, double thicknessInches) {
  primary.conductor = PrimaryConductor::Strap;
  primary.strapWidthMetres = widthInches * inch;
  primary.strapThicknessMetres = thicknessInches * inch;
  return primary;
}

TEST(PrimaryPath, StrapRectangleGeometricMeanDistance) {
  // Maxwell's figures: a strip of no thickness exp(-3/2) of its width, a
  // square 0.44705 of its side; Rosa's 0.2235 (a + b) between them.
  EXPECT_NEAR(rectangleGeometricMeanDistance(1.0, 0.0), 0.223130, 1e-6);
  EXPECT_NEAR(rectangleGeometricMeanDistance(1.0, 1.0), 0.447049, 1e-5);
  EXPECT_NEAR(rectangleGeometricMeanDistance(2.0, 0.03) / (0.2235 * 2.03), 1.0, 2e-3);
  EXPECT_NEAR(rectangleGeometricMeanDistance(1.0, 1e-9), 0.223130, 1e-6);
}

TEST(PrimaryPath, StrapL1MAndTheTapMeetNeumannsIntegralOverItsSection) {
  // Straps 1 in by 0.05 in on edge under the small coil, cut into 4 sub-strips.
  // The written-out sum comes down on the program's figure as the cut gets
  // finer: for the flat strap 10.863, 10.787 and 10.760 uH in 2, 4 and 8
  // sub-strips against the program's 10.749; at 4 it is some 0.4 % high.
  const Case straps[] = {
      {"flat strap spiral", strapOf({3.5 * inch, 0.5 * inch, 0, 6, 0}, 1.0, 0.05)},
      {"30 degree strap cone", strapOf({3.5 * inch, 0.5 * inch, 0, 6, 30}, 1.0, 0.05)},
      {"strap helix", strapOf({4 * inch, 0.5 * inch, 0, 5, 90}, 1.0, 0.05)},
  };
  const double C1 = 0.1e-6;
  for (const Case& c : straps) {
    const CoilGeometry geometry = withSmallCoil(c.primary);
    const GeometryFigures figures = computeGeometryFigures(geometry, C1);
    const double L = strapNeumann(c.primary, 4, c.primary.turns);
    EXPECT_NEAR(figures.L1henries / L, 1.0, 0.01) << c.name;
    const PrimaryPathInductance path = primaryPathInductance(c.primary);
    PrimaryCoil part = c.primary;
    part.turns = 0.55 * c.primary.turns;
    EXPECT_NEAR(primaryPathInductanceAtTurns(path, part.turns) / strapNeumann(part, 4, part.turns),
                1.0, 0.01)
        << c.name;
    double M = 0;
    const StrapCut cut = cutStrap(c.primary, 4);
    for (const double u : cut.offsets) M += neumannMutual(geometry, u) / 4;
    EXPECT_NEAR(figures.Mhenries / M, 1.0, 0.01) << c.name;
    EXPECT_LT(figures.k, 1.0);
    // At the program's tap the strap written out here has the L1 that tunes
    // C1 to Fos. L1 grows at least as fast as the turns along the conductor,
    // so a tap 1 % off would miss that L1 by 1 % or more.
    ASSERT_GT(figures.tuningTurns, 0) << c.name;
    PrimaryCoil tapped = c.primary;
    tapped.turns = figures.tuningTurns;
    const double needed = 1 / (std::pow(2 * pi * figures.FosHertz, 2) * C1);
    EXPECT_NEAR(strapNeumann(tapped, 4, tapped.turns) / needed, 1.0, 0.01) << c.name;
  }
}

TEST(PrimaryPath, MeasuredStrapSpiralAsAStrap) {
  // teslacoils4christ.org/mark.stolz/4inch/4inch.html: 15 turns of copper strap
  // 2 in by 0.030 in on edge, 6 in inside diameter (the first turn's centre
  // 3.015 in from the axis), 0.5 in gaps, 0.53 in pitch, measured at 66 uH.
  const PrimaryCoil strap = strapOf({3.015 * inch, 0.53 * inch, 0, 15, 0}, 2.0, 0.03);
  const double L = primaryPathInductanceAtTurns(primaryPathInductance(strap), 15);
  EXPECT_NEAR(L / 66e-6, 1.0, 0.03);
  // And the strap written out here, in 4 sub-strips.
  const double written = strapNeumann(strap, 4, 15);
  EXPECT_NEAR(L / written, 1.0, 0.01);
}

}  // namespace
}  // namespace quellor
