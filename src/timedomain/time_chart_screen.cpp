// The character chart of the time table: Vind(t) with its envelope R(t), or
// VC2(t), on the shared frame, with the captions of each.
#include "timedomain/time_chart_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/console.h"
#include "console/number_output.h"
#include "numbers/numerics.h"
#include "oscillator/circuit_waveforms.h"
#include "timedomain/chart_frame_screen.h"

namespace quellor {

void writeCouplingCaption(Console& console, const CircuitFigures& figures) {
  console.moveTo(3, 53);
  writeUsing(console, " k = #.###  (kc = #.###)", {figures.k, figures.kc}, true);
}

namespace {

void markAt(Console& console, int row, std::int16_t column, std::string_view mark) {
  console.moveTo(static_cast<std::int16_t>(row), column);
  console.write(mark);
}

void writeVindCaptions(Console& console, const TimeTable& table, const CircuitFigures& figures) {
  console.moveTo(1, 28);
  writeUsing(console, "Useful Peak  Vind = #####.# KV at t = ####.# usec",
             {table.usefulPeak, table.usefulPeakTime}, true);
  writeCouplingCaption(console, figures);
  console.moveTo(21, 25);
  writeUsing(console, "R(t)    -  Max value is #####.# KV at t = #### usec",
             {table.envelopeMax, table.envelopeMaxTime}, false);
  console.moveTo(22, 25);
  writeUsing(console, "Vind(t) *  Max value is #####.# KV at t = #### usec",
             {table.vindMax, table.vindMaxTime}, false);
}

void writeVc2Captions(Console& console, const TimeTable& table, const CircuitFigures& figures) {
  console.moveTo(1, 30);
  writeUsing(console, "Peak  VC2 = #####.# KV at t = ####.# usec",
             {table.vc2Peak, table.vc2PeakTime}, true);
  writeCouplingCaption(console, figures);
}

}  // namespace

void drawTimeChart(Console& console, const TimeTable& table, const CircuitFigures& figures,
                   std::int16_t chartStartTime, float chartTimeStep, TimeChartMode mode) {
  const bool isVind = mode == TimeChartMode::Vind;
  // In VC2 mode too the envelope of the last Vind(t) run takes part, so that
  // the two charts of one design share a scale.
  const float modePeak = isVind ? table.vindMax : table.vc2Peak;
  const bool isFinite = std::isfinite(table.envelopeMax) && std::isfinite(modePeak);
  console.clearScreen();
  const std::optional<TimeScale> scale =
      isFinite ? chooseTimeScale(std::max(table.envelopeMax, modePeak)) : std::nullopt;
  if (!scale) {
    console.moveTo(ChartZeroRow, 1);
    console.writeLine("The computed voltages are not finite numbers: there is nothing to chart.");
    console.write("Check the component values of the master oscillator.");
    console.moveTo(24, 1);
    return;
  }
  drawValueAxis(console, 10, ValueLabelForm::ThreeDigit, 0, 1, scale->multiplier);
  drawTimeAxis(console);
  drawTimeLabels(console, chartStartTime, chartTimeStep);
  const float perUnit = scale->rowsPerUnit;
  // Point 0 lies on the value axis and is not drawn; later marks cover earlier
  // ones, so "*" stands over "-" and every mark over the zero line.
  for (std::size_t i = 1; i < TimeTablePoints; ++i) {
    const auto column = static_cast<std::int16_t>(i + 5);
    if (isVind) {
      if (const auto band = markerOffset(table.envelope[i], perUnit)) {
        markAt(console, ChartZeroRow - *band, column, "-");
        markAt(console, ChartZeroRow + *band, column, "-");
      }
      if (const auto vind = markerOffset(table.vind[i], perUnit)) {
        markAt(console, ChartZeroRow - *vind, column, "*");
      }
    } else if (const auto vc2 = markerOffset(table.vc2[i], perUnit)) {
      markAt(console, ChartZeroRow - *vc2, column, "*");
    }
  }
  if (isVind) {
    writeVindCaptions(console, table, figures);
  } else {
    writeVc2Captions(console, table, figures);
  }
  // The labels of row 12 stand over any marks.
  drawTimeLabels(console, chartStartTime, chartTimeStep);
  console.moveTo(24, 1);
}

void showExactCircuitChartCaption(Console& console) {
  console.moveTo(23, 1);
  console.write(ExactCircuitCaption);
  console.moveTo(24, 1);
}

}  // namespace quellor
