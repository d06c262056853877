// Whether a coil can be built as entered: which of its parts would collide,
// overlap or fall below the ground, and whether the figures computed from it
// are all positive and finite with k below 1. Pure: no I/O, plain double, SI
// units; the screen decides how to say it.
//
// The parts, in the meridian half-plane (rho from the axis, z above the
// primary's first turn):
//   the winding    the wire's centres at rho = D/2 from the base to the top,
//                  wound on a former that fills rho < D/2 over that height;
//   the primary    the straight line its turns climb along (the spiral's
//                  meridian trace), the conductor round it;
//   the topload    the toroid's tube (a disc about its centre ring) or the
//                  sphere, placed as the field solution places it (resting on
//                  the winding's top edge);
//   the ground     the plane baseAboveGroundMetres below the winding's base.
#pragma once

#include <string_view>
#include <vector>

#include "geometry/coil_geometry.h"
#include "geometry/geometry_figures.h"

namespace quellor {

enum class BuildFault {
  SizeNotPositive,  // a size, a count or a height that is not a finite positive number
  SecondaryWireThickerThanPitch,     // the winding's turns would overlap
  SecondaryWireWiderThanFormer,      // the wire as thick as the winding is wide
  PrimaryConductorThickerThanPitch,  // the primary's turns would overlap
  PrimaryConductorReachesAxis,       // the first turn no wider than its conductor is thick
  PrimaryMeetsWinding,               // the primary's conductor on the winding or inside the former
  WindingBaseBelowGround,
  PrimaryBelowGround,
  ToploadBelowGround,
  ToploadInsideWinding,  // a toroid small enough to sink into the former
  ToploadMeetsPrimary,
};

// Every fault of the geometry, in the order above; empty when it can be built.
// Sizes of a topload that is not there are not looked at.
std::vector<BuildFault> geometryThatCannotBeBuilt(const CoilGeometry& geometry);

// A short phrase naming what collides, e.g. "the secondary wire is thicker
// than its pitch" (at most 60 characters, no capital, no full stop).
std::string_view buildFaultText(BuildFault fault);

// True when every inductance, capacitance and frequency is positive and
// finite, k is below 1 and the tap lies within the primary: the last guard
// before figures are shown or written into a design.
bool areFiguresSound(const GeometryFigures& figures, double primaryTurns);

}  // namespace quellor
