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

}  // namespace quellor
