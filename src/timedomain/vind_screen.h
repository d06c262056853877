// The Vind(t) and R(t) screen (letter T of the analysis menu).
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

// Range menu, 71 points of Vind and R(t) into the time table, running peak
// table, then the chart; the analysis menu follows below the chart.
// With exactCircuit given (the exact circuit in force) the points are the
// exact circuit's, and rows 2 and 23 say so.
ScreenId showVindScreen(Console& console, const CircuitFigures& figures,
                        const OscillatorSolution& solution, TimeTable& timeTable,
                        const TimeAxisChoice& axis, std::string& vindRangeLetter,
                        const exact::ExactSolution* exactCircuit = nullptr);

// Rows 13 and 14: the heading of the running peak table, whose lines show the
// points of Vind and R(t) while computeVindTable fills the table.
void showVindPeakTable(Console& console, const CircuitWaveforms& waveforms,
                       float firstTimeMicroseconds, float timeStepMicroseconds, bool isNegativeSeen,
                       TimeTable& table);

// The same from the model's solution.
void showVindPeakTable(Console& console, const OscillatorSolution& solution, float Mhenries,
                       float firstTimeMicroseconds, float timeStepMicroseconds, bool isNegativeSeen,
                       TimeTable& table);

}  // namespace quellor
