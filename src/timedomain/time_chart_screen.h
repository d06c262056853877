// The character chart of the time table.
#pragma once

#include <cstdint>

#include "oscillator/oscillator_records.h"
#include "timedomain/time_table.h"

namespace quellor {

class Console;

enum class TimeChartMode {
  Vind,  // R(t) as a band of "-", Vind(t) as "*"
  Vc2,   // VC2(t) as "*"
};

// Clears the screen and draws the chart of the time table in the given mode,
// with its captions (k and kc from the figures); the cursor is left at row 24,
// column 1.
void drawTimeChart(Console& console, const TimeTable& table, const CircuitFigures& figures,
                   std::int16_t chartStartTime, float chartTimeStep, TimeChartMode mode);

// The coupling caption every time chart carries on row 3: k and kc from the
// figures.
void writeCouplingCaption(Console& console, const CircuitFigures& figures);

// Row 23, below the chart's own captions, when the chart is the exact
// circuit's; the cursor is left at row 24, column 1.
void showExactCircuitChartCaption(Console& console);

}  // namespace quellor
