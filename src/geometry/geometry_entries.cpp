// The geometry entries' table, their starting values and their units.
#include "geometry/geometry_entries.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "geometry/length_entry.h"
#include "numbers/number_parse.h"
#include "numbers/numerics.h"

namespace quellor {

namespace {

// Every value cell starts in column 64, after the labels of columns 32 to 61.
constexpr std::int16_t CellColumn = 64;

// Every prompt leaves room on its row for "? " and an answer of ten
// characters, so that no answer wraps past the column the row's blanking
// reaches. The primary's limits keep ln(8R/a) above 2 (a radius of 1 inch or more, a
// conductor of 2 inches or less), so every turn has a positive inductance.
constexpr std::array<GeometryEntry, GeometryEntryCount> Entries{{
    {"D", "Enter the secondary coil diameter, D in feet ... ", "feet", "###.### feet", 0, 0, 0.375f,
     Row::D, EntryKind::Length, 6, CellColumn},
    {"s", "Enter the secondary turn pitch (centre to centre), s in inches ... ", "inches",
     "#.#### inches", 0, 0, 0.0201f, Row::s, EntryKind::Length, 7, CellColumn},
    {"n", "Enter the secondary number of turns, n ... ", "turns", "#### turns", 0, 0, 1000, Row::n,
     EntryKind::Turns, 8, CellColumn},
    {"dw", "Enter the secondary wire diameter, dw in inches ... ", "inches", "#.#### inches", 0, 0,
     0.018f, Row::dw, EntryKind::WireDiameter, 9, CellColumn},
    {"hb", "Enter the winding base above the primary, hb in inches ... ", "inches",
     "####.## inches", -100, 1000, 1, 0, EntryKind::Length, 10, CellColumn},
    {"Rp", "Enter the primary first turn radius, Rp in inches ... ", "inches", "####.## inches", 1,
     1000, 3.5f, 0, EntryKind::Length, 12, CellColumn},
    {"pp", "Enter the primary turn pitch (centre to centre), pp in inches ... ", "inches",
     "###.### inches", 0.01f, 100, 0.5f, 0, EntryKind::Length, 13, CellColumn},
    {"dp", "Enter the primary conductor diameter, dp in inches ... ", "inches", "##.### inches",
     0.01f, 2, 0.25f, 0, EntryKind::WireDiameter, 14, CellColumn},
    {"Np", "Enter the primary number of turns, Np ... ", "turns", "###.## turns", 1, 100, 10, 0,
     EntryKind::Turns, 15, CellColumn},
    {"ap", "Enter the primary rise angle, ap in degrees (0 flat, 90 helix) ... ", "degrees",
     "## degrees", 0, 90, 0, 0, EntryKind::Degrees, 16, CellColumn},
    {"Dt", "Enter the toroid major (outside) diameter, Dt in inches ... ", "inches",
     "####.## inches", 3, 1000, 16, 0, EntryKind::Length, 3, CellColumn},
    {"dt", "Enter the toroid minor (tube) diameter, dt in inches ... ", "inches", "####.## inches",
     0.1f, 500, 4, 0, EntryKind::Length, 4, CellColumn},
    {"Ds", "Enter the sphere diameter, Ds in inches ... ", "inches", "####.## inches", 1, 1000, 10,
     0, EntryKind::Length, 5, CellColumn},
    {"hg", "Enter the winding base above the ground, hg in inches ... ", "inches", "####.## inches",
     0, 1000, 1, 0, EntryKind::Length, 11, CellColumn},
}};

// Row 1 of the screen, beside the title: the capacitance the tap is found for.
constexpr GeometryEntry C1Entry{"C1",
                                "Enter the primary capacitance, C1 in microfarads ... ",
                                "microfarads",
                                "#.#### uF",
                                0,
                                0,
                                0.127f,
                                Row::C1,
                                EntryKind::Capacitance,
                                1,
                                CellColumn};

// A strap's sizes; the cell shows both in a mask of its own (the dialog's).
constexpr GeometryEntry StrapWidthEntry{"wp", "", "inches",          "##.###", 0.05f,     9,
                                        2,    0,  EntryKind::Length, 14,       CellColumn};
constexpr GeometryEntry StrapThicknessEntry{"tp",  "", "inches",          ".####", 0.001f,    0.5f,
                                            0.03f, 0,  EntryKind::Length, 14,      CellColumn};

constexpr std::array<QuantityUnit, 2> TurnUnits{{{"turns", 1}, {"turn", 1}}};
constexpr std::array<QuantityUnit, 3> DegreeUnits{{{"deg", 1}, {"degree", 1}, {"degrees", 1}}};
// Capacitances in microfarads, the row's unit, or in nanofarads and picofarads.
constexpr std::array<QuantityUnit, 3> CapacitanceUnits{{{"uf", 1e-6}, {"nf", 1e-9}, {"pf", 1e-12}}};

constexpr double MetresPerInch = 0.0254;
constexpr double MetresPerFoot = 0.3048;

}  // namespace

const GeometryEntry& geometryEntry(GeometryEntryId id) {
  return Entries[static_cast<std::size_t>(id)];
}

const GeometryEntry& primaryCapacitanceEntry() { return C1Entry; }

const GeometryEntry& strapWidthEntry() { return StrapWidthEntry; }
const GeometryEntry& strapThicknessEntry() { return StrapThicknessEntry; }

namespace {

// Where the x between a strap's two sizes stands, and how many bytes it
// takes (the multiplication sign is two in UTF-8); npos when there is none.
std::pair<std::size_t, std::size_t> strapSeparator(std::string_view answer) {
  constexpr std::string_view Times = "\xC3\x97";
  const std::size_t letter = answer.find_first_of("xX");
  const std::size_t sign = answer.find(Times);
  if (sign != std::string_view::npos && (letter == std::string_view::npos || sign < letter)) {
    return {sign, Times.size()};
  }
  return {letter, 1};
}

}  // namespace

bool isStrapAnswer(std::string_view answer) {
  return strapSeparator(answer).first != std::string_view::npos;
}

StrapReading readStrapAnswer(std::string_view answer) {
  const auto [at, size] = strapSeparator(answer);
  if (at == std::string_view::npos) return {std::nullopt, std::nullopt, "No strap was given."};
  const std::string_view first = answer.substr(0, at);
  const std::string_view second = answer.substr(at + size);
  if (isStrapAnswer(second)) {
    return {std::nullopt, std::nullopt, "A strap has two sizes: its width x its thickness."};
  }
  const QuantityReading a = readLength(first, "inches", false);
  if (!a.value) return {std::nullopt, std::nullopt, a.problem};
  const QuantityReading b = readLength(second, "inches", false);
  if (!b.value) return {std::nullopt, std::nullopt, b.problem};
  // Standing on edge, the larger size is the width.
  return {std::max(*a.value, *b.value), std::min(*a.value, *b.value), {}};
}

std::string_view strapAnswerHint() {
  return "A tube: 0.25, 1/4\", #10; a strap on edge, width x thickness: 2in x 0.03in.";
}

QuantityReading readGeometryAnswer(const GeometryEntry& entry, std::string_view answer) {
  switch (entry.kind) {
    case EntryKind::Length:
      return readLength(answer, entry.unit, false);
    case EntryKind::WireDiameter:
      return readLength(answer, entry.unit, true);
    case EntryKind::Turns:
      return readQuantity(answer, {TurnUnits, 1, false});
    case EntryKind::Degrees:
      return readQuantity(answer, {DegreeUnits, 1, false});
    case EntryKind::Capacitance:
      return readQuantity(answer, {CapacitanceUnits, 1e-6, false});
  }
  return {std::nullopt, "No number was given."};
}

std::string_view answerHint(const GeometryEntry& entry) {
  switch (entry.kind) {
    case EntryKind::Length:
      return lengthEntryHint(false);
    case EntryKind::WireDiameter:
      return lengthEntryHint(true);
    case EntryKind::Turns:
      return "A number of turns: 1000, 10.5, 10 1/2.";
    case EntryKind::Degrees:
      return "An angle in degrees: 0 for a flat spiral, 90 for a helix, 30 for a cone.";
    case EntryKind::Capacitance:
      return "A capacitance: .02 (in uF), 0.02uF, 20nF, 20000pF.";
  }
  return {};
}

EntryLimits entryLimits(const GeometryEntry& entry, const ParameterTable& parameters,
                        const GeometryEntries& entries) {
  if (entry.parameterRow != 0) {
    const ParameterRow& row = parameters.row(entry.parameterRow);
    return {row.lowLimit, row.highLimit, row.referenceValue, row.unit, true};
  }
  EntryLimits limits{entry.lowLimit, entry.highLimit, entry.typicalValue, entry.unit, false};
  if (&entry == &geometryEntry(GeometryEntryId::dt)) {
    // A major diameter of at least 3 inches always leaves a 1-inch tube
    // inside these limits, so that no answer traps the question.
    limits.highLimit = std::min(limits.highLimit, roundToFloat(0.5 * entries[GeometryEntryId::Dt]));
  }
  return limits;
}

std::string_view toploadWord(char letter) {
  if (letter == 'T') return "Toroid";
  if (letter == 'S') return "Sphere";
  return "None";
}

GeometryEntries typicalSmallCoil() {
  GeometryEntries entries;
  for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
    entries.values[i] = static_cast<double>(Entries[i].typicalValue);
  }
  // The typical values are stored floats; these two have exact decimal forms
  // that a float does not hold, and the worked example is given in them.
  entries[GeometryEntryId::s] = 0.0201;
  entries[GeometryEntryId::dw] = 0.018;
  return entries;
}

CoilGeometry coilGeometryOf(const GeometryEntries& entries) {
  using Id = GeometryEntryId;
  CoilGeometry geometry;
  geometry.secondary.diameterMetres = entries[Id::D] * MetresPerFoot;
  geometry.secondary.pitchMetres = entries[Id::s] * MetresPerInch;
  geometry.secondary.turns = entries[Id::n];
  geometry.secondary.wireDiameterMetres = entries[Id::dw] * MetresPerInch;
  geometry.secondary.baseHeightMetres = entries[Id::hb] * MetresPerInch;
  geometry.secondary.baseAboveGroundMetres = entries[Id::hg] * MetresPerInch;
  geometry.primary.firstTurnRadiusMetres = entries[Id::Rp] * MetresPerInch;
  geometry.primary.pitchMetres = entries[Id::pp] * MetresPerInch;
  geometry.primary.conductorDiameterMetres = entries[Id::dp] * MetresPerInch;
  geometry.primary.turns = entries[Id::Np];
  geometry.primary.riseAngleDegrees = entries[Id::ap];
  if (entries.isStrapPrimary()) {
    geometry.primary.conductor = PrimaryConductor::Strap;
    geometry.primary.strapWidthMetres = entries.strapWidthInches * MetresPerInch;
    geometry.primary.strapThicknessMetres = entries.strapThicknessInches * MetresPerInch;
  }
  geometry.topload.majorDiameterMetres = entries[Id::Dt] * MetresPerInch;
  geometry.topload.minorDiameterMetres = entries[Id::dt] * MetresPerInch;
  geometry.topload.sphereDiameterMetres = entries[Id::Ds] * MetresPerInch;
  geometry.topload.kind = entries.toploadLetter == 'T'   ? ToploadKind::Toroid
                          : entries.toploadLetter == 'S' ? ToploadKind::Sphere
                                                         : ToploadKind::None;
  return geometry;
}

double windingHeightInches(const GeometryEntries& entries) {
  return entries[GeometryEntryId::n] * entries[GeometryEntryId::s];
}

}  // namespace quellor
