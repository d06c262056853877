// The screen of the voltage across C2 during the spark time (letter C of the
// analysis menu).
#pragma once

#include <string>

#include "console/screen_id.h"
#include "exact/exact_circuit.h"
#include "oscillator/circuit_waveforms.h"
#include "oscillator/oscillator_records.h"
#include "timedomain/time_range_dialog.h"
#include "timedomain/time_table.h"

namespace quellor {

class Console;

// Range menu, 71 points of VC2 into the time table, running peak table, then
// the chart; the analysis menu follows below the chart.
// With exactCircuit given (the exact circuit in force) the points are the
// exact circuit's, and rows 2 and 23 say so.
ScreenId showVc2Screen(Console& console, const CircuitFigures& figures,
                       const OscillatorSolution& solution, TimeTable& timeTable,
                       const TimeAxisChoice& axis, std::string& vc2RangeLetter,
                       const exact::ExactSolution* exactCircuit = nullptr);

// Rows 13 and 14: the heading of the running peak table, whose lines show the
// points of VC2 while computeVc2Table fills the table.
void showVc2PeakTable(Console& console, const CircuitWaveforms& waveforms,
                      float firstTimeMicroseconds, float timeStepMicroseconds, TimeTable& table);

// The same from the model's solution.
void showVc2PeakTable(Console& console, const OscillatorSolution& solution, float C2farads,
                      float firstTimeMicroseconds, float timeStepMicroseconds, TimeTable& table);

}  // namespace quellor
