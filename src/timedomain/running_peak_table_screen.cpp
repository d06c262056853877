// The running table of peaks shown while the points of a time chart are computed.
#include "timedomain/running_peak_table_screen.h"

#include "console/console.h"
#include "console/number_output.h"

namespace quellor {

void showRunningPeak(RunningPeakTable& table, Console& console, float magnitude,
                     std::string_view mask, const std::vector<UsingItem>& items) {
  // The first point below the line's peak leaves that line holding the peak.
  if (magnitude < table.peak && table.row < 23) {
    table.row = static_cast<std::int16_t>(table.row + 1);
    table.peak = 0;
  }
  console.moveTo(table.row, 1);
  writeUsing(console, mask, items, true);
  if (magnitude > table.peak && magnitude > table.previousMagnitude) table.peak = magnitude;
  table.previousMagnitude = magnitude;
}

}  // namespace quellor
