// The secondary's capacitance from an axisymmetric field solution: rings of
// charge on the winding and the topload, with their images in the ground plane
// at the winding's base, so that the winding's potential rises linearly from 0
// at its base to the top and the topload stands at the top's potential. The
// capacitance is the one that stores the same energy at the top's voltage.
// Pure: no I/O, plain double, SI units.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/coil_geometry.h"

namespace quellor {

inline constexpr double vacuumPermittivity = 8.8541878128e-12;  // F/m

// A curve of the meridian half-plane (rho >= 0, z the height above the ground
// plane) that, turned about the axis, gives a charged surface: a straight
// segment or a circular arc, its potential rising linearly along it from
// startVolts to endVolts, cut into panels of constant surface charge.
struct ChargedCurve {
  bool isArc = false;
  // A segment runs from (rhoStart, zStart) to (rhoEnd, zEnd).
  double rhoStart = 0, zStart = 0, rhoEnd = 0, zEnd = 0;
  // An arc of the circle of radius arcRadius about (rhoCentre, zCentre), from
  // angleStart to angleEnd (radians from the outward radial direction towards +z).
  double rhoCentre = 0, zCentre = 0, arcRadius = 0, angleStart = 0, angleEnd = 0;
  double startVolts = 1, endVolts = 1;
  int panels = 16;
  // Panels closer together at both ends, where an open edge gathers charge.
  bool isGradedAtEnds = false;
};

// 2W / V^2 for the charged surfaces, V = 1 volt the highest potential given
// (the potentials are given in volts of that scale); with hasGroundPlane the
// plane z = 0 is held at 0 volts.
double capacitanceOfCurves(const std::vector<ChargedCurve>& curves, bool hasGroundPlane);

// The Maxwell capacitance matrix of the panels the curves are cut into, each
// panel taken as a conductor of its own: the charge on panel i is
// sum_j farads[i n + j] V_j with V_j the potential of panel j (symmetric, the
// collocation's small asymmetry averaged out). The panels come curve by curve
// in order, each with its parameter range along its curve (0 at the curve's
// start, 1 at its end); the curves' potentials are not used.
struct PanelSpan {
  std::size_t curveIndex = 0;
  double tStart = 0;
  double tEnd = 0;
};
struct PanelCapacitanceMatrix {
  std::vector<PanelSpan> panels;
  std::vector<double> farads;  // n by n, row by row
};
PanelCapacitanceMatrix panelCapacitanceMatrix(const std::vector<ChargedCurve>& curves,
                                              bool hasGroundPlane);

// The winding of a secondary whose base stands baseAboveGroundMetres above the
// ground plane, as a charged curve of the meridian half-plane, and its topload
// placed on it; both with the potentials of the linear picture (0 at the base,
// 1 volt at the top and on the topload).
ChargedCurve windingCurve(const SecondaryCoil& secondary, int panels);
ChargedCurve toploadCurve(const SecondaryCoil& secondary, const Topload& topload, int panels);

// How finely the surfaces are cut. The bare winding's figure converges from
// below as 1/panels^2; the defaults put it within 0.15 % of the converged one
// (the topload's within 0.1 %) for coils of every usual size, in well under a
// millisecond.
struct CapacitanceMesh {
  int windingPanels = 32;
  int toploadPanels = 24;
};

struct SecondaryCapacitance {
  double selfFarads = 0;         // the bare winding
  double withToploadFarads = 0;  // winding and topload together (self without a topload)
};

SecondaryCapacitance secondaryCapacitance(const SecondaryCoil& secondary, const Topload& topload,
                                          const CapacitanceMesh& mesh = {});

// The height of the topload's centre above the winding's base.
double toploadCentreHeight(const SecondaryCoil& secondary, const Topload& topload);

}  // namespace quellor
