// The supply entries' table, their starting values, their units and the
// figures they give.
#include "supply/supply_entries.h"

#include <cmath>

#include "numbers/units.h"
#include "resonator/energy_limit.h"

namespace quellor {

namespace {

using Id = SupplyEntryId;

// The unit words of each entry, sized in SI, and the SI size of the unit a
// bare number is in (KV, mA, Hz, rpm, uF, a plain number).
constexpr std::array<QuantityUnit, 2> VoltUnits{{{"kV", voltsPerKilovolt}, {"V", 1}}};
constexpr std::array<QuantityUnit, 2> CurrentUnits{{{"mA", amperesPerMilliampere}, {"A", 1}}};
// A rating in VA over the output voltage in KV is the current in mA.
constexpr std::array<QuantityUnit, 2> RatingUnits{{{"VA", 1}, {"kVA", 1e3}}};
constexpr std::array<QuantityUnit, 1> HertzUnits{{{"Hz", 1}}};
constexpr std::array<QuantityUnit, 1> SpeedUnits{{{"rpm", 1}}};
// Sizes are in SI, so nF and pF are written as one over the count per farad. An answer of 150nF is
// 150e-9 F, which over the 1e-6 F of the bare-number unit gives 0.15.
constexpr std::array<QuantityUnit, 3> CapacitanceUnits{{{"uF", faradsPerMicrofarad},
                                                        {"nF", 1 / nanofaradsPerFarad},
                                                        {"pF", 1 / picofaradsPerFaradExactly}}};
constexpr std::array<QuantityUnit, 1> TimesUnits{{{"x", 1}}};
constexpr QuantityRules Kilovolts{VoltUnits, voltsPerKilovolt};
constexpr QuantityRules Milliamperes{CurrentUnits, amperesPerMilliampere};
// No row of Entries carries these rules; readSupplyAnswer turns to them as a second reading of an
// Iout answer.
constexpr QuantityRules VoltAmperes{RatingUnits, 1};
constexpr QuantityRules Hertz{HertzUnits, 1};
constexpr QuantityRules TurnsPerMinute{SpeedUnits, 1};
// With no unit words, the entry takes a bare number. That the number is whole is not a matter of
// these rules: supplyValueProblem tests it.
constexpr QuantityRules Whole{{}, 1};
constexpr QuantityRules Microfarads{CapacitanceUnits, faradsPerMicrofarad};
constexpr QuantityRules Times{TimesUnits, 1};

// Every prompt leaves room on its row for "? " and an answer of ten characters.
constexpr std::array<SupplyEntry, SupplyEntryCount> Entries{{
    {"Vout", "Rated rms output, Vout", "Enter the transformer's rated output, Vout in KV rms ... ",
     "KV", "#####.### KV", 0.1f, 300, 12, 0, Kilovolts, 4},
    {"Iout", "Rated output current, Iout",
     "Enter the rated output current, Iout in mA (or its VA) ... ", "mA", "#####.# mA", 1, 10000,
     60, 0, Milliamperes, 5},
    {"f", "Mains frequency, f", "Enter the mains frequency, f in Hz (50 or 60) ... ", "Hz",
     "##### Hz", 50, 60, 60, 0, Hertz, 6},
    {"rpm", "Rotary gap speed, rpm", "Enter the rotary gap's speed in rpm ... ", "rpm", "##### rpm",
     60, 30000, 3600, 0, TurnsPerMinute, 11},
    {"E", "Rotary electrodes, E", "Enter the number of moving electrodes, E ... ", "electrodes",
     "#####", 1, 100, 4, 0, Whole, 12},
    {"Ccap", "One capacitor, Ccap", "Enter one capacitor's capacitance, Ccap in uF ... ", "uF",
     "#####.##### uF", 0.0001f, 100, 0.15f, 0, Microfarads, 13},
    {"Vcap", "Its rated voltage, Vcap", "Enter that capacitor's rated voltage, Vcap in KV ... ",
     "KV", "#####.### KV", 0.1f, 500, 2, 0, Kilovolts, 14},
    {"margin", "Safety margin over V0", "Enter the bank's rating over V0, the margin ... ",
     "times V0", "#####.## x V0", 1, 10, 2, 0, Times, 15},
    {"C1want", "C1 wanted, C1want", "Enter the C1 to build the bank for, C1want in uF ... ", "uF",
     "#####.###### uF", 0, 0, 0.02f, Row::C1, Microfarads, 16},
}};

// What each entry takes, the line under a refusal of what it cannot read.
std::string_view answerHint(Id id) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point here
  // when an entry is added. supplyValueProblem also uses the f and E lines as its refusal text.
  switch (id) {
    case Id::Vout:
    case Id::Vcap:
      return "A voltage is a number in KV, or ends in V or kV: 12, 12 kV, 12000V.";
    case Id::Iout:
      return "A current is a number in mA, or ends in mA or A, or is a rating in VA or kVA.";
    case Id::f:
      return "The mains frequency is 50 or 60 Hz.";
    case Id::rpm:
      return "A speed is a number in rpm: 3600, 1800 rpm.";
    case Id::E:
      return "The number of electrodes is a whole number: 4, 8.";
    case Id::Ccap:
    case Id::C1want:
      return "A capacitance is a number in uF, or ends in uF, nF or pF: 0.15, 150nF.";
    case Id::margin:
      return "The margin is a number, the bank's rating over V0: 2, 2.5x.";
  }
  return "";
}

}  // namespace

// The id is the index, with no bounds check, so the rows of Entries must stay in the order of
// SupplyEntryId. A row inserted in one and not the other would give entries each other's prompts,
// limits and units.
const SupplyEntry& supplyEntry(SupplyEntryId id) { return Entries[static_cast<std::size_t>(id)]; }

SupplyLimits supplyLimits(const SupplyEntry& entry, const ParameterTable& parameters) {
  // Row 0 means that the entry has limits of its own. C1want names a design row instead, so the
  // zero limits in its Entries row are never read here, and its reference value comes from the
  // design row rather than from typicalValue.
  if (entry.parameterRow != 0) {
    const ParameterRow& row = parameters.row(entry.parameterRow);
    return {row.lowLimit, row.highLimit, row.referenceValue, true};
  }
  return {entry.lowLimit, entry.highLimit, entry.typicalValue, false};
}

// Only the numbers are filled in here. The three letters and isPartOfDesign keep their defaults
// from SupplyEntries: N, S, N and false.
SupplyEntries typicalNeonSupply() {
  SupplyEntries entries;
  for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
    // Widening keeps the float's rounding error: 0.15f becomes about 0.150000006. The two
    // assignments after the loop replace such values, so they have to follow it.
    entries.values[i] = static_cast<double>(Entries[i].typicalValue);
  }
  // Stored floats above; these have exact decimal forms a float does not hold.
  entries[Id::Ccap] = 0.15;
  entries[Id::C1want] = 0.02;
  return entries;
}

std::string_view transformerWord(char letter) {
  switch (letter) {
    case 'O':
      return "Oil burner";
    case 'M':
      return "Microwave oven";
    case 'P':
      return "Pole/potential";
    default:
      return "Neon sign";
  }
}

bool isCurrentLimited(char letter) { return letter == 'N' || letter == 'O'; }

std::string_view gapWord(char letter) { return letter == 'R' ? "Rotary" : "Static"; }

std::string_view synchronousWord(char letter) { return letter == 'Y' ? "Yes" : "No"; }

// Only R selects the rotary formula, the same split gapWord makes. The speed and electrode entries
// keep their values under a static gap but have no effect on the result.
double supplyBreaksPerSecond(const SupplyEntries& entries) {
  if (entries.gapLetter == 'R') return rotaryGapBreaksPerSecond(entries[Id::rpm], entries[Id::E]);
  return staticGapBreaksPerSecond(entries[Id::f]);
}

// The steps depend on one another: the transformer gives V0, V0 sizes the bank, and the bank's
// total with the break rate gives the energy, the power and then the spark length.
SupplyFigures supplyFigures(const SupplyEntries& entries) {
  SupplyFigures figures;
  // The figures work in SI, so entries are converted on the way in: 12 KV and 60 mA become 12000 V
  // and 0.06 A.
  const TransformerRating rating{entries[Id::Vout] * voltsPerKilovolt,
                                 entries[Id::Iout] * amperesPerMilliampere, entries[Id::f]};
  figures.transformer = transformerFigures(rating);
  figures.breaksPerSecond = supplyBreaksPerSecond(entries);
  // The synchronous letter counts only with a rotary gap. A Y left over under a static gap leaves
  // the poles at 0.
  if (entries.gapLetter == 'R' && entries.synchronousLetter == 'Y') {
    figures.synchronousPoles = synchronousPoles(entries[Id::rpm], entries[Id::f]);
  }
  const double V0 = figures.transformer.V0volts;
  const double capacitorFarads = entries[Id::Ccap] * faradsPerMicrofarad;
  figures.bank = capacitorBank({capacitorFarads, entries[Id::Vcap] * voltsPerKilovolt},
                               entries[Id::C1want] * faradsPerMicrofarad, V0, entries[Id::margin]);
  // Energy and power use the capacitance the bank really comes to, not the C1 that was asked for.
  figures.energyJoules = storedEnergyJoules(figures.bank.totalFarads, V0);
  figures.breakWatts = breakPowerWatts(figures.bank.totalFarads, V0, figures.breaksPerSecond);
  figures.powerInWatts = powerInWatts(figures.breakWatts, figures.transformer.powerVoltAmperes);
  figures.sparkInches = sparkLengthInches(figures.powerInWatts);
  // The resistor is worked out for a single capacitor, from its own capacitance and its share of
  // the voltage, not for the whole bank.
  figures.bleed = bleedResistor(capacitorFarads, figures.bank.shareVolts);
  return figures;
}

SupplyReading readSupplyAnswer(SupplyEntryId id, std::string_view answer,
                               const SupplyEntries& entries) {
  QuantityReading reading = readQuantity(answer, supplyEntry(id).rules);
  // The rating is tried only after the current units have failed, so a bare 60 is always 60 mA and
  // never 60 VA.
  if (!reading.value && id == Id::Iout) {
    // 720 VA at 12 KV: 720 / 12 = 60 mA.
    if (const QuantityReading rating = readQuantity(answer, VoltAmperes); rating.value) {
      // Volt-amperes over kilovolts come out directly in mA, so 1.44 kVA at 12 KV is 1440 / 12 =
      // 120 mA. Vout must already hold a nonzero value, which asking it before Iout provides for.
      reading = {*rating.value / entries[Id::Vout], ""};
    }
  }
  // If the rating could not be read either, the problem reported is still that of the first
  // reading, in current units.
  if (!reading.value) return {std::nullopt, reading.problem, answerHint(id)};
  return {reading.value, "", ""};
}

std::string_view supplyValueProblem(SupplyEntryId id, double value, const SupplyEntries& entries) {
  // The limits of 50 and 60 alone would let 55 through, hence the exact comparison.
  if (id == Id::f && value != 50 && value != 60) return answerHint(id);
  if (id == Id::E && value != std::floor(value)) return answerHint(id);
  // A pole count of 0 marks a speed that does not fit the mains. The verdict depends on f as well
  // as on the speed: 1800 rpm gives 120 x 60 / 1800 = 4 poles on 60 Hz, but 3.33 on 50 Hz. A speed
  // accepted earlier therefore has to be checked again when f changes.
  if (id == Id::rpm && entries.gapLetter == 'R' && entries.synchronousLetter == 'Y' &&
      synchronousPoles(value, entries[Id::f]) == 0) {
    return entries[Id::f] == 50
               ? "A synchronous gap on 50 Hz turns at 120 f / poles: 3000, 1500, 1000, 750 rpm."
               : "A synchronous gap on 60 Hz turns at 120 f / poles: 3600, 1800, 1200, 900 rpm.";
  }
  return "";
}

std::string_view bankProblem(const SupplyEntries& entries) {
  // A bank past this many is no bank a builder would wire, and its count
  // would not fit the screen: a larger capacitor, or a smaller C1, is wanted.
  constexpr double MostCapacitorsInABank = 9999;
  // Written as a negated <= so that a count that is not a number is refused too, since every
  // comparison with NaN is false. Exactly 9999 still passes.
  if (!(supplyFigures(entries).bank.capacitors <= MostCapacitorsInABank)) {
    return "That bank would take over 9999 capacitors: choose larger ones or a smaller C1.";
  }
  return "";
}

}  // namespace quellor
