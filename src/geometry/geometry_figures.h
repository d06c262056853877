// Everything the geometry screen shows, computed from the coil's dimensions and
// the primary capacitance in force: L1, M and the tap along the primary's
// real conductor (primary_path), L2 of the secondary's current sheet, Fos and
// the effective C2 from the distributed model of the winding over the ground
// (secondary_resonance). Pure: no I/O, plain double, SI units.
#pragma once

#include "geometry/coil_geometry.h"

namespace quellor {

struct GeometryFigures {
  double L1henries = 0;
  double L2henries = 0;
  double Mhenries = 0;
  double k = 0;
  // The effective C2: the capacitance that resonates with L2 at the Fos of the
  // distributed model of the winding over the ground.
  double C2selfFarads = 0;  // the bare winding
  double C2farads = 0;      // with the topload
  double FopHertz = 0;      // the whole primary with C1
  double FosHertz = 0;      // L2 with C2 and its topload
  // The primary tap, in turns with a fraction, at which Fop equals Fos; 0 when
  // the whole primary is too small to come down to Fos.
  double tuningTurns = 0;
};

GeometryFigures computeGeometryFigures(const CoilGeometry& geometry, double C1farads);

}  // namespace quellor
