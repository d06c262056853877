// The supply entries' table, their starting values, their units and the
// figures they give.
#include "supply/supply_entries.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "resonator/energy_limit.h"

namespace quellor {

namespace {

using Id = SupplyEntryId;

constexpr std::array<SupplyUnit, 2> Kilovolts{{{"kv", 1}, {"v", 0.001}}};
constexpr std::array<SupplyUnit, 2> Milliamperes{{{"ma", 1}, {"a", 1000}}};
// A rating in VA over the output voltage in KV is the current in mA.
constexpr std::array<SupplyUnit, 2> VoltAmperes{{{"va", 1}, {"kva", 1000}}};
constexpr std::array<SupplyUnit, 1> Hertz{{{"hz", 1}}};
constexpr std::array<SupplyUnit, 1> TurnsPerMinute{{{"rpm", 1}}};
constexpr std::array<SupplyUnit, 3> Microfarads{{{"uf", 1}, {"nf", 0.001}, {"pf", 1e-6}}};
constexpr std::array<SupplyUnit, 1> Times{{{"x", 1}}};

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
    {"E",
     "Rotary electrodes, E",
     "Enter the number of moving electrodes, E ... ",
     "electrodes",
     "#####",
     1,
     100,
     4,
     0,
     {},
     12},
    {"Ccap", "One capacitor, Ccap", "Enter one capacitor's capacitance, Ccap in uF ... ", "uF",
     "#####.##### uF", 0.0001f, 100, 0.15f, 0, Microfarads, 13},
    {"Vcap", "Its rated voltage, Vcap", "Enter that capacitor's rated voltage, Vcap in KV ... ",
     "KV", "#####.### KV", 0.1f, 500, 2, 0, Kilovolts, 14},
    {"margin", "Safety margin over V0", "Enter the bank's rating over V0, the margin ... ",
     "times V0", "#####.## x V0", 1, 10, 2, 0, Times, 15},
    {"C1want", "C1 wanted, C1want", "Enter the C1 to build the bank for, C1want in uF ... ", "uF",
     "#####.###### uF", 0, 0, 0.02f, Row::C1, Microfarads, 16},
}};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole text as one number (an optional sign, digits with a point, an
// exponent), or nothing: no part of an answer is dropped unread.
std::optional<double> wholeNumber(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// The number and the unit word at the end of the answer, folded to small
// letters; empty when the number part is not one number.
struct NumberAndWord {
  double number;
  std::string word;
};
std::optional<NumberAndWord> splitAnswer(std::string_view answer) {
  answer = trimmed(answer);
  std::size_t start = answer.size();
  while (start > 0 && std::isalpha(static_cast<unsigned char>(answer[start - 1]))) --start;
  std::string word;
  for (const char c : answer.substr(start)) {
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::optional<double> number = wholeNumber(answer.substr(0, start));
  if (!number) return std::nullopt;
  return NumberAndWord{*number, word};
}

std::optional<double> sizeOf(std::span<const SupplyUnit> units, const std::string& word) {
  for (const SupplyUnit& unit : units) {
    if (word == unit.word) return unit.size;
  }
  return std::nullopt;
}

// The one line each entry refuses a number or a unit it cannot take with.
std::string_view unitProblem(Id id) {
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

const SupplyEntry& supplyEntry(SupplyEntryId id) { return Entries[static_cast<std::size_t>(id)]; }

SupplyLimits supplyLimits(const SupplyEntry& entry, const ParameterTable& parameters) {
  if (entry.parameterRow != 0) {
    const ParameterRow& row = parameters.row(entry.parameterRow);
    return {row.lowLimit, row.highLimit, row.referenceValue, true};
  }
  return {entry.lowLimit, entry.highLimit, entry.typicalValue, false};
}

SupplyEntries typicalNeonSupply() {
  SupplyEntries entries;
  for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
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

double supplyBreaksPerSecond(const SupplyEntries& entries) {
  if (entries.gapLetter == 'R') return rotaryGapBreaksPerSecond(entries[Id::rpm], entries[Id::E]);
  return staticGapBreaksPerSecond(entries[Id::f]);
}

SupplyFigures supplyFigures(const SupplyEntries& entries) {
  SupplyFigures figures;
  // The entries' units into SI: KV, mA and uF.
  const TransformerRating rating{entries[Id::Vout] * 1e3, entries[Id::Iout] * 1e-3, entries[Id::f]};
  figures.transformer = transformerFigures(rating);
  figures.breaksPerSecond = supplyBreaksPerSecond(entries);
  if (entries.gapLetter == 'R' && entries.synchronousLetter == 'Y') {
    figures.synchronousPoles = synchronousPoles(entries[Id::rpm], entries[Id::f]);
  }
  const double V0 = figures.transformer.V0volts;
  figures.bank = capacitorBank({entries[Id::Ccap] * 1e-6, entries[Id::Vcap] * 1e3},
                               entries[Id::C1want] * 1e-6, V0, entries[Id::margin]);
  figures.energyJoules = storedEnergyJoules(figures.bank.totalFarads, V0);
  figures.breakWatts = breakPowerWatts(figures.bank.totalFarads, V0, figures.breaksPerSecond);
  figures.powerInWatts = powerInWatts(figures.breakWatts, figures.transformer.powerVoltAmperes);
  figures.sparkInches = sparkLengthInches(figures.powerInWatts);
  figures.bleed = bleedResistor(entries[Id::Ccap] * 1e-6, figures.bank.shareVolts);
  return figures;
}

SupplyReading readSupplyAnswer(SupplyEntryId id, std::string_view answer,
                               const SupplyEntries& entries) {
  const SupplyEntry& entry = supplyEntry(id);
  const std::optional<NumberAndWord> split = splitAnswer(answer);
  const SupplyReading refused{std::nullopt, std::string(unitProblem(id))};
  if (!split) return refused;
  double value = split->number;
  if (!split->word.empty()) {
    if (const std::optional<double> size = sizeOf(entry.units, split->word)) {
      value *= *size;
    } else if (const std::optional<double> va =
                   id == Id::Iout ? sizeOf(VoltAmperes, split->word) : std::nullopt) {
      value = value * *va / entries[Id::Vout];
    } else {
      return refused;
    }
  }
  if (const std::string_view problem = supplyValueProblem(id, value, entries); !problem.empty()) {
    return {std::nullopt, std::string(problem)};
  }
  return {value, ""};
}

std::string_view supplyValueProblem(SupplyEntryId id, double value, const SupplyEntries& entries) {
  if (id == Id::f && value != 50 && value != 60) return unitProblem(id);
  if (id == Id::E && value != std::floor(value)) return unitProblem(id);
  if (id == Id::rpm && entries.gapLetter == 'R' && entries.synchronousLetter == 'Y' &&
      synchronousPoles(value, entries[Id::f]) == 0) {
    return entries[Id::f] == 50
               ? "A synchronous gap on 50 Hz turns at 120 f / poles: 3000, 1500, 1000, 750 rpm."
               : "A synchronous gap on 60 Hz turns at 120 f / poles: 3600, 1800, 1200, 900 rpm.";
  }
  return "";
}

}  // namespace quellor
