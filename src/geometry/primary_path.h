// The primary as it is wound: one conductor along its real path, an
// Archimedean spiral on a cone (a flat spiral at 0 degrees of rise, a helix at
// 90), rather than a ring at each turn's start radius. L1 is Neumann's double
// line integral along the conductor, M the line integral of the secondary
// sheet's vector potential along it, and the tap the point along the
// conductor at which L1 with C1 resonates at a given frequency. k stays below
// 1 since both come from the same conductor and the same field.
//
// The path: the angle phi runs from 0 at the first turn's start to 2 pi Np;
// r = Rp + (pp / 2 pi) phi cos(ap), z = (pp / 2 pi) phi sin(ap). The current
// is on the conductor's surface, as at radio frequency: points of the path a
// distance d apart see each other at sqrt(d^2 + a^2), a the conductor's
// radius (the same reduced kernel that gives a ring mu0 R (ln(8R/a) - 2)).
// A strap is filaments side by side across its width (see primary_path.cpp),
// so that the turns beside each other couple across its real width, and its
// self term is that of its rectangle's geometric mean distance.
// Pure: no I/O, plain double, SI units.
#pragma once

#include <vector>

#include "geometry/coil_geometry.h"

namespace quellor {

// L1 from the conductor's start up to every whole turn, worked out once, so
// that any tap costs only the part of a turn beyond the last whole one.
struct PrimaryPathInductance {
  PrimaryCoil primary;
  std::vector<double> henriesAtWholeTurns;  // [m]: the first m turns, m = 0 .. floor(Np)
};

PrimaryPathInductance primaryPathInductance(const PrimaryCoil& primary);

// L1 of the conductor from its start up to turns (0 <= turns <= Np).
double primaryPathInductanceAtTurns(const PrimaryPathInductance& path, double turns);

// The tap, in turns along the conductor, at which L1 with C1 resonates at
// targetHertz; 0 when even the whole primary is too small to get there.
double primaryPathTuningTurns(const PrimaryPathInductance& path, double C1farads,
                              double targetHertz);

// M between the whole primary and the secondary's current sheet.
double primaryPathMutualInductance(const CoilGeometry& geometry);

// The geometric mean distance of a rectangle width by thickness from itself:
// a straight conductor of that section has the self-inductance of a filament
// pair that far apart. About 0.2235 (width + thickness); exp(-3/2) width for
// a strip of no thickness.
double rectangleGeometricMeanDistance(double width, double thickness);

}  // namespace quellor
