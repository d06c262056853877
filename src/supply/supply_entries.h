// The entries of the supply screen: what each one asks, in which unit, within
// which limits, and the values in force; and the figures they give. No I/O;
// the console is not included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/quantity_entry.h"
#include "params/parameter_table.h"
#include "supply/supply_figures.h"

namespace quellor {

// The numbers asked, in their order of asking; the transformer's kind, the
// gap's kind and whether a rotary gap is synchronous are letter questions
// between them.
enum class SupplyEntryId : std::size_t {
  Vout,    // rated output voltage, KV rms
  Iout,    // rated output current, mA (or VA typed with its unit)
  f,       // mains frequency, Hz: 50 or 60
  rpm,     // rotary gap speed
  E,       // rotary gap electrodes, a whole number
  Ccap,    // one capacitor of the bank, uF
  Vcap,    // its voltage rating, KV
  margin,  // the bank's rating over V0
  C1want,  // the C1 the bank is built for, uF (the C1 row's limits)
};
inline constexpr std::size_t SupplyEntryCount = 9;

struct SupplyEntry {
  std::string_view name;
  std::string_view label;  // on the screen, before the value's cell
  std::string_view prompt;
  std::string_view unit;  // the unit a bare number is taken in
  std::string_view mask;  // the value in its cell
  float lowLimit;
  float highLimit;
  float typicalValue;         // of the neon-sign supply the entries start from
  std::int16_t parameterRow;  // the design row whose limits hold, or 0
  QuantityRules rules;        // the unit words it takes after the number, in SI
  std::int16_t screenRow;
};

// Every entry's value stands in this column of its row, after its label.
inline constexpr std::int16_t SupplyCellColumn = 30;

const SupplyEntry& supplyEntry(SupplyEntryId id);

// The limits and the reference value a refusal names: the C1 row's own for
// C1want, the entry's for the rest.
struct SupplyLimits {
  float lowLimit;
  float highLimit;
  float referenceValue;
  bool isFrom1899;
};
SupplyLimits supplyLimits(const SupplyEntry& entry, const ParameterTable& parameters);

// The values in force, each in its entry's unit, and the three letters.
struct SupplyEntries {
  std::array<double, SupplyEntryCount> values{};
  char transformerLetter = 'N';  // N neon sign, O oil burner, M microwave oven, P pole or potential
  char gapLetter = 'S';          // S static, R rotary
  char synchronousLetter = 'N';  // Y or N, for a rotary gap
  // On once every entry has been accepted, or a saved supply was loaded: the
  // supply is then part of the design and goes into a save.
  bool isPartOfDesign = false;

  double& operator[](SupplyEntryId id) { return values[static_cast<std::size_t>(id)]; }
  double operator[](SupplyEntryId id) const { return values[static_cast<std::size_t>(id)]; }
};

// The 12 kV 60 mA neon-sign transformer on 60 Hz with a static gap, and a
// bank of 0.15 uF 2 kV capacitors for 0.02 uF at twice V0; a rotary gap, if
// chosen, at 3600 rpm with 4 electrodes.
SupplyEntries typicalNeonSupply();

// The word a transformer kind shows, and whether the kind limits its own
// current (a neon-sign or oil-burner transformer, by its magnetic shunts);
// a microwave-oven or pole transformer needs a ballast that does.
std::string_view transformerWord(char letter);
bool isCurrentLimited(char letter);
std::string_view gapWord(char letter);
std::string_view synchronousWord(char letter);  // "Yes" or "No"

// Everything the screen shows, from the entries in force: C1 is the bank's
// total, BPS the gap's.
struct SupplyFigures {
  TransformerFigures transformer;
  double breaksPerSecond = 0;
  double synchronousPoles = 0;  // of a synchronous rotary gap; 0 otherwise
  BankFigures bank;
  double energyJoules = 0;  // ½·C1·V0² per break
  double breakWatts = 0;    // at the break rate
  double powerInWatts = 0;  // the lesser of the bank's and the transformer's
  double sparkInches = 0;   // 1.7·√P
  BleedFigures bleed;
};
SupplyFigures supplyFigures(const SupplyEntries& entries);

// The breaks per second of the gap in force.
double supplyBreaksPerSecond(const SupplyEntries& entries);

// A typed answer read as the entry's value in its unit, or why it is refused:
// the problem, and the hint of what the entry takes when the answer could not
// be read at all. A number may end in one of the entry's unit words (in any
// mix of capitals); a current may instead be a rating in VA or kVA, turned
// into mA at the output voltage in force. Neither the limits nor
// supplyValueProblem are checked here: the dialog holds a kept value to them
// as it holds a typed one.
struct SupplyReading {
  std::optional<double> value;
  std::string problem;
  std::string_view hint;
};
SupplyReading readSupplyAnswer(SupplyEntryId id, std::string_view answer,
                               const SupplyEntries& entries);

// Besides its limits, a value must be one the entry can hold: the mains
// frequency 50 or 60, the electrodes a whole number, and a synchronous gap's
// speed one its motor runs at on the mains in force. The line that says why
// not, or empty.
std::string_view supplyValueProblem(SupplyEntryId id, double value, const SupplyEntries& entries);

// Why the bank the entries make is no bank to wire (over 9999 capacitors);
// empty when it is one. Asked once the C1 wanted is given.
std::string_view bankProblem(const SupplyEntries& entries);

}  // namespace quellor
