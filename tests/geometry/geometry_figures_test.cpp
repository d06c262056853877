// The figures of one design, put together: each against the pieces it is made
// of and against the resonance conditions that define the frequencies and the tap.
#include "geometry/geometry_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/coil_capacitance.h"
#include "geometry/coil_inductance.h"
#include "geometry/geometry_entries.h"
#include "geometry/primary_path.h"
#include "params/parameter_table.h"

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
  // L1 and M along the spiral conductor, each within 0.1 % of Neumann's
  // integral written out in primary_path_test; k from them.
  EXPECT_NEAR(figures.L1henries * 1e6, 33.68, 33.68e-3);
  EXPECT_NEAR(figures.L2henries * 1e3, 23.013, 23.013e-3);
  EXPECT_NEAR(figures.Mhenries * 1e6, 97.64, 97.64e-3);
  EXPECT_NEAR(figures.k, 97.64 / std::sqrt(33.68 * 23013), 0.1109e-3);
  EXPECT_GT(figures.C2farads, figures.C2selfFarads);
  EXPECT_NEAR(figures.FopHertz, 1 / (2 * pi * std::sqrt(33.68e-6 * C1)), 1e-3 * figures.FopHertz);
  EXPECT_NEAR(figures.FosHertz * 2 * pi * std::sqrt(figures.L2henries * figures.C2farads), 1.0,
              1e-12);
  // The tap brings the primary down to Fos.
  ASSERT_GT(figures.tuningTurns, 0);
  const double tapL1 =
      primaryPathInductanceAtTurns(primaryPathInductance(geometry.primary), figures.tuningTurns);
  EXPECT_NEAR(1 / (2 * pi * std::sqrt(tapL1 * C1)) / figures.FosHertz, 1.0, 1e-9);
}

TEST(GeometryFigures, EveryDesignWithinTheEntryLimitsGivesFiniteFigures) {
  // Sizes drawn at random, log-uniformly, across each entry's whole range
  // (the resonator rows' own for D, s, n and dw): no NaN, no infinity, no
  // negative inductance or capacitance, and k below 1.
  const ParameterTable parameters = buildParameterTable();
  std::mt19937 random(19);
  for (int design = 0; design < 200; ++design) {
    GeometryEntries entries = typicalSmallCoil();
    for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
      const EntryLimits limits =
          entryLimits(geometryEntry(static_cast<GeometryEntryId>(i)), parameters, entries);
      const double low = static_cast<double>(limits.lowLimit);
      const double high = static_cast<double>(limits.highLimit);
      const double u = std::uniform_real_distribution<double>(0, 1)(random);
      entries.values[i] = low > 0 ? low * std::pow(high / low, u) : low + (high - low) * u;
    }
    entries.toploadLetter = "TSN"[design % 3];
    const GeometryFigures figures = computeGeometryFigures(coilGeometryOf(entries), 0.127e-6);
    for (const double value : {figures.L1henries, figures.L2henries, figures.C2selfFarads,
                               figures.C2farads, figures.FopHertz, figures.FosHertz}) {
      EXPECT_TRUE(std::isfinite(value) && value > 0)
          << design << ": " << value << " D " << entries.values[0] << " s " << entries.values[1]
          << " n " << entries.values[2] << " Rp " << entries.values[5] << " pp "
          << entries.values[6] << " Np " << entries.values[8] << " kind " << entries.toploadLetter
          << " L1 " << figures.L1henries << " L2 " << figures.L2henries << " C2s "
          << figures.C2selfFarads << " C2 " << figures.C2farads;
    }
    EXPECT_TRUE(std::isfinite(figures.Mhenries)) << design;
    EXPECT_LT(std::fabs(figures.k), 1.0) << design;
    EXPECT_GE(figures.tuningTurns, 0.0) << design;
    EXPECT_LE(figures.tuningTurns, entries[GeometryEntryId::Np]) << design;
  }
}

}  // namespace
}  // namespace quellor
