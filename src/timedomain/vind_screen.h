// The Vind(t) and R(t) screen (letter T of the analysis menu), and the pieces
// the VC2(t) screen shares with it: the range question, the zoom dialog, the
// running peak table and the time chart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen_id.h"
#include "console/number_format.h"

namespace quellor {

struct DesignState;
class Console;

// Range menu, 71 points of Vind and R(t) into the time table, running peak
// table, then the chart; the analysis menu follows below the chart.
ScreenId showVindScreen(DesignState& state, Console& console);

// The time of the next point of a run: the step added to a stored float, so
// that the points accumulate its rounding.
float nextTime(float timeMicroseconds, float stepMicroseconds);

// The 71 points of Vind and R(t) from the first time on, one chart step apart,
// into the time table with its maxima and useful peak, while the running peak
// table on rows 13 to 23 shows them. The useful peak counts from the first
// point where Vind is negative, or from the first point if isNegativeSeen.
void computeVindTable(DesignState& state, Console& console, float firstTimeMicroseconds,
                      bool isNegativeSeen);

enum class TimeRangeChoice {
  FixedRange,  // chartTimeStep set, the run starts at 0
  ZoomRange,   // chartTimeStep and chartStartTime set by the zoom dialog
  Quit,        // Q or X: the run ends
};

// Rows 3 to 10 of both time-range menus: the heading and the seven choices;
// the two screens spell their zoom line differently.
void writeTimeRangeOptions(Console& console, std::string_view zoomLine);

// Asks on row 11 until a range letter is given (an empty answer takes the
// remembered letter, which becomes the letter accepted). After a zoom choice
// rows 13 to 19 are left blank for the table.
TimeRangeChoice askTimeRange(DesignState& state, Console& console, std::string& rememberedLetter);

// Starting time and step of a zoom run on rows 14 to 19. Returns false when Q
// or X was typed at the step question; otherwise chartTimeStep is the chosen
// step and chartStartTime the start rounded to a whole usec.
bool zoomDialog(DesignState& state, Console& console);

// While the points are computed, one line per peak of a magnitude, rows 15 to
// 23: a line is overwritten while the magnitude rises and left behind at the
// first point that falls below its peak.
struct RunningPeakTable {
  std::int16_t row = 15;
  float peak = 0;
  float previousMagnitude = 0;
};
void showRunningPeak(RunningPeakTable& table, Console& console, float magnitude,
                     std::string_view mask, const std::vector<UsingItem>& items);

enum class TimeChartMode {
  Vind,  // R(t) as a band of "-", Vind(t) as "*"
  Vc2,   // VC2(t) as "*"
};

// Clears the screen and draws the chart of the time table in the given mode,
// with its captions; the cursor is left at row 24, column 1.
void drawTimeChart(const DesignState& state, Console& console, TimeChartMode mode);

}  // namespace quellor
