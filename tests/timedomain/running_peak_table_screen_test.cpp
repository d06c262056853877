// The running table of peaks shown while the points are computed.
#include "timedomain/running_peak_table_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::screenRow;
using testing_support::ScriptedKeys;

// Feeds hand-picked magnitudes one by one to showRunningPeak and then reads the console rows from
// 15 down. The RunningPeakTable holds the state between calls, so each test passes one fresh table
// through its whole sequence, in time order.
TEST(RunningPeakTable, EachLineKeepsOnePeak) {
  ScriptedKeys keys;
  Console console(keys);
  RunningPeakTable table;
  for (const float magnitude : {1.0f, 3.0f, 2.0f, 1.0f, 4.0f, 5.0f, 2.0f}) {
    showRunningPeak(table, console, magnitude, " ##", {magnitude});
  }
  // A fall starts a new line: 3 and 5 keep rows 15 and 16 because a smaller value follows. The
  // last point, 2, stands on row 17 although it is no peak.
  expectRows(console, 15, {"  3", "  5", "  2", ""});
  EXPECT_EQ(console.cursor(), (CursorPosition{18, 1}));
}

TEST(RunningPeakTable, RowTwentyThreeFinallyShowsTheLastPoint) {
  ScriptedKeys keys;
  Console console(keys);
  RunningPeakTable table;
  // Twelve peaks of 5, each followed by a fall to 1: nine lines fit.
  for (int peak = 0; peak < 12; ++peak) {
    showRunningPeak(table, console, 5.0f, " ##", {5.0f});
    showRunningPeak(table, console, 1.0f, " ##", {1.0f});
  }
  // Peaks one to eight keep rows 15 to 22. The later ones pass through row 23, which ends on the
  // closing 1; row 24 stays blank.
  expectRows(console, 15, {"  5", "  5", "  5", "  5", "  5", "  5", "  5", "  5", "  1", ""});
}

TEST(RunningPeakTable, EqualMagnitudesStayOnOneLine) {
  ScriptedKeys keys;
  Console console(keys);
  RunningPeakTable table;
  for (const float magnitude : {2.0f, 2.0f, 2.0f}) {
    showRunningPeak(table, console, magnitude, " ##", {magnitude});
  }
  // Only a smaller value moves the table down a row; an equal one does not.
  EXPECT_EQ(table.row, 15);
  EXPECT_EQ(console.rowText(16), screenRow(""));
}

}  // namespace
}  // namespace quellor
