// Inductances of the coil from its dimensions: thin circular filaments for the
// primary, a uniform current sheet for the secondary, Maxwell's formula for
// every pair. Pure: no I/O, plain double, SI units.
#pragma once

#include <vector>

#include "geometry/coil_geometry.h"

namespace quellor {

inline constexpr double vacuumPermeability = 4e-7 * 3.14159265358979323846;  // H/m

// Mutual inductance of two coaxial circular filaments of radii radiusA and
// radiusB whose planes are axialDistance apart (Maxwell).
double filamentMutualInductance(double radiusA, double radiusB, double axialDistance);

// Self-inductance of a circular loop of a round conductor with the current on
// its surface, as at radio frequency: mu0 R (ln(8R/a) - 2), a the conductor radius.
double loopSelfInductance(double loopRadius, double conductorRadius);

// Nagaoka's coefficient of a current sheet of diameter over length
// diameterOverLength: the ratio of its inductance to that of the same sheet
// infinitely long.
double nagaokaCoefficient(double diameterOverLength);

// The secondary as a uniform current sheet.
double currentSheetInductance(const SecondaryCoil& secondary);

// One turn of the primary: a circle at its radius and height above the first
// turn; weight is 1 for a full turn and the fraction for a last partial turn.
struct PrimaryFilament {
  double radiusMetres = 0;
  double heightMetres = 0;
  double weight = 1;
};

std::vector<PrimaryFilament> primaryFilaments(const PrimaryCoil& primary);

// The inductance matrix of the primary's turns taken whole: self-inductances on
// the diagonal, Maxwell's mutual inductances off it. Built once, it gives L1 at
// any tap (primaryInductanceAtTurns) without a new field computation.
struct PrimaryInductanceMatrix {
  PrimaryCoil primary;
  std::vector<std::vector<double>> henries;
};

PrimaryInductanceMatrix primaryInductanceMatrix(const PrimaryCoil& primary);

// L1 of the primary tapped at turns (0 < turns <= the primary's own): every pair
// of turns w_i w_j M_ij plus each turn's own w_i L_i, a partial turn weighted by
// its fraction (its flux linkage with the others scales with its length, and so
// to first order does its own).
double primaryInductanceAtTurns(const PrimaryInductanceMatrix& matrix, double turns);

// Mutual inductance between a circular filament of radius ringRadius at
// ringHeight above the primary's first turn and the secondary's sheet: the
// filament formula integrated over the sheet's length (composite
// Gauss-Legendre), times the turns per unit length.
double ringSheetMutualInductance(double ringRadius, double ringHeight,
                                 const SecondaryCoil& secondary);

// Mutual inductance between the primary and the secondary sheet: each primary
// turn's filament formula integrated over the sheet's length (composite
// Gauss-Legendre), times the turns per unit length.
double primarySecondaryMutualInductance(const CoilGeometry& geometry);

// The tap, in turns with a fraction, at which the primary with C1 resonates at
// targetHertz; 0 when even the whole primary is too small to get there.
double tuningTurns(const PrimaryInductanceMatrix& matrix, double C1farads, double targetHertz);

}  // namespace quellor
