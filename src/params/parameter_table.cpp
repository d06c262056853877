// The rows of the design-parameter table with their 1899 reference values.
#include "params/parameter_table.h"

#include <cassert>
#include <utility>

#include "numbers/number_parse.h"

namespace quellor {

// Fills the design-parameter table and answers questions about it: a row by number, a row number
// by name, and whether a value lies inside given limits. buildParameterTable passes each row's
// texts and figures through fillRow into a local table, copies the reference values over as
// current values, and returns the table. A row's number is also its array index, so the functions
// here that touch rows reach them through row(). No state is kept outside the table itself.
ParameterRow& ParameterTable::row(std::int16_t number) {
  // The number must be 1 to ParameterRowCount. The assert tests this only where NDEBUG is not
  // defined, and the array index below makes no check of its own.
  assert(number >= 1 && number <= ParameterRowCount);
  return rows[static_cast<std::size_t>(number)];
}

const ParameterRow& ParameterTable::row(std::int16_t number) const {
  // Same precondition as the overload above; this one serves callers holding a const table, such
  // as findRowByName.
  assert(number >= 1 && number <= ParameterRowCount);
  return rows[static_cast<std::size_t>(number)];
}

namespace {

// Limits and reference values are float literals: the nearest 32-bit floats to
// the decimal figures, which the range checks compare against.
void fillRow(ParameterTable& table, std::int16_t number, std::string name, float reference,
             std::string unit, float low, float high, std::string mask, std::int16_t screenRow,
             std::int16_t screenColumn, std::string prompt) {
  // currentValue is not set here: it stays 0 until the loop at the end of buildParameterTable.
  ParameterRow& r = table.row(number);
  r.name = std::move(name);
  r.referenceValue = reference;
  r.unit = std::move(unit);
  r.lowLimit = low;
  r.highLimit = high;
  r.mask = std::move(mask);
  r.screenRow = screenRow;
  r.screenColumn = screenColumn;
  r.prompt = std::move(prompt);
}

}  // namespace

ParameterTable buildParameterTable() {
  ParameterTable t;
  // The cell's row follows the drawing: diagramRow(4) is 9 + 4 = 13. The unit is the wording used
  // in messages, while the mask carries its own short form.
  fillRow(t, Row::C1, "C1", 0.127f, "microfarads", 0.001f, 0.999f, ".### uF", diagramRow(4), 23,
          "Enter the primary Capacitance, C1 in microfarads ... ");
  fillRow(t, Row::L1, "L1", 57.0f, "microhenries", 1.0f, 999.0f, "### uH", diagramRow(7), 40,
          "Enter the primary Inductance, L1 in microhenries ... ");
  fillRow(t, Row::R1, "R1", 8.0f, "ohms", 0.1f, 100.0f, "###.# ohms", diagramRow(3), 32,
          "Enter the primary Resistance, R1 in ohms ... ");
  fillRow(t, Row::M, "M", 425.0f, "microhenries", 1.0f, 4000.0f, "#### uH", diagramRow(0), 47,
          "Enter the Mutual Inductance, M in microhenries ... ");
  fillRow(t, Row::L2, "L2", 9.0f, "millihenries", 1.0f, 4000.0f, "#### mH", diagramRow(7), 55,
          "Enter the secondary Inductance, L2 in milliheneries ... ");
  fillRow(t, Row::C2, "C2", 300.0f, "picofarads", 1.0f, 4000.0f, "#### pF", diagramRow(5), 65,
          "Enter the secondary Capacitance, C2 in picofarads ... ");
  fillRow(t, Row::R2, "R2", 45.0f, "ohms", 10.0f, 5000.0f, "#### ohms", diagramRow(3), 59,
          "Enter the secondary loss resistance, R2 in ohms ... ");
  fillRow(t, Row::V0, "V0", 70.0f, "KVolts", 0.1f, 500.0f, "###.# KV", diagramRow(0), 15,
          "Enter the peak voltage of the primary capacitor, V0 in KVolts ... ");
  // Screen rows from here to Tspark are fixed numbers, so a change of DiagramTopRow does not move
  // these cells.
  fillRow(t, Row::D, "D", 8.0f, "feet", 0.1f, 500.0f, "###.# feet", 3, 18,
          "Enter the resonator coil diameter in feet ... ");
  fillRow(t, Row::s, "s", 1.0f, "inches", 0.001f, 9.0f, "#.### inches", 3, 60,
          "Enter the resonator coil turn-to-turn spacing, s in inches ... ");
  fillRow(t, Row::n, "n", 110.0f, "turns", 10.0f, 5000.0f, "#### turns", 4, 20,
          "Enter the resonator coil number of turns, n ... ");
  fillRow(t, Row::dw, "dw", 0.125f, "inches", 0.001f, 9.0f, "#.### inches", 4, 54,
          "Enter the resonator coil wire diameter, dw in inches ... ");
  fillRow(t, Row::F, "F", 94.0f, "KHz", 10.0f, 9000.0f, "#### KHz", 5, 55,
          "Enter the measured resonator coil resonant frequency, F in KHz ... ");
  // The one row whose limits admit zero and negative values.
  fillRow(t, Row::Vbase, "Vbase", 420.0f, "KV", -5000.0f, 5000.0f, "####.## KV", 6, 22,
          "Enter the resonator coil base voltage, Vbase in KV ... ");
  fillRow(t, Row::Tspark, "Tspark", 10.5f, "usec", 0.1f, 10000.0f, "#####.## usec", 6, 60,
          "Enter the master oscillator spark duration time, Tspark in usec ... ");
  fillRow(t, Row::BPS, "BPS", 1.0f, "breaks/sec", 1.0f, 99999.0f, "##### breaks/sec", diagramRow(6),
          13, "Enter the master oscillator spark breaks per sec, BPS ... ");
  fillRow(t, Row::Tss, "Tss", 9.0f, "usec", 0.1f, 9998.0f, "####.# usec", 10, 68,
          "Enter start of Tspark search range in usec ... ");
  fillRow(t, Row::Tse, "Tse", 12.0f, "usec", 0.1f, 9999.0f, "####.# usec", 11, 68,
          "Enter end of Tspark search range in usec ... ");
  fillRow(t, Row::Tsst, "Tsst", 0.1f, "usec", 0.01f, 100.0f, "###.## usec", 12, 68,
          "Enter step interval of Tspark search range in usec ... ");
  // Must follow every fillRow call, since it copies what they stored. Each reference value lies
  // within its row's inclusive limits (BPS sits exactly on its low limit, 1), so a fresh table
  // passes the range check.
  for (std::int16_t i = 1; i <= ParameterRowCount; ++i)
    t.row(i).currentValue = t.row(i).referenceValue;
  return t;
}

// The result is a row number that can go straight to row(); a name that matches no row gives
// nullopt.
std::optional<std::int16_t> findRowByName(const ParameterTable& table, std::string_view name) {
  for (std::int16_t i = 1; i <= ParameterRowCount; ++i) {
    if (table.row(i).name == name) return i;
  }
  return std::nullopt;
}

bool isWithinLimits(double value, float lowLimit, float highLimit) {
  // Only NaN differs from itself, so it is refused before the conversion.
  if (!(value == value)) return false;
  // With a low limit of 0.1f, stored as about 0.1000000015, a typed 0.1 read as a double is
  // slightly smaller and would fail; rounded to float it equals the limit and passes.
  const float stored = toStoredFloat(value);
  return lowLimit <= stored && stored <= highLimit;
}

}  // namespace quellor
