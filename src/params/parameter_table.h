// The 19 design values the user can set, with everything needed to ask for,
// check, show and save each one. Pure: no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quellor {

// Fixed row numbers, named as the rows are (Row::C1 ... Row::Tsst); a namespace
// of their own keeps one-letter names such as s and n out of everyday scope.
namespace Row {
inline constexpr std::int16_t C1 = 1, L1 = 2, R1 = 3, M = 4, L2 = 5, C2 = 6, R2 = 7, V0 = 8;
inline constexpr std::int16_t D = 9, s = 10, n = 11, dw = 12, F = 13, Vbase = 14, Tspark = 15;
inline constexpr std::int16_t BPS = 16, Tss = 17, Tse = 18, Tsst = 19;
}  // namespace Row

inline constexpr std::int16_t ParameterRowCount = 19;
// Top row of the master-oscillator drawing; the drawing's value cells hang from it.
inline constexpr std::int16_t DiagramTopRow = 9;
// The screen row offset rows below the drawing's top.
constexpr std::int16_t diagramRow(int offset) {
  return static_cast<std::int16_t>(DiagramTopRow + offset);
}

struct ParameterRow {
  std::string name;
  float referenceValue = 0;
  std::string unit;
  float lowLimit = 0;
  float highLimit = 0;
  std::string mask;
  std::int16_t screenRow = 0;
  std::int16_t screenColumn = 0;
  std::string prompt;
  float currentValue = 0;
};

struct ParameterTable {
  // Index 0 is unused so that rows keep their own numbers.
  std::array<ParameterRow, ParameterRowCount + 1> rows;

  ParameterRow& row(std::int16_t number);
  const ParameterRow& row(std::int16_t number) const;
};

// Every row with its limits, texts and its 1899 reference value as the current value.
ParameterTable buildParameterTable();

// The first row whose name equals the text exactly (case matters).
std::optional<std::int16_t> findRowByName(const ParameterTable& table, std::string_view name);

// Limits as stated, for the entries of other screens that read their answers
// in double: a value is inside when it rounds to a float inside the stored
// limits, so that typing the bound the message states (.1, .001) is taken even
// where the double it reads is a hair below the stored float.
bool isWithinLimits(double value, float lowLimit, float highLimit);

}  // namespace quellor
