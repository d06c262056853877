// The geometry entries' table, their starting values and their units.
#include "geometry/geometry_entries.h"

#include <algorithm>
#include <cctype>
#include <string>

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
     Row::D, true, 7, CellColumn},
    {"s", "Enter the secondary turn-to-turn spacing, s in inches ... ", "inches", "#.#### inches",
     0, 0, 0.0201f, Row::s, true, 8, CellColumn},
    {"n", "Enter the secondary number of turns, n ... ", "turns", "#### turns", 0, 0, 1000, Row::n,
     false, 9, CellColumn},
    {"dw", "Enter the secondary wire diameter, dw in inches ... ", "inches", "#.#### inches", 0, 0,
     0.018f, Row::dw, true, 10, CellColumn},
    {"hb", "Enter the winding base above the primary, hb in inches ... ", "inches",
     "####.## inches", -100, 1000, 1, 0, true, 11, CellColumn},
    {"Rp", "Enter the primary first turn radius, Rp in inches ... ", "inches", "####.## inches", 1,
     1000, 3.5f, 0, true, 12, CellColumn},
    {"pp", "Enter the primary turn-to-turn spacing, pp in inches ... ", "inches", "###.### inches",
     0.01f, 100, 0.5f, 0, true, 13, CellColumn},
    {"dp", "Enter the primary conductor diameter, dp in inches ... ", "inches", "##.### inches",
     0.01f, 2, 0.25f, 0, true, 14, CellColumn},
    {"Np", "Enter the primary number of turns, Np ... ", "turns", "###.## turns", 1, 100, 10, 0,
     false, 15, CellColumn},
    {"ap", "Enter the primary rise angle, ap in degrees (0 flat, 90 helix) ... ", "degrees",
     "## degrees", 0, 90, 0, 0, false, 16, CellColumn},
    {"Dt", "Enter the toroid major (outside) diameter, Dt in inches ... ", "inches",
     "####.## inches", 3, 1000, 16, 0, true, 4, CellColumn},
    {"dt", "Enter the toroid minor (tube) diameter, dt in inches ... ", "inches", "####.## inches",
     0.1f, 500, 4, 0, true, 5, CellColumn},
    {"Ds", "Enter the sphere diameter, Ds in inches ... ", "inches", "####.## inches", 1, 1000, 10,
     0, true, 6, CellColumn},
}};

constexpr double MetresPerInch = 0.0254;
constexpr double MetresPerFoot = 0.3048;

struct LengthUnit {
  std::string_view word;
  double metres;
};
constexpr std::array<LengthUnit, 5> LengthUnits{{
    {"in", MetresPerInch},
    {"ft", MetresPerFoot},
    {"mm", 0.001},
    {"cm", 0.01},
    {"m", 1.0},
}};

}  // namespace

const GeometryEntry& geometryEntry(GeometryEntryId id) {
  return Entries[static_cast<std::size_t>(id)];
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
  // Until the base's height above the ground has an entry of its own: the
  // primary on the floor, or the base itself when it stands below the primary.
  geometry.secondary.baseAboveGroundMetres = std::max(0.0, entries[Id::hb]) * MetresPerInch;
  geometry.primary.firstTurnRadiusMetres = entries[Id::Rp] * MetresPerInch;
  geometry.primary.pitchMetres = entries[Id::pp] * MetresPerInch;
  geometry.primary.conductorDiameterMetres = entries[Id::dp] * MetresPerInch;
  geometry.primary.turns = entries[Id::Np];
  geometry.primary.riseAngleDegrees = entries[Id::ap];
  geometry.topload.majorDiameterMetres = entries[Id::Dt] * MetresPerInch;
  geometry.topload.minorDiameterMetres = entries[Id::dt] * MetresPerInch;
  geometry.topload.sphereDiameterMetres = entries[Id::Ds] * MetresPerInch;
  geometry.topload.kind = entries.toploadLetter == 'T'   ? ToploadKind::Toroid
                          : entries.toploadLetter == 'S' ? ToploadKind::Sphere
                                                         : ToploadKind::None;
  return geometry;
}

std::optional<double> parseLength(std::string_view answer, std::string_view unitShown) {
  // The unit is the run of letters at the end of the answer, blanks aside.
  std::size_t end = answer.size();
  while (end > 0 && answer[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && std::isalpha(static_cast<unsigned char>(answer[start - 1]))) --start;
  std::string word;
  for (std::size_t i = start; i < end; ++i) {
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(answer[i])));
  }
  const double shownMetres = unitShown == "feet" ? MetresPerFoot : MetresPerInch;
  const double number = parseNumber(answer.substr(0, start));
  if (word.empty()) return number;
  for (const LengthUnit& unit : LengthUnits) {
    if (word == unit.word) return number * unit.metres / shownMetres;
  }
  return std::nullopt;
}

}  // namespace quellor
