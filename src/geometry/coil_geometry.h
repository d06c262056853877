// The coil as built: the secondary winding, the primary and the topload, in
// metres, and the figures that follow from them. Pure records, plain double.
#pragma once

namespace quellor {

// A single-layer solenoid, close wound or spaced: turns times pitch is its
// length. Its base stands baseHeightMetres above the primary's first turn and
// baseAboveGroundMetres above the ground plane (the floor, or the earthed
// plate the coil stands on), which the field of the winding and its topload
// sees. A builder's usual coil has its primary on the floor, which puts the
// base as high above the ground as above the primary: that is the figure to
// offer when nothing else is known (baseAboveGroundMetres = baseHeightMetres).
struct SecondaryCoil {
  double diameterMetres = 0;
  double pitchMetres = 0;
  double turns = 0;
  double wireDiameterMetres = 0;
  double baseHeightMetres = 0;
  double baseAboveGroundMetres = 0;
};

// What the primary is wound of: round tube or wire, or copper strap standing
// on edge.
enum class PrimaryConductor { Tube, Strap };

// Turns of conductor, the first at firstTurnRadiusMetres and each next one
// pitchMetres further along a line that rises riseAngleDegrees above the
// horizontal: 0 is a flat spiral, 90 a helix, anything between a cone. A
// fraction of a turn is allowed. The radius and the pitch are the conductor's
// centre's. A tube is conductorDiameterMetres thick. A strap stands on edge:
// its thickness lies along the line the turns climb (so that turns side by
// side are a pitch apart, centre to centre) and its width across it, upright
// in a flat spiral and pointing at the axis in a helix.
struct PrimaryCoil {
  double firstTurnRadiusMetres = 0;
  double pitchMetres = 0;
  double conductorDiameterMetres = 0;
  double turns = 0;
  double riseAngleDegrees = 0;
  PrimaryConductor conductor = PrimaryConductor::Tube;
  double strapWidthMetres = 0;
  double strapThicknessMetres = 0;
};

enum class ToploadKind { None, Toroid, Sphere };

// A toroid is given by its overall (major) diameter and the diameter of its
// tube (minor); a sphere by its diameter. Either rests on the top edge of the
// winding: centred on the winding's top when it clears the winding, lifted
// just enough to sit on the top turn when it does not.
struct Topload {
  ToploadKind kind = ToploadKind::None;
  double majorDiameterMetres = 0;
  double minorDiameterMetres = 0;
  double sphereDiameterMetres = 0;
};

struct CoilGeometry {
  SecondaryCoil secondary;
  PrimaryCoil primary;
  Topload topload;
};

inline double windingLengthMetres(const SecondaryCoil& secondary) {
  return secondary.turns * secondary.pitchMetres;
}

}  // namespace quellor
