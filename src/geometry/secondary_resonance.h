// The secondary's own resonance from a distributed model of the winding: the
// quarter-wave frequency Fos of the winding standing over the ground plane,
// bare and with its topload, and the effective C2, the capacitance that gives
// that Fos with the current-sheet L2 (C2 = 1 / (4 pi^2 Fos^2 L2)).
//
// The winding is cut into bands along its length. Each band is a piece of the
// uniform current sheet; the bands' inductance matrix is the sheet's own,
// exact (Nagaoka's formula for every stretch of it). The bands, and the
// topload, are conductors of an axisymmetric field solution with their images
// in the ground plane (the plane baseAboveGroundMetres below the base), whose
// Maxwell capacitance matrix couples every band to every other. The potential
// is taken linear across each band between the band's two edges, and nothing
// else is assumed about it or about the current: the base is earthed, the top
// carries the topload, and the lowest mode of
//     inverse-inductance matrix . V = omega^2 . capacitance matrix . V
// over the edges' potentials gives the resonance.
// Pure: no I/O, plain double, SI units.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/coil_geometry.h"

namespace quellor {

// How finely the winding and the topload are cut. The defaults put Fos within
// 0.1 % of the figure a far finer cut converges to, over the proportions of
// every usual secondary (see the convergence test).
struct ResonanceMesh {
  int windingBands = 48;
  int toploadPanels = 24;
};

struct SecondaryResonance {
  double bareHertz = 0;          // the winding alone
  double withToploadHertz = 0;   // with the topload (the bare figure without one)
  double bareFarads = 0;         // effective C2 of the winding alone
  double withToploadFarads = 0;  // effective C2 with the topload
};

SecondaryResonance secondaryResonance(const SecondaryCoil& secondary, const Topload& topload,
                                      const ResonanceMesh& mesh = {});

// The lowest resonance, in hertz, of a line of n bands earthed at its first
// edge: bandHenries the bands' inductance matrix and edgeFarads the Maxwell
// capacitance matrix of edges 1..n, both n by n, row by row.
double quarterWaveResonance(const std::vector<double>& bandHenries,
                            const std::vector<double>& edgeFarads, std::size_t n);

}  // namespace quellor
