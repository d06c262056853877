// Geometries that cannot be built, each drawn and measured by hand, and random
// geometries that pass the check giving sound figures.
#include "geometry/geometry_validity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/geometry_entries.h"
#include "params/parameter_table.h"

namespace quellor {
namespace {

const double inch = 0.0254;

// The small coil of the worked example: 4.5 by 20.1 in, 1000 turns, its base
// 1 in above a flat spiral of 10 turns from 3.5 in, the primary on the floor,
// a 16 by 4 in toroid.
CoilGeometry smallCoil() {
  CoilGeometry geometry;
  geometry.secondary = {4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch, 1 * inch};
  geometry.primary = {3.5 * inch, 0.5 * inch, 0.25 * inch, 10, 0};
  geometry.topload = {ToploadKind::Toroid, 16 * inch, 4 * inch, 0};
  return geometry;
}

std::string faultList(const std::vector<BuildFault>& faults) {
  std::string text;
  for (const BuildFault fault : faults) text += std::string(buildFaultText(fault)) + "; ";
  return text;
}

TEST(GeometryValidity, EachCollisionIsNamed) {
  using F = BuildFault;
  struct Case {
    const char* what;
    void (*change)(CoilGeometry&);
    std::vector<BuildFault> faults;
  };
  const Case cases[] = {
      {"the small coil as it is", [](CoilGeometry&) {}, {}},
      // 0.021 in wire on a 0.0201 in pitch.
      {"wire thicker than its pitch",
       [](CoilGeometry& g) { g.secondary.wireDiameterMetres = 0.021 * inch; },
       {F::SecondaryWireThickerThanPitch}},
      {"wire as thick as its pitch is close wound",
       [](CoilGeometry& g) { g.secondary.wireDiameterMetres = g.secondary.pitchMetres; },
       {}},
      // 0.6 in tube on 0.5 in pitch.
      {"primary turns overlapping",
       [](CoilGeometry& g) { g.primary.conductorDiameterMetres = 0.6 * inch; },
       {F::PrimaryConductorThickerThanPitch}},
      // A helix of radius 2 in from the base up: inside the 2.25 in former.
      {"primary helix inside the former",
       [](CoilGeometry& g) {
         g.primary.firstTurnRadiusMetres = 2 * inch;
         g.primary.riseAngleDegrees = 90;
         g.secondary.baseHeightMetres = -1 * inch;
         g.secondary.baseAboveGroundMetres = 0;
       },
       {F::PrimaryMeetsWinding}},
      // A helix 2.3 in in radius: its 0.125 in conductor reaches to 2.175 in,
      // inside the wire's outer edge at 2.259 in.
      {"primary helix on the winding",
       [](CoilGeometry& g) {
         g.primary.firstTurnRadiusMetres = 2.3 * inch;
         g.primary.riseAngleDegrees = 90;
       },
       {F::PrimaryMeetsWinding}},
      // The same helix at 2.4 in clears it by 0.016 in.
      {"primary helix clearing the winding",
       [](CoilGeometry& g) {
         g.primary.firstTurnRadiusMetres = 2.4 * inch;
         g.primary.riseAngleDegrees = 90;
       },
       {}},
      // A flat spiral from 1 in under a base 1 in above it: clear; at the
      // base's own height it cuts through the former.
      {"flat spiral under the winding",
       [](CoilGeometry& g) { g.primary.firstTurnRadiusMetres = 1 * inch; },
       {}},
      {"flat spiral through the former",
       [](CoilGeometry& g) {
         g.primary.firstTurnRadiusMetres = 1 * inch;
         g.secondary.baseHeightMetres = -2 * inch;
         g.secondary.baseAboveGroundMetres = 0;
       },
       {F::PrimaryMeetsWinding}},
      // The 2 in winding 10 in long, its base 5 in below a single
      // turn of 1 in radius in a 2 in conductor: the turn lies on the winding.
      {"one fat turn on a thin winding",
       [](CoilGeometry& g) {
         g.secondary = {2 * inch, 0.01 * inch, 1000, 0.009 * inch, -5 * inch, 0};
         g.primary = {1 * inch, 0.5 * inch, 2 * inch, 1, 0};
         g.topload = {};
       },
       {F::PrimaryConductorReachesAxis, F::PrimaryMeetsWinding}},
      {"primary conductor as thick as its radius",
       [](CoilGeometry& g) {
         g.primary.firstTurnRadiusMetres = 0.25 * inch;
         g.primary.conductorDiameterMetres = 0.25 * inch;
         g.primary.pitchMetres = 0.3 * inch;
       },
       {F::PrimaryConductorReachesAxis}},
      {"base below the ground",
       [](CoilGeometry& g) { g.secondary.baseAboveGroundMetres = -0.5 * inch; },
       {F::WindingBaseBelowGround, F::PrimaryBelowGround}},
      // The base 1 in above the primary and 0.5 in above the floor.
      {"primary under the floor",
       [](CoilGeometry& g) { g.secondary.baseAboveGroundMetres = 0.5 * inch; },
       {F::PrimaryBelowGround}},
      // The fat toroid: 24 by 8 in on a 3 in winding 6 in wide; the
      // tube about a 8 in ring stands 4 in above the primary, 4 in in radius,
      // so it reaches the spiral's plane at 8 in.
      {"fat toroid on a short winding",
       [](CoilGeometry& g) {
         g.secondary = {6 * inch, 0.03 * inch, 100, 0.02 * inch, 1 * inch, 1 * inch};
         g.primary = {4 * inch, 0.5 * inch, 0.25 * inch, 10, 0};
         g.topload = {ToploadKind::Toroid, 24 * inch, 8 * inch, 0};
       },
       {F::ToploadMeetsPrimary}},
      // The same raised 10 in on a stand clears the primary; the toroid's
      // lowest point 7 in above the floor.
      {"fat toroid raised clear",
       [](CoilGeometry& g) {
         g.secondary = {6 * inch, 0.03 * inch, 100, 0.02 * inch, 11 * inch, 11 * inch};
         g.primary = {4 * inch, 0.5 * inch, 0.25 * inch, 10, 0};
         g.topload = {ToploadKind::Toroid, 24 * inch, 8 * inch, 0};
       },
       {}},
      // 1000 by 500 in: a tube 250 in in radius centred 21.1 in above the floor.
      {"vast toroid on the small coil",
       [](CoilGeometry& g) {
         g.topload = {ToploadKind::Toroid, 1000 * inch, 500 * inch, 0};
       },
       {F::ToploadBelowGround, F::ToploadMeetsPrimary}},
      // A 40 in sphere rests on the top edge, its centre 21.1 + sqrt(20^2 -
      // 2.25^2) = 40.97 in above the floor: clear of the flat primary, but a
      // helix of 6 in radius rising 30 in comes within hypot(6, 10.97) =
      // 12.5 in of its centre.
      {"big sphere clearing the primary",
       [](CoilGeometry& g) {
         g.topload = {ToploadKind::Sphere, 0, 0, 40 * inch};
       },
       {}},
      {"sphere over a tall helix",
       [](CoilGeometry& g) {
         g.topload = {ToploadKind::Sphere, 0, 0, 40 * inch};
         g.primary = {6 * inch, 0.5 * inch, 0.25 * inch, 60, 90};
       },
       {F::ToploadMeetsPrimary}},
      // A 4 by 1 in toroid within the 4.5 in winding.
      {"toroid inside the winding",
       [](CoilGeometry& g) {
         g.topload = {ToploadKind::Toroid, 4 * inch, 1 * inch, 0};
       },
       {F::ToploadInsideWinding}},
      {"no topload: its sizes are not looked at",
       [](CoilGeometry& g) {
         g.topload = {ToploadKind::None, 0, 0, 0};
       },
       {}},
      {"zero turns", [](CoilGeometry& g) { g.secondary.turns = 0; }, {F::SizeNotPositive}},
      {"a size that is not a number",
       [](CoilGeometry& g) { g.primary.pitchMetres = std::nan(""); },
       {F::SizeNotPositive}},
      {"a tube wider than half the toroid",
       [](CoilGeometry& g) { g.topload.minorDiameterMetres = 9 * inch; },
       {F::SizeNotPositive}},
  };
  for (const Case& c : cases) {
    CoilGeometry geometry = smallCoil();
    c.change(geometry);
    EXPECT_EQ(faultList(geometryThatCannotBeBuilt(geometry)), faultList(c.faults)) << c.what;
  }
}

// A strap on edge, drawn in the meridian plane: its thickness along the line
// the turns climb, its width across it (upright in a flat spiral, reaching
// towards the axis in a helix), centred on the path.
TEST(GeometryValidity, StrapPrimaryCollidesByItsWholeSection) {
  using F = BuildFault;
  struct Case {
    const char* what;
    double firstTurnInches, widthInches, thicknessInches, riseDegrees, groundInches;
    std::vector<BuildFault> faults;
  };
  const Case cases[] = {
      // 1 in upright from z -0.5 to 0.5 in: under the base at 1 in, above
      // the ground 1 in below the base's 2 in.
      {"strap clear of everything", 3.5, 1, 0.05, 0, 2, {}},
      // Its lower edge on the floor, 1.5 in below the base: touching is
      // standing, whatever the rounding of inches into metres.
      {"strap standing on the floor", 3.5, 1, 0.05, 0, 1.5, {}},
      {"strap a hair below the floor", 3.5, 1, 0.05, 0, 1.4999, {F::PrimaryBelowGround}},
      // The ground at the primary's centre: half the strap below it.
      {"strap on edge reaching below the floor", 3.5, 1, 0.05, 0, 1, {F::PrimaryBelowGround}},
      {"strap thicker than its pitch", 3.5, 1, 0.6, 0, 2, {F::PrimaryConductorThickerThanPitch}},
      // 3 in upright from 2 in out: up to z 1.5 in, beside the winding's
      // 2.259 in edge from 1.975 in.
      {"tall strap reaching up into the winding", 2, 3, 0.05, 0, 3, {F::PrimaryMeetsWinding}},
      // A helix of strap pointing 0.5 in in from 2.6 in: inside 2.259 in.
      {"strap helix reaching into the former", 2.6, 1, 0.05, 90, 2, {F::PrimaryMeetsWinding}},
      {"strap helix clear of the former", 3, 1, 0.05, 90, 2, {}},
      // 3 in of strap pointing in from 1.2 in passes the axis.
      {"strap helix through the axis",
       1.2,
       3,
       0.05,
       90,
       2,
       {F::PrimaryConductorReachesAxis, F::PrimaryMeetsWinding}},
  };
  for (const Case& c : cases) {
    CoilGeometry geometry = smallCoil();
    geometry.primary.firstTurnRadiusMetres = c.firstTurnInches * inch;
    geometry.primary.riseAngleDegrees = c.riseDegrees;
    geometry.primary.conductor = PrimaryConductor::Strap;
    geometry.primary.strapWidthMetres = c.widthInches * inch;
    geometry.primary.strapThicknessMetres = c.thicknessInches * inch;
    geometry.secondary.baseAboveGroundMetres = c.groundInches * inch;
    if (c.riseDegrees == 90) {
      // A helix of 10 turns climbs 5 in: the winding's base at the primary's
      // start, so that it stands beside the winding.
      geometry.secondary.baseHeightMetres = 0;
      geometry.topload.kind = ToploadKind::None;
    }
    EXPECT_EQ(faultList(geometryThatCannotBeBuilt(geometry)), faultList(c.faults)) << c.what;
  }
}

TEST(GeometryValidity, EveryPhraseFitsAMessageLine) {
  for (int i = 0; i <= static_cast<int>(BuildFault::ToploadMeetsPrimary); ++i) {
    const std::string_view text = buildFaultText(static_cast<BuildFault>(i));
    EXPECT_FALSE(text.empty()) << i;
    EXPECT_LE(text.size(), 60u) << text;
  }
}

// Random geometries across every entry's range, the base's height above the
// ground drawn too: every one that passes the check has positive, finite
// figures, k below 1 and its topload above the ground.
TEST(GeometryValidity, EveryAcceptedGeometryHasSoundFigures) {
  const ParameterTable parameters = buildParameterTable();
  std::mt19937 random(26);
  std::uniform_real_distribution<double> unit(0, 1);
  int accepted = 0;
  for (int design = 0; design < 400 && accepted < 120; ++design) {
    GeometryEntries entries = typicalSmallCoil();
    for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
      const EntryLimits limits =
          entryLimits(geometryEntry(static_cast<GeometryEntryId>(i)), parameters, entries);
      const double low = static_cast<double>(limits.lowLimit);
      const double high = static_cast<double>(limits.highLimit);
      // Half the draws near the small coil, so that many pass the check.
      const double u = unit(random);
      const double typical = typicalSmallCoil().values[i];
      if (design % 2 == 0 && low > 0) {
        entries.values[i] = std::clamp(typical * std::pow(3.0, 2 * u - 1), low, high);
      } else {
        entries.values[i] = low > 0 ? low * std::pow(high / low, u) : low + (high - low) * u;
      }
    }
    entries.toploadLetter = "TSN"[design % 3];
    CoilGeometry geometry = coilGeometryOf(entries);
    geometry.secondary.baseAboveGroundMetres =
        std::max(0.0, geometry.secondary.baseHeightMetres) + 0.5 * unit(random);
    if (!geometryThatCannotBeBuilt(geometry).empty()) continue;
    ++accepted;
    const GeometryFigures figures = computeGeometryFigures(geometry, 0.127e-6);
    EXPECT_TRUE(areFiguresSound(figures, geometry.primary.turns))
        << design << " L1 " << figures.L1henries << " L2 " << figures.L2henries << " M "
        << figures.Mhenries << " k " << figures.k << " C2 " << figures.C2farads << " Fos "
        << figures.FosHertz << " tap " << figures.tuningTurns;
    EXPECT_LT(figures.k, 1.0) << design;
    if (geometry.topload.kind == ToploadKind::Toroid) {
      // Independently of the check: the tube's lowest point by hand.
      const double top =
          geometry.secondary.baseAboveGroundMetres + windingLengthMetres(geometry.secondary);
      const double tube = 0.5 * geometry.topload.minorDiameterMetres;
      const double offset = 0.5 * geometry.topload.majorDiameterMetres - tube -
                            0.5 * geometry.secondary.diameterMetres;
      const double lift = std::fabs(offset) < tube ? std::sqrt(tube * tube - offset * offset) : 0;
      EXPECT_GE(top + lift - tube, 0.0) << design;
    }
  }
  EXPECT_GE(accepted, 60);
}

// The same for primaries of strap across the strap's limits, each drawn
// against a random winding as above but with at most 12 turns of primary (a
// strap primary costs about ten times a tube's; its figures' soundness does
// not hang on the count of turns).
TEST(GeometryValidity, EveryAcceptedStrapGeometryHasSoundFigures) {
  const ParameterTable parameters = buildParameterTable();
  std::mt19937 random(2626);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto within = [&](const GeometryEntry& entry, const GeometryEntries& entries) {
    const EntryLimits limits = entryLimits(entry, parameters, entries);
    const double low = static_cast<double>(limits.lowLimit);
    const double high = static_cast<double>(limits.highLimit);
    return low > 0 ? low * std::pow(high / low, unit(random)) : low + (high - low) * unit(random);
  };
  int accepted = 0;
  for (int design = 0; design < 400 && accepted < 40; ++design) {
    GeometryEntries entries = typicalSmallCoil();
    for (const GeometryEntryId id : {GeometryEntryId::Rp, GeometryEntryId::pp, GeometryEntryId::ap,
                                     GeometryEntryId::hb, GeometryEntryId::D}) {
      entries[id] = within(geometryEntry(id), entries);
    }
    entries[GeometryEntryId::Np] = 1 + 11 * unit(random);
    const double a = within(strapWidthEntry(), entries);
    const double b = within(strapThicknessEntry(), entries);
    entries.strapWidthInches = std::max(a, b);
    entries.strapThicknessInches = std::min(a, b);
    entries.toploadLetter = "TSN"[design % 3];
    CoilGeometry geometry = coilGeometryOf(entries);
    // The floor from the primary's centre down to a strap's width below it:
    // some straps reach below it and must be refused.
    geometry.secondary.baseAboveGroundMetres = std::max(0.0, geometry.secondary.baseHeightMetres) +
                                               entries.strapWidthInches * inch * unit(random);
    if (!geometryThatCannotBeBuilt(geometry).empty()) continue;
    ++accepted;
    const GeometryFigures figures = computeGeometryFigures(geometry, 0.127e-6);
    EXPECT_TRUE(areFiguresSound(figures, geometry.primary.turns))
        << design << " L1 " << figures.L1henries << " M " << figures.Mhenries << " k " << figures.k
        << " tap " << figures.tuningTurns;
    // The strap's lowest edge by hand: half its width below a flat spiral's
    // centre, half its thickness below a helix's first turn.
    const double angle = geometry.primary.riseAngleDegrees * std::acos(-1.0) / 180;
    const double reach = 0.5 * geometry.primary.strapWidthMetres * std::cos(angle) +
                         0.5 * geometry.primary.strapThicknessMetres * std::sin(angle);
    EXPECT_GE(geometry.secondary.baseAboveGroundMetres - geometry.secondary.baseHeightMetres,
              reach - 1e-12)
        << design;
  }
  EXPECT_GE(accepted, 20);
}

}  // namespace
}  // namespace quellor
