// The pieces the character charts share: the round full scale of a time chart,
// the labelled value axis at the left edge, the zero line and the time labels.
// Draws only through the Console.
#pragma once

#include <cstdint>
#include <optional>

namespace quellor {

class Console;

// Screen geometry of a time chart: row 11 is zero, row 1 plus and row 21 minus
// the full scale; point i of a table (1 to 70) is drawn in column i + 5.
inline constexpr std::int16_t ChartTopRow = 1;
inline constexpr std::int16_t ChartZeroRow = 11;
inline constexpr std::int16_t ChartBottomRow = 21;
inline constexpr std::int16_t ChartTimeLabelRow = 12;
inline constexpr std::int16_t ChartFirstColumn = 6;

struct TimeScale {
  float decade = 0;       // 0.1, 1, 10, ...: the unit the axis labels count in
  float multiplier = 0;   // 2, 5 or 10: the full scale in units of the decade
  float fullScale = 0;    // multiplier x decade
  float rowsPerUnit = 0;  // 10 / fullScale
};

// The first of 0.2, 0.5, 1, 2, 5, 10, 20, ... that lies above the peak. Empty
// for a peak that is not a finite number, for which no round value exists.
std::optional<TimeScale> chooseTimeScale(float peak);

// Rows a value stands above the zero line: value x rowsPerUnit rounded half to
// even. Empty for a value that has no place on the chart (not a finite number).
std::optional<std::int16_t> markerOffset(float value, float rowsPerUnit);

enum class ValueLabelForm {
  ThreeDigit,  // labels in columns 1 to 3, axis in column 5
  FiveDigit,   // labels in columns 1 to 5, axis in column 7
};

// Rows 1 to 21 of the left edge: the axis line, with a tick and the label
// y x labelUnit + labelBase on every row whose y = (rowsPerSpan - r + 1) /
// rowsPerSpan x multiplier is a whole label step.
void drawValueAxis(Console& console, std::int16_t rowsPerSpan, ValueLabelForm form, float labelBase,
                   float labelUnit, float multiplier);

// The zero line on row 11, columns 6 to 75, with a tick every fifth column.
void drawTimeAxis(Console& console);

// Row 12: the time of every tenth point, below the column where it is drawn.
void drawTimeLabels(Console& console, std::int16_t startTimeMicroseconds,
                    float timeStepMicroseconds);

}  // namespace quellor
