// The Vind(t) and R(t) screen: range question, the running peak table while
// the points are computed, then the chart.
#include "timedomain/vind_screen.h"

#include <cmath>

#include "console/console.h"
#include "timedomain/running_peak_table_screen.h"
#include "timedomain/time_chart_screen.h"
#include "timedomain/time_table_computation.h"

namespace quellor {

// Carries the Vind(t) screen from its range question to the finished chart. The answer sets the
// shared time axis, the points of Vind and R(t) are computed into the time table while a running
// list of peaks is shown, and the chart then replaces that list on a cleared screen. Quitting
// returns before the time table is touched.
void showVindPeakTable(Console& console, const CircuitWaveforms& waveforms,
                       float firstTimeMicroseconds, float timeStepMicroseconds, bool isNegativeSeen,
                       TimeTable& table) {
  console.moveTo(13, 1);
  console.writeLine(" T(usec)   R(t) (KV)   Vind (KV) for voltage peaks");
  console.writeLine(" -------   ---------   ---------");
  // A new object for each run, so the list starts again at row 15 with no peak held.
  RunningPeakTable peaks;
  computeVindTable(waveforms, firstTimeMicroseconds, timeStepMicroseconds, isNegativeSeen, table,
                   [&](float t, const VindSample& sample) {
                     // |Vind| alone decides when a line is left; R(t) is just printed beside it.
                     // For magnitudes 3, 5, 4 the 5 overwrites the 3 on row 15, and the 4 falls
                     // below that peak and moves to row 16.
                     showRunningPeak(peaks, console, std::fabs(sample.vind),
                                     " ###.#    ######      ######",
                                     {t, sample.envelope, sample.vind});
                   });
}

void showVindPeakTable(Console& console, const OscillatorSolution& solution, float Mhenries,
                       float firstTimeMicroseconds, float timeStepMicroseconds, bool isNegativeSeen,
                       TimeTable& table) {
  showVindPeakTable(console, CircuitWaveforms{solution, Mhenries}, firstTimeMicroseconds,
                    timeStepMicroseconds, isNegativeSeen, table);
}

ScreenId showVindScreen(Console& console, const CircuitFigures& figures,
                        const OscillatorSolution& solution, TimeTable& timeTable,
                        const TimeAxisChoice& axis, std::string& vindRangeLetter,
                        const exact::ExactSolution* exactCircuit) {
  const CircuitWaveforms waveforms{solution, figures.Mhenries, figures.C2farads, exactCircuit};
  console.clearScreen();
  console.write("    Secondary Induced Voltage, Vind(t) and Envelope,");
  console.writeLine(" R(t) Computation");
  console.writeLine(exactCircuit != nullptr ? ExactCircuitCaption : "");
  writeTimeRangeOptions(console, "   Z  -  Zoom mode");
  // The axis holds references, so its start and step must be read after this call, which may
  // change them.
  const TimeRangeChoice choice = askTimeRange(console, axis, vindRangeLetter);
  if (choice == TimeRangeChoice::Quit) return ScreenId::Quit;
  // Over a fixed range the useful peak is sought from the first negative swing
  // of Vind on; over a zoom window from its first point.
  const bool isZoom = choice == TimeRangeChoice::ZoomRange;
  // isZoom is passed as isNegativeSeen: a zoom window may open in mid-swing, where waiting for a
  // negative point could miss its largest peak.
  showVindPeakTable(console, waveforms, static_cast<float>(axis.chartStartTime), axis.chartTimeStep,
                    isZoom, timeTable);
  drawTimeChart(console, timeTable, figures, axis.chartStartTime, axis.chartTimeStep,
                TimeChartMode::Vind);
  if (exactCircuit != nullptr) showExactCircuitChartCaption(console);
  return ScreenId::AnalysisMenu;
}

}  // namespace quellor
