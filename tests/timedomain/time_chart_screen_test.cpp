// The time chart of the time table: marks, captions, and what is not finite.
#include "timedomain/time_chart_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/console.h"
#include "oscillator/oscillator_records.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "timedomain/time_table.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::screenRow;
using testing_support::ScriptedKeys;

// Draws the time chart from tables filled by hand, so that no oscillator computation is involved,
// and compares the text left on the console. The peaks in the table decide the full scale and the
// captions, while the arrays supply the marks. The tests cover a complete Vind(t) chart, a peak
// that is not finite, which replaces the chart with a message, and single points that are not
// finite, which are left out of an otherwise normal chart.
TEST(TimeChart, MarksStandOnTheRowsOfTheChosenScale) {
  // A 350 KV envelope needs the 500 KV full scale: labels 5 to -5, R(t) on rows
  // 4 and 18 (n = 7) and Vind = -100 KV on row 13.
  CircuitFigures figures;
  figures.k = 0.123f;
  figures.kc = 0.05f;
  const std::int16_t chartStartTime = 0;
  // Seventy steps of 0.4 usec end at 28, the last label of the time axis.
  const float chartTimeStep = 0.4f;
  TimeTable table;
  // One row is a tenth of full scale: 350 / 500 * 10 = 7 rows either side of the zero line on row
  // 11, and -100 / 500 * 10 = -2, which is two rows below it.
  table.envelope.fill(350.0f);
  table.vind.fill(-100.0f);
  table.envelopeMax = 350.0f;
  // The R(t) and Vind(t) captions give whole microseconds, so 0.4 prints as 0 and 1.6 below as 2;
  // the useful peak keeps one decimal.
  table.envelopeMaxTime = 0.4f;
  // The maximum is a magnitude: the points are -100, the peak is 100.
  table.vindMax = 100.0f;
  table.vindMaxTime = 1.6f;
  table.usefulPeak = 100.0f;
  table.usefulPeakTime = 3.2f;
  ScriptedKeys keys;
  Console console(keys);
  // Without a cleared screen this text would show up in row 1 of the comparison.
  console.writeLine("left over from the screen before");
  drawTimeChart(console, table, figures, chartStartTime, chartTimeStep, TimeChartMode::Vind);
  // clang-format off
  expectRows(console, 1, {
      "  5 ┼                      Useful Peak  Vind =   100.0 KV at t =    3.2 usec",
      "    │",
      "  4 ┼                                                k = 0.123  (kc = 0.050)",
      "    │----------------------------------------------------------------------",
      "  3 ┼",
      "    │",
      "  2 ┼",
      "    │",
      "  1 ┼",
      "    │",
      "  0 ┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼",
      "    0         4         8         12        16        20        24        28",
      " -1 ┼**********************************************************************",
      "    │",
      " -2 ┼",
      "    │",
      " -3 ┼",
      "    │----------------------------------------------------------------------",
      " -4 ┼",
      "    │",
      " -5 ┼                   R(t)    -  Max value is   350.0 KV at t =    0 usec",
      "                        Vind(t) *  Max value is   100.0 KV at t =    2 usec",
      "",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

// An infinite peak gives no full scale to place marks against, so not even the axes are drawn.
TEST(TimeChart, PeakThatIsNotFiniteShowsAMessageInsteadOfMarks) {
  const float chartTimeStep = 0.4f;
  TimeTable table;
  table.envelopeMax = std::numeric_limits<float>::infinity();
  table.envelope.fill(std::numeric_limits<float>::infinity());
  ScriptedKeys keys;
  Console console(keys);
  drawTimeChart(console, table, CircuitFigures{}, 0, chartTimeStep, TimeChartMode::Vind);
  for (int row = 1; row <= 24; ++row) {
    // These two rows carry the message and are compared on their own below.
    if (row == 11 || row == 12) continue;
    EXPECT_EQ(console.rowText(row), screenRow("")) << "row " << row;
  }
  EXPECT_EQ(console.rowText(11),
            screenRow("The computed voltages are not finite numbers: there is nothing to chart."));
  EXPECT_EQ(console.rowText(12), screenRow("Check the component values of the master oscillator."));
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

TEST(TimeChart, ValueThatIsNotFiniteGetsNoMark) {
  const float chartTimeStep = 1.0f;
  TimeTable table;
  // NaN everywhere except point 10, with a finite peak: the chart is drawn and the bad points have
  // to be skipped one by one.
  table.vc2.fill(std::numeric_limits<float>::quiet_NaN());
  table.vc2[10] = 0.1f;
  table.vc2Peak = 0.1f;
  ScriptedKeys keys;
  Console console(keys);
  drawTimeChart(console, table, CircuitFigures{}, 0, chartTimeStep, TimeChartMode::Vc2);
  // Scale 0.2: 0.1 stands five rows up, in the column of point 10; no other mark.
  EXPECT_EQ(console.rowText(6), screenRow("  1 ┼         *"));
  // An untouched zero line shows that NaN is not drawn as 0 either.
  EXPECT_EQ(
      console.rowText(11),
      screenRow("  0 ┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼"));
}

// -------------------------------------------------------- running peak table

}  // namespace
}  // namespace quellor
