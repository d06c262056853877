// The Vind(t) and R(t) screen: its range menu, the table run and the chart of
// the 1899 design.
#include "timedomain/vind_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/design_views.h"
#include "console/console.h"
#include "oscillator/master_oscillator.h"
#include "params/parameter_table.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "timedomain/reference_design.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

using testing_support::expectRows;

TEST(VindScreen, RangeMenuListsTheRangesAndQuitsOnQ) {
  DesignState state;
  ScriptedKeys keys;
  keys.answer("q");
  Console console(keys);
  EXPECT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::Quit);
  // clang-format off
  expectRows(console, 1, {
      "    Secondary Induced Voltage, Vind(t) and Envelope, R(t) Computation",
      "",
      "Select Time Range",
      "   A  -  0 to 14 usec",
      "   B  -  0 to 28 usec",
      "   C  -  0 to 70 usec",
      "   D  -  0 to 140 usec",
      "   E  -  0 to 280 usec",
      "   F  -  0 to 700 usec",
      "   Z  -  Zoom mode",
      "Enter your choice (A/B/C/D/E/F/Z)? q",
      "",
  });
  // clang-format on
  EXPECT_EQ(state.vindRangeLetter, "B");
}

TEST(VindScreen, UnknownLetterBlanksRowEightAndAsksAgain) {
  DesignState state;
  ScriptedKeys keys;
  keys.answer("k").answer("x");
  Console console(keys);
  EXPECT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::Quit);
  EXPECT_EQ(console.rowText(7), screenRow("   D  -  0 to 140 usec"));
  EXPECT_EQ(console.rowText(8), screenRow(""));
  EXPECT_EQ(console.rowText(9), screenRow("   F  -  0 to 700 usec"));
  EXPECT_EQ(console.rowText(11), screenRow("Enter your choice (A/B/C/D/E/F/Z)? x"));
  EXPECT_EQ(state.vindRangeLetter, "B");
}

TEST(VindScreen, QAtTheZoomStepEndsTheRun) {
  DesignState state;
  ScriptedKeys keys;
  keys.answer("z").answer("").answer("Q");
  Console console(keys);
  EXPECT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::Quit);
  EXPECT_EQ(state.vindRangeLetter, "Z");
}

// ------------------------------------------------------ the reference design

// Times of the 71 points as the screen makes them: the step added in float.
std::vector<float> pointTimes(float start, float step) {
  std::vector<float> times;
  float t = start;
  for (int i = 0; i < TimeTablePoints; ++i) {
    times.push_back(t);
    t = static_cast<float>(static_cast<double>(t) + static_cast<double>(step));
  }
  return times;
}

// Vind = M di1/dt from the two damped modes of the primary current, worked out
// in double throughout, as a check on the tabulated values.
double vindInDouble(const DesignState& state, double seconds) {
  const OscillatorSolution& s = state.oscillator.solution;
  const auto mode = [seconds](double A, double alpha, double omega, double phi) {
    const double angle = omega * seconds + phi;
    return A * std::exp(-alpha * seconds) * (omega * std::cos(angle) - alpha * std::sin(angle));
  };
  return static_cast<double>(state.oscillator.figures.Mhenries) *
         (mode(double(s.A1), double(s.alpha1), double(s.omega1), double(s.phi1)) +
          mode(double(s.A2), double(s.alpha2), double(s.omega2), double(s.phi2)));
}

void expectTableAgreesWithTheDoubleFormula(const DesignState& state, float start, float step) {
  const std::vector<float> times = pointTimes(start, step);
  for (int i = 0; i < TimeTablePoints; ++i) {
    const double expected = vindInDouble(state, static_cast<double>(times[i]) / 1e6);
    EXPECT_NEAR(state.timeTable.vind[i], expected, 0.05) << "point " << i;
    EXPECT_GE(state.timeTable.envelope[i], std::fabs(state.timeTable.vind[i]) - 0.01f);
  }
}

struct ReferenceDesignFixture : ::testing::Test {
  DesignState state = testing_support::analysedReferenceDesign();
  ScriptedKeys keys;
  Console console{keys};
};

TEST_F(ReferenceDesignFixture, EnterAtStartUpRunsRangeBAndChartsIt) {
  keys.answer("");
  EXPECT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(state.vindRangeLetter, "B");
  EXPECT_EQ(state.chartTimeStep, 0.4f);
  EXPECT_EQ(state.chartStartTime, 0);
  const TimeTable& table = state.timeTable;
  EXPECT_EQ(table.vindTimeStep, 0.4f);
  expectTableAgreesWithTheDoubleFormula(state, 0.0f, 0.4f);
  // Both maxima at t = 0; the useful peak is the swing at 10.8 usec, the one the
  // Tspark search finds, since no earlier negative swing is larger.
  EXPECT_EQ(table.vindMax, table.vind[0]);
  EXPECT_EQ(table.vindMaxTime, 0.0f);
  EXPECT_EQ(table.envelopeMax, table.envelope[0]);
  EXPECT_EQ(table.envelopeMaxTime, 0.0f);
  const std::vector<float> times = pointTimes(0.0f, 0.4f);
  EXPECT_EQ(table.usefulPeak, -table.vind[27]);
  EXPECT_EQ(table.usefulPeakTime, times[27]);
  int firstNegative = 0;
  while (table.vind[firstNegative] >= 0) ++firstNegative;
  EXPECT_GT(table.vind[0], table.usefulPeak);  // larger, but before the first negative point
  for (int i = firstNegative; i < TimeTablePoints; ++i) {
    if (i != 27) {
      EXPECT_LT(std::fabs(table.vind[i]), table.usefulPeak) << i;
    }
  }
  // clang-format off
  expectRows(console, 1, {
      " 10 ┼                      Useful Peak  Vind =   393.0 KV at t =   10.8 usec",
      "    │",
      "  8 ┼-                                               k = 0.593  (kc = 0.056)",
      "    │*--",
      "  6 ┼ * --",
      "    │     --",
      "  4 ┼  *    --               -----------",
      "    │   *     -          ----           --**",
      "  2 ┼          --      --               **  ***-             --------------",
      "    │    *       --  **               **       ***--    ********",
      "  0 ┼────┴*───┼────**──**────┴────┼──*─┴────┼────┴******───┴────**───┴────┼",
      "    0      *  4  **  -- 8**       12*       16  ----  20-----   24***     28",
      " -2 ┼       *****      --  *       *        ----             --------*****-",
      "    │         -          ---**   **     ----",
      " -4 ┼       --               -***-------",
      "    │     --",
      " -6 ┼   --",
      "    │ --",
      " -8 ┼-",
      "    │",
      "-10 ┼                   R(t)    -  Max value is   802.8 KV at t =    0 usec",
      "                        Vind(t) *  Max value is   788.2 KV at t =    0 usec",
      "",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

TEST_F(ReferenceDesignFixture, RangeBTableKeepsOneLinePerHalfCycle) {
  keys.answer("b");
  ASSERT_EQ(askTimeRange(console, timeAxisChoice(state), state.vindRangeLetter),
            TimeRangeChoice::FixedRange);
  showVindPeakTable(console, state.oscillator.solution, state.oscillator.figures.Mhenries, 0.0f,
                    state.chartTimeStep, false, state.timeTable);
  // clang-format off
  expectRows(console, 13, {
      " T(usec)   R(t) (KV)   Vind (KV) for voltage peaks",
      " -------   ---------   ---------",
      "   0.0       803         788",
      "   4.0       297        -247",
      "   6.8        97          67",
      "  10.8       395        -393",
      "  15.6       274         262",
      "  22.4       137         116",
      "  26.8       181        -180",
      "  28.0       160        -137",
      "",
  });
  // clang-format on
}

TEST_F(ReferenceDesignFixture, RangeATabulatesAndChartsFourteenMicroseconds) {
  keys.answer("a");
  ASSERT_EQ(askTimeRange(console, timeAxisChoice(state), state.vindRangeLetter),
            TimeRangeChoice::FixedRange);
  showVindPeakTable(console, state.oscillator.solution, state.oscillator.figures.Mhenries, 0.0f,
                    state.chartTimeStep, false, state.timeTable);
  // clang-format off
  expectRows(console, 13, {
      " T(usec)   R(t) (KV)   Vind (KV) for voltage peaks",
      " -------   ---------   ---------",
      "   0.0       803         788",
      "   3.8       327        -248",
      "   7.0       121          69",
      "  10.8       395        -393",
      "  14.0       358         129",
      "",
      "",
      "",
      "",
  });
  // clang-format on
  expectTableAgreesWithTheDoubleFormula(state, 0.0f, 0.2f);
  const std::vector<float> times = pointTimes(0.0f, 0.2f);
  EXPECT_EQ(state.timeTable.usefulPeak, -state.timeTable.vind[54]);
  EXPECT_EQ(state.timeTable.usefulPeakTime, times[54]);

  ScriptedKeys chartKeys;
  chartKeys.answer("a");
  Console chart(chartKeys);
  EXPECT_EQ(showVindScreen(chart, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  // clang-format off
  expectRows(chart, 1, {
      " 10 ┼                      Useful Peak  Vind =   393.0 KV at t =   10.8 usec",
      "    │",
      "  8 ┼--                                              k = 0.593  (kc = 0.056)",
      "    │**-----",
      "  6 ┼  **   ----",
      "    │    *      ---",
      "  4 ┼     **       ----                              ----------------------",
      "    │       *          ---                    -------",
      "  2 ┼        *            ---            -----",
      "    │         *              ----    *****                              ***",
      "  0 ┼────┴────┼**──┴────┼────┴───****──┴──****───┴────┼────┴────┼────┴**──┼",
      "    0         2  **     4    **** 6  ----   8 ***     10        12  **    14",
      " -2 ┼              **********            -----   **              ***",
      "    │                  ---                    -----****       ***",
      " -4 ┼              ----                              --*******-------------",
      "    │           ---",
      " -6 ┼       ----",
      "    │  -----",
      " -8 ┼--",
      "    │",
      "-10 ┼                   R(t)    -  Max value is   802.8 KV at t =    0 usec",
      "                        Vind(t) *  Max value is   788.2 KV at t =    0 usec",
      "",
      "",
  });
  // clang-format on
}

TEST_F(ReferenceDesignFixture, MoreThanEightPeaksEndWithTheLastPointOnRowTwentyThree) {
  keys.answer("c");
  ASSERT_EQ(askTimeRange(console, timeAxisChoice(state), state.vindRangeLetter),
            TimeRangeChoice::FixedRange);
  showVindPeakTable(console, state.oscillator.solution, state.oscillator.figures.Mhenries, 0.0f,
                    state.chartTimeStep, false, state.timeTable);
  for (int row = 15; row <= 22; ++row) EXPECT_NE(console.rowText(row), screenRow("")) << row;
  const std::string last = console.rowText(23);
  EXPECT_EQ(last.substr(0, 7), "  70.0 ");
  EXPECT_EQ(console.rowText(24), screenRow(""));
}

TEST_F(ReferenceDesignFixture, ZoomFromTwoAndAHalfStartsAtTwo) {
  keys.answer("z").answer("2.5").answer("");
  EXPECT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(state.chartStartTime, 2);
  EXPECT_EQ(state.chartTimeStep, 0.1f);
  EXPECT_EQ(state.vindRangeLetter, "Z");
  // The table keeps its own range, for the comparison chart after a VC2(t) run.
  EXPECT_EQ(state.timeTable.vindFirstTime, 2.0f);
  EXPECT_EQ(state.timeTable.vindTimeStep, 0.1f);
  expectTableAgreesWithTheDoubleFormula(state, 2.0f, 0.1f);
  // A zoom window counts its useful peak from its first point.
  EXPECT_EQ(state.timeTable.usefulPeak, state.timeTable.vindMax);
  // clang-format off
  expectRows(console, 1, {
      " 10 ┼                      Useful Peak  Vind =   248.5 KV at t =    3.9 usec",
      "    │",
      "  8 ┼                                                k = 0.593  (kc = 0.056)",
      "    │",
      "  6 ┼--",
      "    │  -------",
      "  4 ┼         -------",
      "    │                -------                                       --------",
      "  2 ┼                       ------                       ----------",
      "    │*                            --------       **********",
      "  0 ┼─****────┼────┴────┼────┴────┼────┴─********┴────┼────********──┴────┼",
      "    2     ****3         4         5******-  6    -----7--       8  ****** 9",
      " -2 ┼         ********************                       ----------      **",
      "    │                -------                                       --------",
      " -4 ┼         -------",
      "    │  -------",
      " -6 ┼--",
      "    │",
      " -8 ┼",
      "    │",
      "-10 ┼                   R(t)    -  Max value is   585.7 KV at t =    2 usec",
      "                        Vind(t) *  Max value is   248.5 KV at t =    4 usec",
      "",
      "",
  });
  // clang-format on

  DesignState again = testing_support::analysedReferenceDesign();
  ScriptedKeys tableKeys;
  tableKeys.answer("z").answer("2.5").answer("");
  Console table(tableKeys);
  ASSERT_EQ(askTimeRange(table, timeAxisChoice(again), again.vindRangeLetter),
            TimeRangeChoice::ZoomRange);
  for (int row = 13; row <= 19; ++row) EXPECT_EQ(table.rowText(row), screenRow("")) << row;
  showVindPeakTable(table, again.oscillator.solution, again.oscillator.figures.Mhenries, 2.0f,
                    again.chartTimeStep, true, again.timeTable);
  // clang-format off
  expectRows(table, 13, {
      " T(usec)   R(t) (KV)   Vind (KV) for voltage peaks",
      " -------   ---------   ---------",
      "   2.0       586         119",
      "   3.9       312        -248",
      "   7.0       121          69",
      "   9.0       310        -181",
      "",
      "",
      "",
      "",
      "",
  });
  // clang-format on
}

TEST_F(ReferenceDesignFixture, ZoomFromOneThousandShowsTheOverflowMarkInTheTable) {
  keys.answer("z").answer("1000").answer("g");
  ASSERT_EQ(askTimeRange(console, timeAxisChoice(state), state.vindRangeLetter),
            TimeRangeChoice::ZoomRange);
  showVindPeakTable(console, state.oscillator.solution, state.oscillator.figures.Mhenries, 1000.0f,
                    state.chartTimeStep, true, state.timeTable);
  // clang-format off
  expectRows(console, 13, {
      " T(usec)   R(t) (KV)   Vind (KV) for voltage peaks",
      " -------   ---------   ---------",
      " %1010.0         0          -0",
      " %1120.0         0          -0",
      " %1220.0         0           0",
      " %1330.0         0           0",
      " %1430.0         0          -0",
      " %1540.0         0          -0",
      " %1640.0         0           0",
      " %1700.0         0           0",
      "",
  });
  // clang-format on

  ScriptedKeys chartKeys;
  chartKeys.answer("z").answer("1000").answer("g");
  Console chart(chartKeys);
  EXPECT_EQ(showVindScreen(chart, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  const std::vector<std::string> rows = {
      "  2 ┼                      Useful Peak  Vind =     0.0 KV at t = 1010.0 usec",
      "  0 ┼**********************************************************************",
      "   1000      1100      1200      1300      1400      1500      1600      1700",
      " -2 ┼                   R(t)    -  Max value is     0.0 KV at t = 1000 usec",
      "                        Vind(t) *  Max value is     0.0 KV at t = 1010 usec",
  };
  EXPECT_EQ(chart.rowText(1), screenRow(rows[0]));
  EXPECT_EQ(chart.rowText(11), screenRow(rows[1]));
  EXPECT_EQ(chart.rowText(12), screenRow(rows[2]));
  EXPECT_EQ(chart.rowText(21), screenRow(rows[3]));
  EXPECT_EQ(chart.rowText(22), screenRow(rows[4]));
}

TEST_F(ReferenceDesignFixture, AnswerIsCutToItsFirstLetterAsACapital) {
  keys.answer("cx");
  EXPECT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(state.vindRangeLetter, "C");
  EXPECT_EQ(state.chartTimeStep, 1.0f);
  // Marks cover parts of row 12; the first and last labels stand clear.
  EXPECT_EQ(console.rowText(12).substr(4, 1), "0");
  EXPECT_EQ(console.rowText(12).substr(74, 2), "70");
}

TEST_F(ReferenceDesignFixture, EnterAfterAZoomRunZoomsAgainWithTheLastAnswers) {
  keys.answer("z").answer("12.5").answer("b");
  ASSERT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  ScriptedKeys nextKeys;
  nextKeys.answer("").answer("").answer("");
  Console next(nextKeys);
  ASSERT_EQ(showVindScreen(next, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_TRUE(nextKeys.isEmpty());
  EXPECT_EQ(state.vindRangeLetter, "Z");
  EXPECT_EQ(state.chartStartTime, 12);
  EXPECT_EQ(state.chartTimeStep, 0.2f);
  EXPECT_EQ(next.rowText(12).substr(4, 2), "12");
  EXPECT_EQ(next.rowText(12).substr(74, 2), "26");
}

TEST(VindScreen, RunThatNeverGoesNegativeLeavesTheUsefulPeakAtZero) {
  // The largest C1, L1, L2 and C2 put both modes near 5 and 1.3 KHz: over the
  // 14 usec of range A Vind only falls from 139 KV towards 111 KV. The useful
  // peak of the last run is cleared, its time kept. Rows from a separate
  // step-by-step float computation of the chart.
  DesignState state;
  state.parameters = buildParameterTable();
  state.parameters.row(Row::C1).currentValue = 0.999f;
  state.parameters.row(Row::L1).currentValue = 999.0f;
  state.parameters.row(Row::M).currentValue = 2000.0f;
  state.parameters.row(Row::L2).currentValue = 4000.0f;
  state.parameters.row(Row::C2).currentValue = 4000.0f;
  const MasterOscillatorAnalysis analysis = analyseMasterOscillator(state.parameters);
  ASSERT_TRUE(isAnalysisFinite(analysis));
  ASSERT_TRUE(analysis.solution.oscillatory);
  state.oscillator.figures = analysis.figures;
  state.oscillator.solution = analysis.solution;
  state.timeTable.usefulPeak = 393.0f;
  state.timeTable.usefulPeakTime = 10.8f;
  ScriptedKeys keys;
  keys.answer("a");
  Console console(keys);
  EXPECT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  for (int i = 0; i < TimeTablePoints; ++i) EXPECT_GT(state.timeTable.vind[i], 0.0f) << i;
  EXPECT_EQ(state.timeTable.usefulPeak, 0.0f);
  EXPECT_EQ(state.timeTable.usefulPeakTime, 10.8f);
  // clang-format off
  expectRows(console, 1, {
      "  2 ┼                      Useful Peak  Vind =     0.0 KV at t =   10.8 usec",
      "    │",
      "    │                                                k = 0.032  (kc = 0.019)",
      "    │*****************************-----------------------------------------",
      "    │                             *****************************************",
      "  1 ┼",
      "    │",
      "    │",
      "    │",
      "    │",
      "  0 ┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼",
      "    0         2         4         6         8         10        12        14",
      "    │",
      "    │",
      "    │",
      " -1 ┼",
      "    │",
      "    │----------------------------------------------------------------------",
      "    │",
      "    │",
      " -2 ┼                   R(t)    -  Max value is   139.9 KV at t =    0 usec",
      "                        Vind(t) *  Max value is   138.8 KV at t =    0 usec",
      "",
      "",
  });
  // clang-format on
}

TEST_F(ReferenceDesignFixture, RunWhoseVoltagesOverflowEndsWithTheMessageAndTheMenu) {
  // A mutual inductance near the float limit makes every Vind overflow.
  state.oscillator.figures.Mhenries = 3e38f;
  keys.answer("a");
  EXPECT_EQ(showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(console.rowText(11),
            screenRow("The computed voltages are not finite numbers: there is nothing to chart."));
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

}  // namespace
}  // namespace quellor
