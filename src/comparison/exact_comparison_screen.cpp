// The comparison screen: a table in the columns of a report, and a time chart
// on the frame the Vind(t) screen uses.
#include "comparison/exact_comparison_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_output.h"
#include "exact/exact_check.h"
#include "numbers/number_mask.h"
#include "numbers/numerics.h"
#include "timedomain/chart_frame_screen.h"
#include "timedomain/time_chart_screen.h"

namespace quellor {

namespace {

// Columns: label 1 to 30, unit 31 to 36, model 37 to 48, exact 49 to 60,
// difference 61 to 72 and its unit after it.
constexpr std::size_t labelWidth = 30;
constexpr std::size_t unitWidth = 6;
constexpr std::string_view magnitudeUnit = "µV√Hz";

// Pads a text to a width in screen columns: a character takes one, however
// many bytes its UTF-8 has (the bytes after the first are 10xxxxxx).
std::string padded(std::string text, std::size_t width) {
  const auto columns = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

std::string field(std::string_view mask, double value) {
  return formatUsing(mask, {roundToFloat(value)});
}

// A range in a label, its numbers without the blanks of their masks.
std::string rangeText(double from, double to) {
  const auto tight = [](double value) {
    std::string text = field("#####.#", value);
    return text.erase(0, text.find_first_not_of(' '));
  };
  return tight(from) + " to " + tight(to);
}

constexpr std::string_view voltageMask = "    #####.##";
constexpr std::string_view timeMask = "      ####.#";
constexpr std::string_view frequencyMask = "     ####.##";
constexpr std::string_view magnitudeMask = "   #######.#";
constexpr std::string_view percentMask = "     #####.#";
constexpr std::string_view none = "        none";

// One row: the label, its unit, model and exact, and their difference as a
// share of the exact figure (or in usec, for a time).
void writeFigureRow(Console& console, std::int16_t row, const std::string& label,
                    std::string_view unit, std::string_view mask, ModelAndExact figures,
                    bool isTime) {
  std::string line = padded(label, labelWidth) + padded(std::string(unit), unitWidth) +
                     field(mask, figures.model) + field(mask, figures.exact);
  if (isTime) {
    line += field(timeMask, figures.model - figures.exact) + " usec";
  } else if (figures.exact != 0.0) {
    line += field(percentMask, 100.0 * (figures.model - figures.exact) / std::fabs(figures.exact)) +
            " %";
  }
  console.moveTo(row, 1);
  console.write(line);
}

void writePeakRows(Console& console, std::int16_t row, const std::string& label,
                   const std::optional<exact::SpectrumPeak>& model,
                   const std::optional<exact::SpectrumPeak>& exactPeak) {
  if (model && exactPeak) {
    writeFigureRow(console, row, label, "KHz", frequencyMask,
                   {model->kilohertz, exactPeak->kilohertz}, false);
    writeFigureRow(console, static_cast<std::int16_t>(row + 1), "  magnitude", magnitudeUnit,
                   magnitudeMask, {model->magnitude, exactPeak->magnitude}, false);
    return;
  }
  // A spectrum without a maximum near this mode shows none for it.
  const auto side = [](const std::optional<exact::SpectrumPeak>& peak, bool isMagnitude) {
    if (!peak) return std::string(none);
    return isMagnitude ? field(magnitudeMask, peak->magnitude)
                       : field(frequencyMask, peak->kilohertz);
  };
  console.moveTo(row, 1);
  console.write(padded(label, labelWidth) + padded("KHz", unitWidth) + side(model, false) +
                side(exactPeak, false));
  console.moveTo(static_cast<std::int16_t>(row + 1), 1);
  console.write(padded("  magnitude", labelWidth) + padded(std::string(magnitudeUnit), unitWidth) +
                side(model, true) + side(exactPeak, true));
}

void showFigures(Console& console, const ExactComparison& c, bool isExactCircuitInForce) {
  console.clearScreen();
  console.writeLine("    The exact lumped circuit beside the model");
  console.writeLine("    (the same C1, L1, R1, M, L2, C2, R2 and V0, solved exactly)");
  console.moveTo(4, 1);
  console.write(padded("", labelWidth + unitWidth) + "       Model       Exact  Difference");
  writeFigureRow(console, 5, "Vind(0)", "KV", voltageMask, c.vind0, false);
  writeFigureRow(console, 6,
                 "Best Tspark, " +
                     rangeText(double(c.searchStartMicroseconds), double(c.searchEndMicroseconds)),
                 "usec", timeMask, c.bestTspark, true);
  writeFigureRow(console, 7, "|Vind| at best Tspark", "KV", voltageMask, c.bestVind, false);
  writeFigureRow(console, 8, "VC2 peak, " + rangeText(c.vc2FromMicroseconds, c.vc2ToMicroseconds),
                 "KV", voltageMask, c.vc2Peak, false);
  writePeakRows(console, 9, "LF spectrum peak", c.modelPeaks.low, c.exactPeaks.low);
  writePeakRows(console, 11, "HF spectrum peak", c.modelPeaks.high, c.exactPeaks.high);

  console.moveTo(14, 1);
  console.write("Largest difference of Vind over the first energy transfer,");
  console.moveTo(15, 1);
  console.write(formatUsing("0 to ###.## usec, as a share of the exact peak there:",
                            {roundToFloat(c.check.windowSeconds * 1e6)}) +
                field(percentMask, 100.0 * c.check.largestVindError) + " %");
  console.moveTo(17, 1);
  console.write(exact::isModelFarFromExact(c.check)
                    ? "More than 5 %: the exact figures are the ones to build on."
                    : "Within 5 %: the model's figures may be used as they are.");
  if (isExactCircuitInForce) {
    console.moveTo(18, 1);
    console.write("The exact circuit is in force (A): the other screens show the Exact column.");
  }
}

// Rows a value stands above the zero line, as on the Vind(t) chart; empty for
// a value with no place on it.
std::optional<std::int16_t> rowsAboveZero(double value, float rowsPerUnit) {
  return markerOffset(roundToFloat(value), rowsPerUnit);
}

struct ChartMaximum {
  float value = 0;  // KV
  float timeMicroseconds = 0;
};

ChartMaximum largestMagnitude(const std::array<double, TimeTablePoints>& values,
                              const std::array<double, TimeTablePoints>& times) {
  ChartMaximum largest;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    const float magnitude = roundToFloat(std::fabs(values[i]));
    // Of equal values the earliest point keeps its time.
    if (magnitude > largest.value) largest = {magnitude, roundToFloat(times[i])};
  }
  return largest;
}

// The largest magnitude of either trace over the points the chart draws (1 to
// 70): the scale that makes the larger trace fill the chart, however far the
// smaller one is from it and whatever point 0, never drawn, holds.
float largestDrawnMagnitude(const ExactComparison& c) {
  float largest = 0;
  for (std::size_t i = 1; i < TimeTablePoints; ++i) {
    largest = std::max({largest, roundToFloat(std::fabs(c.exactVind[i])),
                        roundToFloat(std::fabs(c.modelVind[i]))});
  }
  return largest;
}

void showChart(Console& console, const ExactComparison& c, const CircuitFigures& figures) {
  const ChartMaximum exactMax = largestMagnitude(c.exactVind, c.chartTimes);
  const ChartMaximum modelMax = largestMagnitude(c.modelVind, c.chartTimes);
  console.clearScreen();
  const bool isFinite = std::isfinite(exactMax.value) && std::isfinite(modelMax.value);
  const std::optional<TimeScale> scale =
      isFinite ? chooseTimeScale(largestDrawnMagnitude(c)) : std::nullopt;
  if (!scale) {
    console.moveTo(ChartZeroRow, 1);
    console.writeLine("The computed voltages are not finite numbers: there is nothing to chart.");
    console.moveTo(24, 1);
    return;
  }
  const TimeDisplayRange range = c.chartRange;
  drawValueAxis(console, 10, ValueLabelForm::ThreeDigit, 0, 1, scale->multiplier);
  drawTimeAxis(console);
  drawTimeLabels(console, range.startMicroseconds, range.stepMicroseconds);
  // Point 0 lies on the value axis and is not drawn. The model's mark stands
  // only where it falls on another row than the exact one.
  for (std::size_t i = 1; i < TimeTablePoints; ++i) {
    const auto column = static_cast<std::int16_t>(i + 5);
    const auto exactRows = rowsAboveZero(c.exactVind[i], scale->rowsPerUnit);
    const auto modelRows = rowsAboveZero(c.modelVind[i], scale->rowsPerUnit);
    if (modelRows && modelRows != exactRows) {
      console.moveTo(static_cast<std::int16_t>(ChartZeroRow - *modelRows), column);
      console.write("+");
    }
    if (exactRows) {
      console.moveTo(static_cast<std::int16_t>(ChartZeroRow - *exactRows), column);
      console.write("*");
    }
  }
  console.moveTo(1, 28);
  console.writeLine("Vind(t): exact circuit *, model + where apart");
  writeCouplingCaption(console, figures);
  console.moveTo(21, 25);
  writeUsing(console, "Exact   *  Max value is #####.# KV at t = #### usec",
             {exactMax.value, exactMax.timeMicroseconds}, false);
  console.moveTo(22, 25);
  writeUsing(console, "Model   +  Max value is #####.# KV at t = #### usec",
             {modelMax.value, modelMax.timeMicroseconds}, false);
  // The labels of row 12 stand over any marks.
  drawTimeLabels(console, range.startMicroseconds, range.stepMicroseconds);
  console.moveTo(24, 1);
}

}  // namespace

ScreenId showExactComparisonScreen(Console& console, const ParameterTable& parameters,
                                   const MasterOscillatorAnalysis& analysis,
                                   TimeDisplayRange vc2Range, TimeDisplayRange chartRange,
                                   bool isExactCircuitInForce) {
  const ExactComparison comparison =
      compareWithExactCircuit(parameters, analysis, vc2Range, chartRange);
  showFigures(console, comparison, isExactCircuitInForce);
  console.moveTo(20, 1);
  console.writeLine("Press any key for the chart of Vind(t) ...");
  console.waitAnyKey();
  showChart(console, comparison, analysis.figures);
  return ScreenId::AnalysisMenu;
}

}  // namespace quellor
