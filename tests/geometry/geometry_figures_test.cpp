// The figures of one design, put together: each against the pieces it is made
// of and against the resonance conditions that define the frequencies and the tap.
#include "geometry/geometry_figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/coil_capacitance.h"
#include "geometry/coil_inductance.h"

namespace quellor {
namespace {

const double pi = std::acos(-1.0);
const double inch = 0.0254;

TEST(GeometryFigures, SmallCoilWithToroid) {
  CoilGeometry geometry;
  geometry.secondary = {4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch};
  geometry.primary = {3.5 * inch, 0.5 * inch, 0.25 * inch, 10, 0};
  geometry.topload = {ToploadKind::Toroid, 16 * inch, 4 * inch, 0};
  const double C1 = 0.05e-6;
  const GeometryFigures figures = computeGeometryFigures(geometry, C1);
  EXPECT_NEAR(figures.L1henries * 1e6, 31.70, 31.70e-3);
  EXPECT_NEAR(figures.L2henries * 1e3, 23.013, 23.013e-3);
  EXPECT_NEAR(figures.Mhenries * 1e6, 96.70, 96.70e-3);
  EXPECT_NEAR(figures.k, 0.1132, 0.1132e-3);
  EXPECT_GT(figures.C2farads, figures.C2selfFarads);
  EXPECT_NEAR(figures.FopHertz, 1 / (2 * pi * std::sqrt(31.696e-6 * C1)), 1e-3 * figures.FopHertz);
  EXPECT_NEAR(figures.FosHertz * 2 * pi * std::sqrt(figures.L2henries * figures.C2farads), 1.0,
              1e-12);
  // The tap brings the primary down to Fos.
  ASSERT_GT(figures.tuningTurns, 0);
  const double tapL1 =
      primaryInductanceAtTurns(primaryInductanceMatrix(geometry.primary), figures.tuningTurns);
  EXPECT_NEAR(1 / (2 * pi * std::sqrt(tapL1 * C1)) / figures.FosHertz, 1.0, 1e-9);
}

}  // namespace
}  // namespace quellor
