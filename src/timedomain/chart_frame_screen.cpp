// The shared frame of the character charts: scale search, value axis, zero
// line and time labels. Writes only through the Console.
#include "timedomain/chart_frame_screen.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "console/number_output.h"
#include "numbers/numerics.h"

namespace quellor {

std::optional<std::int16_t> markerOffset(float value, float rowsPerUnit) {
  const double v = double(value);
  const double perUnit = double(rowsPerUnit);
  const double rows = roundHalfEven(v * perUnit);
  if (!(std::fabs(rows) <= ChartZeroRow - ChartTopRow)) return std::nullopt;
  return static_cast<std::int16_t>(rows);
}

std::optional<TimeScale> chooseTimeScale(float peak) {
  // Neither infinity nor NaN is ever below m x d, so the search would not end.
  if (!std::isfinite(peak)) return std::nullopt;
  const double peakValue = double(peak);
  float decade = 0.1f;
  float multiplier = 0;
  for (;;) {
    // The products are compared exactly: the first decade's 0.1f lies a little
    // above one tenth, so a peak of exactly 0.5 or 1 still fits below 5 x d or
    // 10 x d there.
    const double d = double(decade);
    if (2.0 * d > peakValue) {
      multiplier = 2;
    } else if (5.0 * d > peakValue) {
      multiplier = 5;
    } else if (10.0 * d > peakValue) {
      multiplier = 10;
    } else {
      // Stored in float: the first step gives exactly 1. A finite peak stops
      // the search at the latest when the decade overflows to infinity.
      decade = roundToFloat(10.0 * d);
      continue;
    }
    break;
  }
  TimeScale scale;
  scale.decade = decade;
  scale.multiplier = multiplier;
  const double m = double(multiplier);
  const double d = double(decade);
  scale.fullScale = roundToFloat(m * d);
  const double fullScale = double(scale.fullScale);
  scale.rowsPerUnit = roundToFloat(10.0 / fullScale);
  return scale;
}

void drawValueAxis(Console& console, std::int16_t rowsPerSpan, ValueLabelForm form, float labelBase,
                   float labelUnit, float multiplier) {
  const double span = rowsPerSpan;
  const double base = double(labelBase);
  const double unit = double(labelUnit);
  const double m = double(multiplier);
  // With m = 10 the labels go in twos so that they stay one row apart.
  const double labelStep = multiplier == 10.0f ? 2.0 : 1.0;
  const bool isThreeDigit = form == ValueLabelForm::ThreeDigit;
  const std::string labelMask = isThreeDigit ? "### !" : "##### !";
  const std::string plainMask = isThreeDigit ? "    !" : "      !";
  for (std::int16_t row = ChartTopRow; row <= ChartBottomRow; ++row) {
    console.moveTo(row, 1);
    const float y = roundToFloat((span - row + 1.0) / span * m);
    const double yValue = double(y);
    const double wholeSteps = roundHalfEven(yValue / labelStep);
    if (yValue == wholeSteps * labelStep) {
      const float label = roundToFloat(yValue * unit + base);
      writeUsing(console, labelMask, {label, std::string("┼")}, false);
    } else {
      writeUsing(console, plainMask, {std::string("│")}, false);
    }
  }
}

void drawTimeAxis(Console& console) {
  console.moveTo(ChartZeroRow, ChartFirstColumn);
  for (int span = 0; span < 7; ++span) console.write("────┴────┼");
}

void drawTimeLabels(Console& console, std::int16_t startTimeMicroseconds,
                    float timeStepMicroseconds) {
  const double tenSteps = 10.0 * static_cast<double>(timeStepMicroseconds);
  std::int16_t label = startTimeMicroseconds;
  for (std::int16_t k = 0; k < 8; ++k) {
    const auto column = static_cast<std::int16_t>(10 * k + 5);
    // One- and two-digit labels start in the point's column, longer ones one
    // column to its left so that they spread to both sides of it.
    if (label < 10) {
      console.moveTo(ChartTimeLabelRow, column);
      writeUsing(console, "#", {label}, false);
    } else if (label < 100) {
      console.moveTo(ChartTimeLabelRow, column);
      writeUsing(console, "##", {label}, false);
    } else if (label < 1000) {
      console.moveTo(ChartTimeLabelRow, static_cast<std::int16_t>(column - 1));
      writeUsing(console, "###", {label}, true);
    } else {
      console.moveTo(ChartTimeLabelRow, static_cast<std::int16_t>(column - 1));
      writeUsing(console, "####", {label}, true);
    }
    label = roundHalfEvenToInt16(static_cast<double>(label) + tenSteps);
  }
}

}  // namespace quellor
