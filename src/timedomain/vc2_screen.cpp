// The VC2(t) screen: range question, the running peak table while the points
// are computed, then the chart.
#include "timedomain/vc2_screen.h"

#include <cmath>

#include "console/console.h"
#include "timedomain/running_peak_table_screen.h"
#include "timedomain/time_chart_screen.h"
#include "timedomain/time_table_computation.h"

namespace quellor {

// Leads from the VC2(t) range question through the computation to the chart. The answer fills the
// shared time axis, the points go into the time table while their peaks are listed from row 15 on,
// and the chart is drawn from the stored points. Quitting at the question returns before the time
// table is touched, so the previous run's results stay.
void showVc2PeakTable(Console& console, const CircuitWaveforms& waveforms,
                      float firstTimeMicroseconds, float timeStepMicroseconds, TimeTable& table) {
  console.moveTo(13, 1);
  console.writeLine(" T(usec)   VC2(t) (KV) for voltage peaks");
  console.writeLine(" -------   -----------");
  RunningPeakTable peaks;
  computeVc2Table(waveforms, firstTimeMicroseconds, timeStepMicroseconds, table,
                  [&](float t, float vc2) {
                    // Lines advance by magnitude, but the value printed keeps its sign.
                    showRunningPeak(peaks, console, std::fabs(vc2), " ###.#      ######", {t, vc2});
                  });
}

void showVc2PeakTable(Console& console, const OscillatorSolution& solution, float C2farads,
                      float firstTimeMicroseconds, float timeStepMicroseconds, TimeTable& table) {
  showVc2PeakTable(console, CircuitWaveforms{solution, 0, C2farads}, firstTimeMicroseconds,
                   timeStepMicroseconds, table);
}

ScreenId showVc2Screen(Console& console, const CircuitFigures& figures,
                       const OscillatorSolution& solution, TimeTable& timeTable,
                       const TimeAxisChoice& axis, std::string& vc2RangeLetter,
                       const exact::ExactSolution* exactCircuit) {
  const CircuitWaveforms waveforms{solution, figures.Mhenries, figures.C2farads, exactCircuit};
  console.clearScreen();
  console.writeLine("    Voltage across C2 during the spark time");
  // The line is written even when empty, so that the options start on row 3 either way.
  console.writeLine(exactCircuit != nullptr ? ExactCircuitCaption : "");
  writeTimeRangeOptions(console, "   Z  -  Zoom Mode");
  if (askTimeRange(console, axis, vc2RangeLetter) == TimeRangeChoice::Quit) {
    return ScreenId::Quit;
  }
  // The start is a whole number of usec, so the first point lies exactly at the chart's first time
  // label.
  showVc2PeakTable(console, waveforms, static_cast<float>(axis.chartStartTime), axis.chartTimeStep,
                   timeTable);
  drawTimeChart(console, timeTable, figures, axis.chartStartTime, axis.chartTimeStep,
                TimeChartMode::Vc2);
  // This has to follow drawTimeChart, which clears the screen and would erase the caption.
  if (exactCircuit != nullptr) showExactCircuitChartCaption(console);
  return ScreenId::AnalysisMenu;
}

}  // namespace quellor
