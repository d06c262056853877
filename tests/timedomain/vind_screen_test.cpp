// The Vind(t) and R(t) screen: its range menu, the table run and the chart of
// the 1899 design.
#include "timedomain/vind_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/console.h"
#include "oscillator/master_oscillator.h"
#include "params/parameter_table.h"
#include "support/reference_design.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "timedomain/time_domain_run.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::TimeDomainRun;

using testing_support::expectRows;

// Answers at the range menu and the zoom dialog that end the run: the rows
// they leave and the range letter kept for the next time.
TEST(VindScreen, RangeMenuAnswersThatEndTheRun) {
  // One scripted visit to the range menu. The rows are compared with the screen as it stands when
  // the screen function returns, so they include the typed letter echoed after the question.
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    // The second case starts at row 7 because the menu puts D on row 7, E on row 8 and F on row 9.
    // That is enough to show that the E line is wiped while its neighbours stay.
    int firstRow;
    std::vector<std::string> rows;  // from firstRow on
    // Leaving at the menu keeps the starting B, even after an unknown letter. The zoom case
    // expects Z although the run ends before a window is chosen, so the letter has to be stored as
    // soon as the menu accepts it, not after the dialog succeeds.
    const char* rangeLetter;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Q at the menu, which lists the ranges", {"q"}, 1, {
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
       }, "B"},
      {"an unknown letter blanks row 8 and asks again", {"k", "x"}, 7, {
           "   D  -  0 to 140 usec",
           "",
           "   F  -  0 to 700 usec",
           "   Z  -  Zoom mode",
           "Enter your choice (A/B/C/D/E/F/Z)? x",
       }, "B"},
      {"Q at the zoom step", {"z", "", "Q"}, 1, {}, "Z"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A run without an analysed design is enough here, since each case quits before there is
    // anything to compute. A new one per case also keeps the Z of one case from becoming the
    // default letter of another.
    TimeDomainRun run;
    ScriptedKeys keys;
    for (const std::string& answer : c.answers) keys.answer(answer);
    Console console(keys);
    EXPECT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution,
                             run.timeTable, run.axis.choice(), run.vindRangeLetter),
              ScreenId::Quit);
    expectRows(console, c.firstRow, c.rows);
    EXPECT_EQ(run.vindRangeLetter, c.rangeLetter);
  }
}

// ------------------------------------------------------ the reference design

// Times of the 71 points as the screen makes them: the step added in float.
std::vector<float> pointTimes(float start, float step) {
  // The times are built by repeated addition and not as i * step, because the tests compare them
  // with the stored peak times for exact equality. Nineteen additions of 0.4f, for instance, reach
  // 7.60000134 and not the float nearest 7.6.
  std::vector<float> times;
  float t = start;
  for (int i = 0; i < TimeTablePoints; ++i) {
    times.push_back(t);
    // The sum is formed in double and rounded to float once per step, so each rounding error is
    // carried into the next time. Keeping t in double would give slightly different times and
    // break the exact comparisons.
    t = static_cast<float>(static_cast<double>(t) + static_cast<double>(step));
  }
  return times;
}

// Vind = M di1/dt from the two damped modes of the primary current, worked out
// in double throughout, as a check on the tabulated values.
double vindInDouble(const TimeDomainRun& run, double seconds) {
  // Each mode of the current has the form A * exp(-alpha * t) * sin(omega * t + phi). Its
  // derivative by the product rule is A * exp(-alpha * t) * (omega * cos - alpha * sin), which is
  // what the lambda returns. The time is in seconds here, while the table and the screens count in
  // usec.
  const OscillatorSolution& s = run.oscillator.solution;
  const auto mode = [seconds](double A, double alpha, double omega, double phi) {
    const double angle = omega * seconds + phi;
    return A * std::exp(-alpha * seconds) * (omega * std::cos(angle) - alpha * std::sin(angle));
  };
  // M is common to both modes, so the two derivatives are added first and scaled once. The result
  // is compared with the table in KV without further conversion.
  return static_cast<double>(run.oscillator.figures.Mhenries) *
         (mode(double(s.A1), double(s.alpha1), double(s.omega1), double(s.phi1)) +
          mode(double(s.A2), double(s.alpha2), double(s.omega2), double(s.phi2)));
}

// Checks the table of the last run against the formula above. The start and step, in usec, must be
// the ones that run used, because the table is read by index and the times are rebuilt here.
void expectTableAgreesWithTheDoubleFormula(const TimeDomainRun& run, float start, float step) {
  const std::vector<float> times = pointTimes(start, step);
  for (int i = 0; i < TimeTablePoints; ++i) {
    // Dividing by 1e6 turns usec into the seconds the formula expects. The time itself is the
    // accumulated float one, so that both sides are evaluated at the same instant.
    const double expected = vindInDouble(run, static_cast<double>(times[i]) / 1e6);
    // The margin of 0.05 KV leaves room for the float arithmetic of the table. It is still far
    // below the 1 KV to which the peak table prints its voltages.
    EXPECT_NEAR(run.timeTable.vind[i], expected, 0.05) << "point " << i;
    // The envelope is only bounded from below: it may not drop under the size of Vind at the same
    // point. At 10.8 usec, for example, R is 395 KV and Vind is -393 KV. The 0.01 KV allows for
    // rounding where the two curves nearly touch.
    EXPECT_GE(run.timeTable.envelope[i], std::fabs(run.timeTable.vind[i]) - 0.01f);
  }
}

// Gives each test its own analysed design with no table computed. The order of the members
// matters: the console is built on keys, so keys must be declared before it. Tests queue their
// answers after the console exists, which works because it reads from this same object.
struct VindScreenOnTheReferenceDesign : ::testing::Test {
  TimeDomainRun run = testing_support::referenceRun();
  ScriptedKeys keys;
  Console console{keys};
};

TEST_F(VindScreenOnTheReferenceDesign, EnterAtStartUpRunsRangeBAndChartsIt) {
  // An empty answer is Enter alone, which accepts the stored letter B.
  keys.answer("");
  EXPECT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(run.vindRangeLetter, "B");
  // Range B spans 28 usec and the 71 points enclose 70 steps, so the step is 28 / 70 = 0.4 usec.
  EXPECT_EQ(run.axis.chartTimeStep, 0.4f);
  EXPECT_EQ(run.axis.chartStartTime, 0);
  const TimeTable& table = run.timeTable;
  // The table records its own step next to the one of the shared axis. A later VC2 run may change
  // the axis, but the Vind table still has to know the times of its points.
  EXPECT_EQ(table.vindTimeStep, 0.4f);
  expectTableAgreesWithTheDoubleFormula(run, 0.0f, 0.4f);
  // Both maxima at t = 0; the useful peak is the swing at 10.8 usec, the one the
  // Tspark search finds, since no earlier negative swing is larger.
  EXPECT_EQ(table.vindMax, table.vind[0]);
  EXPECT_EQ(table.vindMaxTime, 0.0f);
  EXPECT_EQ(table.envelopeMax, table.envelope[0]);
  EXPECT_EQ(table.envelopeMaxTime, 0.0f);
  const std::vector<float> times = pointTimes(0.0f, 0.4f);
  // Point 27 lies at 27 * 0.4 = 10.8 usec. Vind is negative there, about -393 KV, and the useful
  // peak is kept as a positive size, hence the minus sign.
  EXPECT_EQ(table.usefulPeak, -table.vind[27]);
  EXPECT_EQ(table.usefulPeakTime, times[27]);
  // The search has no limit of its own. It ends because Vind of this design does go negative,
  // reaching -247 KV at 4.0 usec.
  int firstNegative = 0;
  while (table.vind[firstNegative] >= 0) ++firstNegative;
  EXPECT_GT(table.vind[0], table.usefulPeak);  // larger, but before the first negative point
  // From the first negative point on, swings of either sign are compared by size. The strict
  // comparison shows that point 27 has no equal, so the expected index does not depend on how a
  // tie would be settled.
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

// The running table of each range's peaks: one line per half cycle, as far as
// row 23 holds them, and the overflow mark where a time outgrows its mask.
TEST_F(VindScreenOnTheReferenceDesign, PeakTableOfEachRange) {
  // One range or zoom window with the peak table it should print. The rows cover 13 to 23: two
  // heading rows, then the peaks, then a line for the last point of the window. Range B fills rows
  // 15 to 22 with seven peaks and the closing 28.0 line, and leaves row 23 blank.
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    TimeRangeChoice choice;
    // The start handed to the table run, in usec. It is written out per case and is already the
    // whole number the dialog settles on, so 2.5 typed at the zoom question appears here as 2.
    float startTime;
    std::vector<std::string> rows;  // rows 13 to 23
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"range B", {"b"}, TimeRangeChoice::FixedRange, 0.0f, {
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
       }},
      {"range A", {"a"}, TimeRangeChoice::FixedRange, 0.0f, {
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
       }},
      {"a zoom from 2.5 usec, which starts at 2", {"z", "2.5", ""}, TimeRangeChoice::ZoomRange,
       2.0f, {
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
       }},
      {"a zoom from 1000 usec, beyond the time mask", {"z", "1000", "g"},
       TimeRangeChoice::ZoomRange, 1000.0f, {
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
       }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog writes the range letter, the step and the zoom answers back into the run. Sharing
    // the fixture's run would turn the answers of one case into the defaults of the next.
    TimeDomainRun fresh = testing_support::referenceRun();
    ScriptedKeys answers;
    for (const std::string& answer : c.answers) answers.answer(answer);
    Console screen(answers);
    // This call has to come before the table run, because it sets the chart step used below; until
    // then the step is 0. The empty step answer of the third case takes the stored A, 0.1 usec, so
    // that window ends at 2 + 70 * 0.1 = 9.0. Letter g gives 10 usec and an end at 1700.
    ASSERT_EQ(askTimeRange(screen, fresh.axis.choice(), fresh.vindRangeLetter), c.choice);
    // The menu and the zoom dialog leave the table's rows blank.
    for (int row = 13; row <= 19; ++row) EXPECT_EQ(screen.rowText(row), screenRow("")) << row;
    // Calling the table run directly, without the whole screen, leaves its rows in place to be
    // read. The full screen function would go on to draw the chart over them.
    showVindPeakTable(screen, fresh.oscillator.solution, fresh.oscillator.figures.Mhenries,
                      c.startTime, fresh.axis.chartTimeStep, c.choice == TimeRangeChoice::ZoomRange,
                      fresh.timeTable);
    // The blank strings at the end of a case are compared too, so a surplus peak line would fail
    // the test.
    expectRows(screen, 13, c.rows);
  }
}

// The same design on a step half as long, 14 / 70 = 0.2 usec. The swing at 10.8 usec must be found
// again, with the same 393.0 KV on the chart.
TEST_F(VindScreenOnTheReferenceDesign, RangeAChartsFourteenMicroseconds) {
  keys.answer("a");
  EXPECT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  expectTableAgreesWithTheDoubleFormula(run, 0.0f, 0.2f);
  const std::vector<float> times = pointTimes(0.0f, 0.2f);
  // 10.8 / 0.2 = 54, twice the index that the same swing has in range B.
  EXPECT_EQ(run.timeTable.usefulPeak, -run.timeTable.vind[54]);
  EXPECT_EQ(run.timeTable.usefulPeakTime, times[54]);

  // clang-format off
  expectRows(console, 1, {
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

// Range C steps by 1 usec up to 70 and has more peaks than the table can show. Rows 15 to 22 take
// eight of them, and row 23 is kept for the last point whatever was left out.
TEST_F(VindScreenOnTheReferenceDesign, MoreThanEightPeaksEndWithTheLastPointOnRowTwentyThree) {
  keys.answer("c");
  ASSERT_EQ(askTimeRange(console, run.axis.choice(), run.vindRangeLetter),
            TimeRangeChoice::FixedRange);
  showVindPeakTable(console, run.oscillator.solution, run.oscillator.figures.Mhenries, 0.0f,
                    run.axis.chartTimeStep, false, run.timeTable);
  for (int row = 15; row <= 22; ++row) EXPECT_NE(console.rowText(row), screenRow("")) << row;
  const std::string last = console.rowText(23);
  // Only the time at the start of the line is checked, which is enough to tell the closing point
  // at 70.0 usec from a ninth peak.
  EXPECT_EQ(last.substr(0, 7), "  70.0 ");
  // Row 24 must stay blank: the peaks that found no room may not run on below the table.
  EXPECT_EQ(console.rowText(24), screenRow(""));
}

// Follows a fractional start through the dialog, the table and the chart. The start is cut to 2,
// not rounded to 3, and Enter at the step question takes the stored A, so the window runs from 2
// to 9 usec. On the chart the peak time reads 3.9 in the top line but 4 in the bottom one, which
// prints whole usec.
TEST_F(VindScreenOnTheReferenceDesign, ZoomFromTwoAndAHalfStartsAtTwo) {
  keys.answer("z").answer("2.5").answer("");
  EXPECT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(run.axis.chartStartTime, 2);
  EXPECT_EQ(run.axis.chartTimeStep, 0.1f);
  EXPECT_EQ(run.vindRangeLetter, "Z");
  // The table keeps its own range, for the comparison chart after a VC2(t) run.
  EXPECT_EQ(run.timeTable.vindFirstTime, 2.0f);
  EXPECT_EQ(run.timeTable.vindTimeStep, 0.1f);
  expectTableAgreesWithTheDoubleFormula(run, 2.0f, 0.1f);
  // A zoom window counts its useful peak from its first point.
  EXPECT_EQ(run.timeTable.usefulPeak, run.timeTable.vindMax);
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
}

// Step g is 10 usec, so the window ends at 1000 + 70 * 10 = 1700. The voltages print as 0.0 yet
// are not exactly zero: the useful peak still gets a time of its own, 1010.0 usec. Both curves
// fall on the zero row, where the Vind stars cover the envelope's dashes.
TEST_F(VindScreenOnTheReferenceDesign, ZoomFromOneThousandChartsEveryPointOnTheZeroRow) {
  keys.answer("z").answer("1000").answer("g");
  EXPECT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  // Only the rows that carry text or marks of interest are listed: the top line, the zero axis,
  // the time labels and the two closing lines. They belong to screen rows 1, 11, 12, 21 and 22 in
  // that order.
  const std::vector<std::string> rows = {
      "  2 ┼                      Useful Peak  Vind =     0.0 KV at t = 1010.0 usec",
      "  0 ┼**********************************************************************",
      "   1000      1100      1200      1300      1400      1500      1600      1700",
      " -2 ┼                   R(t)    -  Max value is     0.0 KV at t = 1000 usec",
      "                        Vind(t) *  Max value is     0.0 KV at t = 1010 usec",
  };
  EXPECT_EQ(console.rowText(1), screenRow(rows[0]));
  EXPECT_EQ(console.rowText(11), screenRow(rows[1]));
  EXPECT_EQ(console.rowText(12), screenRow(rows[2]));
  EXPECT_EQ(console.rowText(21), screenRow(rows[3]));
  EXPECT_EQ(console.rowText(22), screenRow(rows[4]));
}

// Typing cx must act as C: the extra letter is dropped and the rest is stored as a capital. Range
// C then gives a step of 70 / 70 = 1 usec.
TEST_F(VindScreenOnTheReferenceDesign, AnswerIsCutToItsFirstLetterAsACapital) {
  keys.answer("cx");
  EXPECT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(run.vindRangeLetter, "C");
  EXPECT_EQ(run.axis.chartTimeStep, 1.0f);
  // Marks cover parts of row 12; the first and last labels stand clear.
  EXPECT_EQ(console.rowText(12).substr(4, 1), "0");
  // Byte offsets can stand for columns on this row because it holds plain characters only. On the
  // axis row above, the line-drawing characters take several bytes each and would shift the
  // positions.
  EXPECT_EQ(console.rowText(12).substr(74, 2), "70");
}

// The first run leaves Z as the letter and 12.5 and B as the zoom answers. The second run gets a
// console of its own and nothing but Enter, so whatever it uses must come from the stored values.
TEST_F(VindScreenOnTheReferenceDesign, EnterAfterAZoomRunZoomsAgainWithTheLastAnswers) {
  keys.answer("z").answer("12.5").answer("b");
  ASSERT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  ScriptedKeys nextKeys;
  // One Enter each for the range letter, the zoom start and the zoom step.
  nextKeys.answer("").answer("").answer("");
  Console next(nextKeys);
  ASSERT_EQ(showVindScreen(next, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  // All three answers must be used up. Had the menu fallen back to range B, it would have taken
  // one Enter and left two waiting.
  EXPECT_TRUE(nextKeys.isEmpty());
  EXPECT_EQ(run.vindRangeLetter, "Z");
  EXPECT_EQ(run.axis.chartStartTime, 12);
  EXPECT_EQ(run.axis.chartTimeStep, 0.2f);
  // The window starts at 12, cut again from the stored 12.5, and ends at 12 + 70 * 0.2 = 26 usec.
  EXPECT_EQ(next.rowText(12).substr(4, 2), "12");
  EXPECT_EQ(next.rowText(12).substr(74, 2), "26");
}

TEST(VindScreen, RunThatNeverGoesNegativeLeavesTheUsefulPeakAtZero) {
  // The largest C1, L1, L2 and C2 put both modes near 5 and 1.3 KHz: over the
  // 14 usec of range A Vind only falls from 139 KV towards 111 KV. The useful
  // peak of the last run is cleared, its time kept. Rows from a separate
  // step-by-step float computation of the chart.
  ParameterTable parameters = buildParameterTable();
  parameters.row(Row::C1).currentValue = 0.999f;
  parameters.row(Row::L1).currentValue = 999.0f;
  parameters.row(Row::M).currentValue = 2000.0f;
  parameters.row(Row::L2).currentValue = 4000.0f;
  parameters.row(Row::C2).currentValue = 4000.0f;
  const MasterOscillatorAnalysis analysis = analyseMasterOscillator(parameters);
  // These checks guard the rest of the test: with unusual values like these, a failed analysis
  // would otherwise show up as a confusing chart mismatch further down.
  ASSERT_TRUE(isAnalysisFinite(analysis));
  ASSERT_TRUE(analysis.solution.oscillatory);
  TimeDomainRun run;
  run.oscillator.figures = analysis.figures;
  run.oscillator.solution = analysis.solution;
  // Values left over from an imagined earlier run. Without them a peak that was cleared and one
  // that was never touched would both read 0.
  run.timeTable.usefulPeak = 393.0f;
  run.timeTable.usefulPeakTime = 10.8f;
  ScriptedKeys keys;
  keys.answer("a");
  Console console(keys);
  EXPECT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  // Confirms the premise of the test. With no negative point there is no place from which a useful
  // peak could be counted.
  for (int i = 0; i < TimeTablePoints; ++i) EXPECT_GT(run.timeTable.vind[i], 0.0f) << i;
  // The chart prints this pair as it stands, so its top line reads 0.0 KV at the old time of 10.8
  // usec.
  EXPECT_EQ(run.timeTable.usefulPeak, 0.0f);
  EXPECT_EQ(run.timeTable.usefulPeakTime, 10.8f);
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

// The value is changed after the analysis, so the modes stay finite and the overflow first arises
// while the table is computed. The largest float is about 3.4e38, which leaves 3e38 almost no room
// to be multiplied by the slope of the current.
TEST_F(VindScreenOnTheReferenceDesign, RunWhoseVoltagesOverflowEndsWithTheMessageAndTheMenu) {
  // A mutual inductance near the float limit makes every Vind overflow.
  run.oscillator.figures.Mhenries = 3e38f;
  keys.answer("a");
  // The screen returns to the analysis menu as after a normal run. Quit is reserved for the user's
  // own answer.
  EXPECT_EQ(showVindScreen(console, run.oscillator.figures, run.oscillator.solution, run.timeTable,
                           run.axis.choice(), run.vindRangeLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(console.rowText(11),
            screenRow("The computed voltages are not finite numbers: there is nothing to chart."));
  // The cursor ends where it does after a chart, at the start of row 24.
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

}  // namespace
}  // namespace quellor
