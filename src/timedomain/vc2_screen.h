// The screen of the voltage across C2 during the spark time (letter C of the
// analysis menu).
#pragma once

#include "app/screen_id.h"

namespace quellor {

struct DesignState;
class Console;

// Range menu, 71 points of VC2 into the time table, running peak table, then
// the chart; the analysis menu follows below the chart.
ScreenId showVc2Screen(DesignState& state, Console& console);

// The 71 points of VC2 from the first time on, one chart step apart, into the
// time table with their peak, while the running peak table on rows 13 to 23
// shows them.
void computeVc2Table(DesignState& state, Console& console, float firstTimeMicroseconds);

}  // namespace quellor
