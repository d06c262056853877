// Collision tests between the parts of the coil, each part reduced to a point,
// a segment, a rectangle or a disc of the meridian half-plane.
#include "geometry/geometry_validity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "geometry/coil_capacitance.h"

namespace quellor {

namespace {

struct MeridianPoint {
  double rho = 0;
  double z = 0;
};

struct Segment {
  MeridianPoint start;
  MeridianPoint end;
};

// An axis-aligned rectangle rhoLow..rhoHigh by zLow..zHigh.
struct Rectangle {
  double rhoLow = 0, rhoHigh = 0, zLow = 0, zHigh = 0;
};

double distance(MeridianPoint a, MeridianPoint b) { return std::hypot(a.rho - b.rho, a.z - b.z); }

double distanceToSegment(MeridianPoint point, const Segment& segment) {
  const double dRho = segment.end.rho - segment.start.rho;
  const double dz = segment.end.z - segment.start.z;
  const double lengthSquared = dRho * dRho + dz * dz;
  double t = 0.0;
  if (lengthSquared > 0.0) {
    t = ((point.rho - segment.start.rho) * dRho + (point.z - segment.start.z) * dz) / lengthSquared;
    t = std::clamp(t, 0.0, 1.0);
  }
  return distance(point, {segment.start.rho + t * dRho, segment.start.z + t * dz});
}

double distanceToRectangle(MeridianPoint point, const Rectangle& box) {
  const double rhoOutside = std::max({box.rhoLow - point.rho, 0.0, point.rho - box.rhoHigh});
  const double zOutside = std::max({box.zLow - point.z, 0.0, point.z - box.zHigh});
  return std::hypot(rhoOutside, zOutside);
}

bool crosses(const Segment& a, const Segment& b) {
  auto side = [](MeridianPoint p, MeridianPoint q, MeridianPoint r) {
    return (q.rho - p.rho) * (r.z - p.z) - (q.z - p.z) * (r.rho - p.rho);
  };
  const double d1 = side(b.start, b.end, a.start);
  const double d2 = side(b.start, b.end, a.end);
  const double d3 = side(a.start, a.end, b.start);
  const double d4 = side(a.start, a.end, b.end);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
         d4 != 0;
}

// The least distance between a segment and a rectangle: zero when they meet.
double segmentToRectangle(const Segment& segment, const Rectangle& box) {
  double least =
      std::min(distanceToRectangle(segment.start, box), distanceToRectangle(segment.end, box));
  const MeridianPoint corners[] = {{box.rhoLow, box.zLow},
                                   {box.rhoHigh, box.zLow},
                                   {box.rhoHigh, box.zHigh},
                                   {box.rhoLow, box.zHigh}};
  for (int i = 0; i < 4; ++i) {
    least = std::min(least, distanceToSegment(corners[i], segment));
    if (crosses(segment, {corners[i], corners[(i + 1) % 4]})) return 0.0;
  }
  return least;
}

bool isPositive(double value) { return std::isfinite(value) && value > 0.0; }

// The primary's meridian trace: from its first turn, pitch by pitch along the
// rise angle, as far as its turns reach.
Segment primaryTrace(const PrimaryCoil& primary) {
  const double pi = std::acos(-1.0);
  const double angle = primary.riseAngleDegrees * pi / 180.0;
  const double outward = primary.riseAngleDegrees >= 90.0 ? 0.0 : std::cos(angle);
  const double along = primary.turns * primary.pitchMetres;
  return {{primary.firstTurnRadiusMetres, 0.0},
          {primary.firstTurnRadiusMetres + along * outward, along * std::sin(angle)}};
}

// A strap's meridian trace: its section (width across the trace, thickness
// along it) swept along the primary's trace, a rectangle turned with it.
struct StrapBand {
  MeridianPoint start;              // the trace's start, moved back half the thickness
  double alongRho = 0, alongZ = 0;  // unit vector along the trace
  double length = 0;                // the trace's length and the thickness
  double halfWidth = 0;
  std::array<MeridianPoint, 4> corners{};

  // Inside or on the band.
  bool holds(MeridianPoint point) const {
    const double dRho = point.rho - start.rho;
    const double dz = point.z - start.z;
    const double along = dRho * alongRho + dz * alongZ;
    const double across = -dRho * alongZ + dz * alongRho;
    return along >= 0.0 && along <= length && std::fabs(across) <= halfWidth;
  }
  double distanceTo(MeridianPoint point) const {
    if (holds(point)) return 0.0;
    double least = distanceToSegment(point, {corners[0], corners[1]});
    for (std::size_t i = 1; i < 4; ++i) {
      least = std::min(least, distanceToSegment(point, {corners[i], corners[(i + 1) % 4]}));
    }
    return least;
  }
  bool meets(const Rectangle& box) const {
    for (std::size_t i = 0; i < 4; ++i) {
      if (segmentToRectangle({corners[i], corners[(i + 1) % 4]}, box) <= 0.0) return true;
    }
    return holds({box.rhoLow, box.zLow}) || holds({box.rhoHigh, box.zHigh});
  }
  double lowestZ() const {
    return std::min({corners[0].z, corners[1].z, corners[2].z, corners[3].z});
  }
  double innermostRho() const {
    return std::min({corners[0].rho, corners[1].rho, corners[2].rho, corners[3].rho});
  }
};

StrapBand strapBand(const PrimaryCoil& primary, const Segment& trace) {
  StrapBand band;
  const double pi = std::acos(-1.0);
  const double angle = primary.riseAngleDegrees * pi / 180.0;
  band.alongRho = primary.riseAngleDegrees >= 90.0 ? 0.0 : std::cos(angle);
  band.alongZ = std::sin(angle);
  const double halfThickness = 0.5 * primary.strapThicknessMetres;
  band.start = {trace.start.rho - halfThickness * band.alongRho,
                trace.start.z - halfThickness * band.alongZ};
  band.length = distance(trace.start, trace.end) + primary.strapThicknessMetres;
  band.halfWidth = 0.5 * primary.strapWidthMetres;
  const MeridianPoint end{band.start.rho + band.length * band.alongRho,
                          band.start.z + band.length * band.alongZ};
  // The normal across the trace: upright in a flat spiral, towards the axis
  // in a helix.
  const double acrossRho = -band.alongZ * band.halfWidth;
  const double acrossZ = band.alongRho * band.halfWidth;
  band.corners = {{{band.start.rho - acrossRho, band.start.z - acrossZ},
                   {end.rho - acrossRho, end.z - acrossZ},
                   {end.rho + acrossRho, end.z + acrossZ},
                   {band.start.rho + acrossRho, band.start.z + acrossZ}}};
  return band;
}

}  // namespace

std::vector<BuildFault> geometryThatCannotBeBuilt(const CoilGeometry& geometry) {
  const SecondaryCoil& secondary = geometry.secondary;
  const PrimaryCoil& primary = geometry.primary;
  const Topload& topload = geometry.topload;
  std::vector<BuildFault> faults;

  bool areSizesSound = true;
  for (const double size : {secondary.diameterMetres, secondary.pitchMetres, secondary.turns,
                            secondary.wireDiameterMetres, primary.firstTurnRadiusMetres,
                            primary.pitchMetres, primary.conductorDiameterMetres, primary.turns}) {
    areSizesSound = areSizesSound && isPositive(size);
  }
  areSizesSound = areSizesSound && std::isfinite(secondary.baseHeightMetres) &&
                  std::isfinite(secondary.baseAboveGroundMetres) &&
                  primary.riseAngleDegrees >= 0.0 && primary.riseAngleDegrees <= 90.0;
  if (primary.conductor == PrimaryConductor::Strap) {
    areSizesSound = areSizesSound && isPositive(primary.strapWidthMetres) &&
                    isPositive(primary.strapThicknessMetres);
  }
  if (topload.kind == ToploadKind::Toroid) {
    areSizesSound = areSizesSound && isPositive(topload.minorDiameterMetres) &&
                    topload.majorDiameterMetres >= 2.0 * topload.minorDiameterMetres &&
                    std::isfinite(topload.majorDiameterMetres);
  } else if (topload.kind == ToploadKind::Sphere) {
    areSizesSound = areSizesSound && isPositive(topload.sphereDiameterMetres);
  }
  // Nothing below means anything without sound sizes.
  if (!areSizesSound) return {BuildFault::SizeNotPositive};

  const double windingRadius = 0.5 * secondary.diameterMetres;
  const double base = secondary.baseHeightMetres;
  const double top = base + windingLengthMetres(secondary);
  const double ground = base - secondary.baseAboveGroundMetres;
  const double conductorRadius = 0.5 * primary.conductorDiameterMetres;
  const Segment trace = primaryTrace(primary);

  if (secondary.wireDiameterMetres > secondary.pitchMetres) {
    faults.push_back(BuildFault::SecondaryWireThickerThanPitch);
  }
  if (secondary.wireDiameterMetres >= secondary.diameterMetres) {
    faults.push_back(BuildFault::SecondaryWireWiderThanFormer);
  }
  const bool isStrap = primary.conductor == PrimaryConductor::Strap;
  const StrapBand band = strapBand(primary, trace);
  // A strap's turns lie side by side through its thickness.
  const double thickness = isStrap ? primary.strapThicknessMetres : primary.conductorDiameterMetres;
  if (thickness > primary.pitchMetres && primary.turns > 1.0) {
    faults.push_back(BuildFault::PrimaryConductorThickerThanPitch);
  }
  // A tube's first turn must be wider than the tube is thick; a strap's
  // likewise than twice its reach towards the axis.
  const double reach = isStrap ? 2.0 * (primary.firstTurnRadiusMetres - band.innermostRho())
                               : primary.conductorDiameterMetres;
  if (primary.firstTurnRadiusMetres <= reach) {
    faults.push_back(BuildFault::PrimaryConductorReachesAxis);
  }
  // The winding with its former: everything within the wire's outer edge
  // over the winding's height.
  const Rectangle winding{0.0, windingRadius + 0.5 * secondary.wireDiameterMetres, base, top};
  if (isStrap ? band.meets(winding) : segmentToRectangle(trace, winding) < conductorRadius) {
    faults.push_back(BuildFault::PrimaryMeetsWinding);
  }
  if (secondary.baseAboveGroundMetres < 0.0) faults.push_back(BuildFault::WindingBaseBelowGround);
  // A strap standing on the floor reaches down by half its width. A part
  // that rests on the ground touches it: sizes typed in inches come to metres
  // with a rounding, so "below" means below by more than a picometre.
  constexpr double TouchingMetres = 1e-12;
  const double lowest = isStrap ? band.lowestZ() : std::min(trace.start.z, trace.end.z);
  if (lowest < ground - TouchingMetres) faults.push_back(BuildFault::PrimaryBelowGround);

  if (topload.kind != ToploadKind::None) {
    const bool isToroid = topload.kind == ToploadKind::Toroid;
    const double radius =
        0.5 * (isToroid ? topload.minorDiameterMetres : topload.sphereDiameterMetres);
    const MeridianPoint centre{
        isToroid ? 0.5 * (topload.majorDiameterMetres - topload.minorDiameterMetres) : 0.0,
        base + toploadCentreHeight(secondary, topload)};
    if (centre.z - radius < ground - TouchingMetres) {
      faults.push_back(BuildFault::ToploadBelowGround);
    }
    // A tube wholly within the winding's radius has no edge to rest on.
    if (isToroid && centre.rho + radius <= windingRadius && centre.z - radius < top) {
      faults.push_back(BuildFault::ToploadInsideWinding);
    }
    const bool meetsPrimary = isStrap ? band.distanceTo(centre) < radius
                                      : distanceToSegment(centre, trace) < radius + conductorRadius;
    if (meetsPrimary) {
      faults.push_back(BuildFault::ToploadMeetsPrimary);
    }
  }
  return faults;
}

std::string_view buildFaultText(BuildFault fault) {
  switch (fault) {
    case BuildFault::SizeNotPositive:
      return "a size is not a positive number";
    case BuildFault::SecondaryWireThickerThanPitch:
      return "the secondary wire is thicker than its pitch";
    case BuildFault::SecondaryWireWiderThanFormer:
      return "the secondary wire is as thick as the winding is wide";
    case BuildFault::PrimaryConductorThickerThanPitch:
      return "the primary conductor is thicker than its pitch";
    case BuildFault::PrimaryConductorReachesAxis:
      return "the primary's first turn is narrower than its conductor";
    case BuildFault::PrimaryMeetsWinding:
      return "the primary meets the winding or its former";
    case BuildFault::WindingBaseBelowGround:
      return "the winding's base is below the ground";
    case BuildFault::PrimaryBelowGround:
      return "the primary is below the ground";
    case BuildFault::ToploadBelowGround:
      return "the topload reaches below the ground";
    case BuildFault::ToploadInsideWinding:
      return "the toroid is small enough to sink into the winding";
    case BuildFault::ToploadMeetsPrimary:
      return "the topload meets the primary";
  }
  return "";
}

bool areFiguresSound(const GeometryFigures& figures, double primaryTurns) {
  for (const double value :
       {figures.L1henries, figures.L2henries, figures.Mhenries, figures.C2selfFarads,
        figures.C2farads, figures.FopHertz, figures.FosHertz}) {
    if (!isPositive(value)) return false;
  }
  return std::isfinite(figures.k) && figures.k > 0.0 && figures.k < 1.0 &&
         std::isfinite(figures.tuningTurns) && figures.tuningTurns >= 0.0 &&
         figures.tuningTurns <= primaryTurns;
}

}  // namespace quellor
