// The entries of the geometry screen: what each one asks, in which unit, within
// which limits, and the values in force. No I/O; the console is not included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/coil_geometry.h"
#include "numbers/quantity_entry.h"
#include "params/parameter_table.h"

namespace quellor {

// The entries in their order of asking. The topload's kind is a letter
// question of its own between the primary and the topload's sizes.
enum class GeometryEntryId : std::size_t {
  D,   // secondary diameter, feet (resonator row 9)
  s,   // secondary turn-to-turn pitch, centre to centre, inches (row 10)
  n,   // secondary turns (row 11)
  dw,  // secondary wire diameter, inches (row 12)
  hb,  // the winding's base above the primary's first turn, inches
  Rp,  // radius of the primary's first turn, inches
  pp,  // primary turn-to-turn spacing, inches
  dp,  // primary conductor diameter, inches
  Np,  // primary turns, a fraction allowed
  ap,  // primary rise angle, degrees: 0 flat spiral, 90 helix
  Dt,  // toroid major (outside) diameter, inches
  dt,  // toroid minor (tube) diameter, inches
  Ds,  // sphere diameter, inches
  hg,  // the winding's base above the ground, inches
};
inline constexpr std::size_t GeometryEntryCount = 14;

// What an answer may be written as: a length in the entry's unit, a wire's
// diameter (a length, or a gauge), a plain count of turns or degrees, or a
// capacitance in uF, nF or pF.
enum class EntryKind : std::uint8_t { Length, WireDiameter, Turns, Degrees, Capacitance };

struct GeometryEntry {
  std::string_view name;
  std::string_view prompt;
  std::string_view unit;  // the unit a bare number is taken in
  std::string_view mask;  // the value in its cell of the drawing
  float lowLimit;
  float highLimit;
  float typicalValue;         // of the small coil the entries start from
  std::int16_t parameterRow;  // the resonator row it starts from and is written to, or 0
  EntryKind kind;
  std::int16_t screenRow;
  std::int16_t screenColumn;
};

const GeometryEntry& geometryEntry(GeometryEntryId id);

// The primary capacitance G tunes against, asked over the drawing as the
// sizes are, within row 1's limits; it is the design's C1, not a size of the
// coil, so it is not one of the saved entries.
const GeometryEntry& primaryCapacitanceEntry();

// A primary wound of copper strap on edge is entered at dp as its two sizes,
// width x thickness ("2in x 0.03in", "2 x .03", "50mm x 0.8mm"), the larger
// taken as the width that stands on edge; these are their limits, in inches.
const GeometryEntry& strapWidthEntry();
const GeometryEntry& strapThicknessEntry();

// Whether an answer at dp gives a strap: it holds an x between two sizes.
bool isStrapAnswer(std::string_view answer);

struct StrapReading {
  std::optional<double> widthInches;
  std::optional<double> thicknessInches;
  std::string problem;  // why it was refused, when it was
};
StrapReading readStrapAnswer(std::string_view answer);

// The line under a refused strap.
std::string_view strapAnswerHint();

// The answer read as the entry takes it, in the entry's unit, or the reason
// it is refused.
QuantityReading readGeometryAnswer(const GeometryEntry& entry, std::string_view answer);

// The line under such a refusal: how the entry may be written.
std::string_view answerHint(const GeometryEntry& entry);

// The limits, unit and reference value that refuse an answer: the resonator
// row's own for D, s, n and dw, the entry's for the rest; a toroid's tube is
// besides held to at most half its major diameter in `entries`, so that the
// ring leaves a hole.
struct EntryLimits {
  float lowLimit;
  float highLimit;
  float referenceValue;
  std::string_view unit;
  bool isFrom1899;  // the reference is the 1899 machine's rather than the small coil's
};
struct GeometryEntries;
EntryLimits entryLimits(const GeometryEntry& entry, const ParameterTable& parameters,
                        const GeometryEntries& entries);

// The values in force, each in its entry's unit, and the topload's kind.
struct GeometryEntries {
  std::array<double, GeometryEntryCount> values{};
  char toploadLetter = 'T';  // T toroid, S sphere, N none
  // On once every entry has been accepted, or a saved geometry was loaded:
  // the geometry is then part of the design and goes into a save.
  bool isPartOfDesign = false;

  // The primary's strap, inches, when it is wound of strap on edge (a width
  // above 0); otherwise it is a tube of diameter dp.
  double strapWidthInches = 0;
  double strapThicknessInches = 0;
  bool isStrapPrimary() const { return strapWidthInches > 0; }

  // The primary capacitance G last tuned against, microfarads; 0 before G.
  double C1microfarads = 0;
  // The design rows G reads (C1, D, s, n, dw) as G last left them; a row that
  // has changed since (typed in the analysis, or loaded) is taken afresh at the
  // next G, and one that has not keeps G's own entry. Empty before G.
  std::array<std::optional<float>, 5> designRowsSeen{};

  double& operator[](GeometryEntryId id) { return values[static_cast<std::size_t>(id)]; }
  double operator[](GeometryEntryId id) const { return values[static_cast<std::size_t>(id)]; }
};

// The word a topload kind shows: "Toroid", "Sphere" or "None".
std::string_view toploadWord(char letter);

// The small coil every run starts from: 4.5 by 20.1 inches, 1000 turns, its
// base 1 inch above a flat spiral of 10 turns from 3.5 inches at 0.5 inch
// pitch in 0.25 inch tube lying on the floor (so the base is 1 inch above the
// ground too), and a 16 by 4 inch toroid.
GeometryEntries typicalSmallCoil();

// The entries in metres and turns, as the geometry core takes them.
CoilGeometry coilGeometryOf(const GeometryEntries& entries);

// The length of the winding, turns times pitch, in inches.
double windingHeightInches(const GeometryEntries& entries);

}  // namespace quellor
