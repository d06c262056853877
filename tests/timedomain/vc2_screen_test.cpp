#include "timedomain/vc2_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "oscillator/master_oscillator.h"
#include "params/parameter_table.h"
#include "support/reference_design.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "timedomain/time_domain_run.h"
#include "timedomain/vind_screen.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::TimeDomainRun;

using testing_support::expectRows;

// VC2 from the two damped modes, with every constant kept in double: the
// integral of the secondary current over C2.
double vc2InDouble(const TimeDomainRun& run, double seconds) {
  const OscillatorSolution& s = run.oscillator.solution;
  const double C2 = double(run.oscillator.figures.C2farads);
  const auto mode = [&](double K, double alpha, double omega, double phase) {
    const double amplitude = -K / (std::sqrt(alpha * alpha + omega * omega) * C2);
    return amplitude * std::exp(-alpha * seconds) * std::cos(omega * seconds + phase);
  };
  const double alpha1 = double(s.alpha1), alpha2 = double(s.alpha2), omega1 = double(s.omega1),
               omega2 = double(s.omega2);
  const double phiD = double(s.phiD), phiS = double(s.phiS);
  const double phase1 =
      -2.0 * std::atan2(omega1, alpha1) - phiD - phiS + std::atan2(-alpha1, omega1);
  const double phase2 =
      -2.0 * std::atan2(omega2, alpha2) - phiD + phiS + std::atan2(-alpha2, omega2);
  return mode(double(s.K1), alpha1, omega1, phase1) + mode(double(s.K2), alpha2, omega2, phase2);
}

struct Vc2ScreenOnTheReferenceDesign : ::testing::Test {
  TimeDomainRun run = testing_support::referenceRun();
  ScriptedKeys keys;
  Console console{keys};
};

// Answers at the range menu and the zoom dialog that end the run: the rows
// they leave, the range letter kept, and no VC2 computed.
TEST(Vc2Screen, RangeMenuAnswersThatEndTheRun) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    std::vector<std::string> rows;  // from row 1 on
    const char* rangeLetter;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"X after an unknown letter, the menu writing Mode with a capital", {"k", "X"}, {
           "    Voltage across C2 during the spark time",
           "",
           "Select Time Range",
           "   A  -  0 to 14 usec",
           "   B  -  0 to 28 usec",
           "   C  -  0 to 70 usec",
           "   D  -  0 to 140 usec",
           "",
           "   F  -  0 to 700 usec",
           "   Z  -  Zoom Mode",
           "Enter your choice (A/B/C/D/E/F/Z)? X",
       }, "B"},
      {"Q at the zoom step", {"z", "", "q"}, {}, "Z"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimeDomainRun run = testing_support::referenceRun();
    ScriptedKeys keys;
    for (const std::string& answer : c.answers) keys.answer(answer);
    Console console(keys);
    EXPECT_EQ(showVc2Screen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                            run.axis.choice(), run.vc2RangeLetter),
              ScreenId::Quit);
    expectRows(console, 1, c.rows);
    EXPECT_EQ(run.vc2RangeLetter, c.rangeLetter);
    EXPECT_EQ(run.timeTable.vc2Peak, 0.0f);
  }
}

TEST_F(Vc2ScreenOnTheReferenceDesign, EnterAtStartUpChartsRangeBOnTheVc2PeakAlone) {
  keys.answer("");
  EXPECT_EQ(showVc2Screen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                          run.axis.choice(), run.vc2RangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(run.vc2RangeLetter, "B");
  const TimeTable& table = run.timeTable;
  EXPECT_EQ(table.vc2TimeStep, 0.4f);
  EXPECT_EQ(table.envelopeMax, 0.0f);
  // The peak is the point at 7.6 usec (the 19th step), first reached there.
  EXPECT_EQ(table.vc2Peak, table.vc2[19]);
  float time = 0;
  for (int i = 0; i < 19; ++i)
    time = static_cast<float>(static_cast<double>(time) + static_cast<double>(0.4f));
  EXPECT_EQ(table.vc2PeakTime, time);
  for (int i = 0; i < TimeTablePoints; ++i) {
    const double t = static_cast<double>(i) * 0.4e-6;
    EXPECT_NEAR(table.vc2[i], vc2InDouble(run, t), 0.05) << "point " << i;
    if (i != 19) {
      EXPECT_LT(std::fabs(table.vc2[i]), table.vc2Peak) << i;
    }
  }
  // clang-format off
  expectRows(console, 1, {
      " 10 ┼                        Peak  VC2 =   690.8 KV at t =    7.6 usec",
      "    │",
      "  8 ┼                                                k = 0.593  (kc = 0.056)",
      "    │                 ***",
      "  6 ┼                *   **",
      "    │               *      *",
      "  4 ┼",
      "    │              *        *",
      "  2 ┼                        *                                *****",
      "    │             *           *          **                 **     ****",
      "  0 ┼*───┴────┼──*─┴────┼────┴─*──┼───***──**────┴────┼───**────┼────┴─****",
      "    0 *       4         8       **12**      16*       20 *      24        28",
      " -2 ┼  *        *                              **      **",
      "    │   *      *                                 **  **",
      " -4 ┼    *                                         **",
      "    │     *****",
      " -6 ┼",
      "    │",
      " -8 ┼",
      "    │",
      "-10 ┼",
      "",
      "",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

TEST_F(Vc2ScreenOnTheReferenceDesign, TableStartsFromAnUnchargedC2) {
  keys.answer("b");
  ASSERT_EQ(askTimeRange(console, run.axis.choice(), run.vc2RangeLetter),
            TimeRangeChoice::FixedRange);
  showVc2PeakTable(console, run.oscillator.solution, run.oscillator.figures.C2farads, 0.0f,
                   run.axis.chartTimeStep, run.timeTable);
  // At t = 0 the two terms cancel: the secondary capacitance has no charge yet.
  const double atZero = vc2InDouble(run, 0.0);
  EXPECT_NEAR(run.timeTable.vc2[0], atZero, 0.01);
  EXPECT_LT(std::fabs(run.timeTable.vc2[0]), 0.1f);
  // clang-format off
  expectRows(console, 13, {
      " T(usec)   VC2(t) (KV) for voltage peaks",
      " -------   -----------",
      "   3.2        -547",
      "   7.6         691",
      "  12.0        -123",
      "  14.8          55",
      "  19.2        -353",
      "  24.0         193",
      "  28.0          44",
      "",
      "",
  });
  // clang-format on
}

// R1 100 ohms and R2 10 ohms: one root pair is real, so the modes are the
// approximate ones.
TimeDomainRun lossyDesign() {
  ParameterTable parameters = buildParameterTable();
  parameters.row(Row::R1).currentValue = 100.0f;
  parameters.row(Row::R2).currentValue = 10.0f;
  const MasterOscillatorAnalysis analysis = analyseMasterOscillator(parameters);
  TimeDomainRun run;
  run.oscillator.figures = analysis.figures;
  run.oscillator.polynomial = analysis.polynomial;
  run.oscillator.roots = analysis.roots;
  run.oscillator.solution = analysis.solution;
  return run;
}

TEST(Vc2Table, StoredPointsOfRangeBAsFloatsRoundedOneByOne) {
  // Figures from a separate step-by-step float computation. A1, A2, the
  // phases and the first term are each rounded when stored: keeping any of
  // them in double moves the last digit of some of these points. VC2 taken
  // from the root pairs instead of the modes in use fails the lossy design.
  struct Case {
    const char* design;
    TimeDomainRun run;
    std::vector<std::pair<std::size_t, float>> points;  // index, VC2 in KV
    float peak;
    float peakTime;
  };
  std::vector<Case> cases = {
      {"reference",
       testing_support::referenceRun(),
       {{0, 0.0277254693f},
        {1, -22.3757801f},
        {8, -547.491516f},
        {19, 690.788513f},
        {70, 43.8114243f}},
       690.788513f,
       7.60000134f},
      {"R1 100, R2 10",
       lossyDesign(),
       {{0, 0.000352096511f},
        {1, -125.93486f},
        {8, -9.87183666f},
        {19, 88.2574615f},
        {70, 0.000106749874f}},
       515.82312f,
       1.60000002f},
  };
  ASSERT_FALSE(cases[1].run.oscillator.solution.oscillatory);
  for (Case& c : cases) {
    SCOPED_TRACE(c.design);
    ScriptedKeys keys;
    Console console(keys);
    c.run.axis.chartTimeStep = 0.4f;
    showVc2PeakTable(console, c.run.oscillator.solution, c.run.oscillator.figures.C2farads, 0.0f,
                     c.run.axis.chartTimeStep, c.run.timeTable);
    for (const auto& [index, vc2] : c.points) {
      EXPECT_EQ(c.run.timeTable.vc2[index], vc2) << "point " << index;
    }
    EXPECT_EQ(c.run.timeTable.vc2Peak, c.peak);
    EXPECT_EQ(c.run.timeTable.vc2PeakTime, c.peakTime);
  }
}

TEST(Vc2Screen, RunWhereVc2IsZeroEverywhereLeavesThePeakAtZero) {
  // The lossy design's damping of over 600000/s leaves nothing of either term
  // a thousand usec on: every point is 0 (or -0), so VC2(t) counts as not
  // computed. The peak of the last run is cleared, its time kept. Rows from a
  // separate step-by-step float computation of the chart.
  TimeDomainRun run = lossyDesign();
  run.timeTable.vc2Peak = 690.8f;
  run.timeTable.vc2PeakTime = 7.6f;
  ScriptedKeys keys;
  keys.answer("z").answer("1000").answer("g");
  Console console(keys);
  ASSERT_EQ(showVc2Screen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                          run.axis.choice(), run.vc2RangeLetter),
            ScreenId::AnalysisMenu);
  for (int i = 0; i < TimeTablePoints; ++i) EXPECT_EQ(run.timeTable.vc2[i], 0.0f) << i;
  EXPECT_EQ(run.timeTable.vc2Peak, 0.0f);
  EXPECT_EQ(run.timeTable.vc2PeakTime, 7.6f);
  EXPECT_EQ(run.timeTable.vc2TimeStep, 10.0f);
  // clang-format off
  expectRows(console, 1, {
      "  2 ┼                        Peak  VC2 =     0.0 KV at t =    7.6 usec",
      "    │",
      "    │                                                k = 0.593  (kc = 0.093)",
      "    │",
      "    │",
      "  1 ┼",
      "    │",
      "    │",
      "    │",
      "    │",
      "  0 ┼**********************************************************************",
      "   1000      1100      1200      1300      1400      1500      1600      1700",
      "    │",
      "    │",
      "    │",
      " -1 ┼",
      "    │",
      "    │",
      "    │",
      "    │",
      " -2 ┼",
      "",
      "",
      "",
  });
  // clang-format on
}

TEST_F(Vc2ScreenOnTheReferenceDesign, ChartAfterAVindRunTakesTheLargerFullScale) {
  // Alone, a window from 60 usec peaks at 32.3 KV and gets a 50 KV scale.
  keys.answer("z").answer("60").answer("d");
  ASSERT_EQ(showVc2Screen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                          run.axis.choice(), run.vc2RangeLetter),
            ScreenId::AnalysisMenu);
  // clang-format off
  expectRows(console, 1, {
      "  5 ┼                        Peak  VC2 =    32.3 KV at t =   62.0 usec",
      "    │",
      "  4 ┼                                                k = 0.593  (kc = 0.056)",
      "    │",
      "  3 ┼ **",
      "    │   *",
      "  2 ┼*",
      "    │",
      "  1 ┼    *             *",
      "    │     *          ** *******            ****",
      "  0 ┼────┴─****────┴────┼────┴─*──┼──******─┼──****************************",
      "    60        70    *   80      **90*      100       110       120       130",
      " -1 ┼              *              *",
      "    │           ***",
      " -2 ┼",
      "    │",
      " -3 ┼",
      "    │",
      " -4 ┼",
      "    │",
      " -5 ┼",
      "",
      "",
      "",
  });
  // clang-format on

  // After Vind(t) over range B the envelope's 802.8 KV sets a 1000 KV scale,
  // on which every VC2 point of the window rounds to the zero row.
  TimeDomainRun after = testing_support::referenceRun();
  ScriptedKeys vindKeys;
  vindKeys.answer("");
  Console vindConsole(vindKeys);
  ASSERT_EQ(showVindScreen(vindConsole, after.oscillator.figures, after.oscillator.solution,
                           after.timeTable, after.axis.choice(), after.vindRangeLetter),
            ScreenId::AnalysisMenu);
  ScriptedKeys vc2Keys;
  vc2Keys.answer("z").answer("60").answer("d");
  Console vc2Console(vc2Keys);
  ASSERT_EQ(showVc2Screen(vc2Console, after.oscillator.figures, after.oscillator.solution,
                          after.timeTable, after.axis.choice(), after.vc2RangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(after.timeTable.vc2Peak, run.timeTable.vc2Peak);
  // clang-format off
  expectRows(vc2Console, 1, {
      " 10 ┼                        Peak  VC2 =    32.3 KV at t =   62.0 usec",
      "    │",
      "  8 ┼                                                k = 0.593  (kc = 0.056)",
  });
  // clang-format on
  // clang-format off
  expectRows(vc2Console, 10, {
      "    │",
      "  0 ┼**********************************************************************",
      "    60        70        80        90       100       110       120       130",
      " -2 ┼",
  });
  // clang-format on
  EXPECT_EQ(vc2Console.rowText(21), screenRow("-10 ┼"));
}

TEST_F(Vc2ScreenOnTheReferenceDesign, RangeLetterIsItsOwnWhileZoomAnswersAreShared) {
  {
    ScriptedKeys vindKeys;
    vindKeys.answer("z").answer("7").answer("c");
    Console vindConsole(vindKeys);
    ASSERT_EQ(showVindScreen(vindConsole, run.oscillator.figures, run.oscillator.solution,
                             run.timeTable, run.axis.choice(), run.vindRangeLetter),
              ScreenId::AnalysisMenu);
  }
  // Enter here still takes this screen's own B.
  keys.answer("");
  ASSERT_EQ(showVc2Screen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                          run.axis.choice(), run.vc2RangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(run.vc2RangeLetter, "B");
  EXPECT_EQ(run.vindRangeLetter, "Z");
  EXPECT_EQ(run.axis.chartTimeStep, 0.4f);
  EXPECT_EQ(run.axis.chartStartTime, 0);
  {
    // A zoom here offers the start and step last used on the Vind(t) screen.
    ScriptedKeys zoomKeys;
    zoomKeys.answer("z").answer("").answer("");
    Console zoomConsole(zoomKeys);
    ASSERT_EQ(showVc2Screen(zoomConsole, run.oscillator.figures, run.oscillator.solution,
                            run.timeTable, run.axis.choice(), run.vc2RangeLetter),
              ScreenId::AnalysisMenu);
    EXPECT_EQ(run.axis.chartStartTime, 7);
    EXPECT_EQ(run.axis.chartTimeStep, 0.5f);
  }
  {
    ScriptedKeys againKeys;
    againKeys.answer("").answer("30").answer("e");
    Console againConsole(againKeys);
    ASSERT_EQ(showVc2Screen(againConsole, run.oscillator.figures, run.oscillator.solution,
                            run.timeTable, run.axis.choice(), run.vc2RangeLetter),
              ScreenId::AnalysisMenu);
    EXPECT_TRUE(againKeys.isEmpty());
    EXPECT_EQ(run.vc2RangeLetter, "Z");
  }
  // And the Vind(t) zoom now offers what was typed here.
  ScriptedKeys vindKeys;
  vindKeys.answer("a");
  Console vindConsole(vindKeys);
  ASSERT_EQ(showVindScreen(vindConsole, run.oscillator.figures, run.oscillator.solution,
                           run.timeTable, run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(run.vc2RangeLetter, "Z");
  EXPECT_EQ(run.axis.zoomStartText, "30");
  EXPECT_EQ(run.axis.zoomStepLetter, "E");
}

}  // namespace
}  // namespace quellor
