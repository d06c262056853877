// The table of peaks shown on rows 15 to 23 while the points of a time chart
// are computed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "numbers/number_mask.h"

namespace quellor {

class Console;

// One line per peak of a magnitude: a line is overwritten while the magnitude
// rises and left behind at the first point that falls below its peak.
struct RunningPeakTable {
  std::int16_t row = 15;
  float peak = 0;
  float previousMagnitude = 0;
};
void showRunningPeak(RunningPeakTable& table, Console& console, float magnitude,
                     std::string_view mask, const std::vector<UsingItem>& items);

}  // namespace quellor
