/*
 * Derives the primary's and secondary's figures separately from one geometry, then joins them
 * through the coupling and the tap.
 */
#include "geometry/geometry_figures.h"

#include <cmath>

#include "geometry/coil_inductance.h"
#include "geometry/primary_path.h"
#include "geometry/secondary_resonance.h"

namespace quellor {

GeometryFigures computeGeometryFigures(const CoilGeometry& geometry, double C1farads) {
  const double pi = std::acos(-1.0);
  GeometryFigures figures;
  const PrimaryPathInductance primary = primaryPathInductance(geometry.primary);
  figures.L1henries = primaryPathInductanceAtTurns(primary, geometry.primary.turns);
  figures.L2henries = currentSheetInductance(geometry.secondary);
  figures.Mhenries = primaryPathMutualInductance(geometry);
  // M over the geometric mean of L1 and L2: 100 uH, 40 mH and M of 200 uH give 0.0002 / 0.002 =
  // 0.1.
  figures.k = figures.Mhenries / std::sqrt(figures.L1henries * figures.L2henries);
  const SecondaryResonance resonance = secondaryResonance(geometry.secondary, geometry.topload);
  figures.C2selfFarads = resonance.bareFarads;
  figures.C2farads = resonance.withToploadFarads;
  figures.FopHertz = 1.0 / (2.0 * pi * std::sqrt(figures.L1henries * C1farads));
  figures.FosHertz = resonance.withToploadHertz;
  // Needs FosHertz set above, and reuses the path solved for L1 so both describe the same
  // conductor.
  figures.tuningTurns = primaryPathTuningTurns(primary, C1farads, figures.FosHertz);
  return figures;
}

}  // namespace quellor
