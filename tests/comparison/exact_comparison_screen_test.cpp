// The comparison screen row by row: the table of figures, the key between the
// two pages, and the chart of Vind(t) with the model's marks where they differ.
#include "comparison/exact_comparison_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/console.h"
#include "oscillator/master_oscillator.h"
#include "support/quoted_figures.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::screenRow;
using testing_support::ScriptedKeys;

struct ComparisonRun {
  ScriptedKeys keys;
  Console console{keys};
  ScreenId next = ScreenId::Quit;
  bool isWaitingForKey = false;

  // Without a key the run stops at the key between the two pages.
  ComparisonRun(const ParameterTable& parameters, bool pressKey,
                TimeDisplayRange chartRange = defaultTimeDisplayRange,
                bool isExactCircuitInForce = false) {
    if (pressKey) keys.type(" ");
    keys.thenStop();
    try {
      next = showExactComparisonScreen(console, parameters, analyseMasterOscillator(parameters),
                                       defaultTimeDisplayRange, chartRange, isExactCircuitInForce);
    } catch (const testing_support::ScriptExhausted&) {
      isWaitingForKey = true;
    }
  }
};

TEST(ExactComparisonScreen, ReferenceDesignTableOfFigures) {
  const ComparisonRun run(buildParameterTable(), false);
  ASSERT_TRUE(run.isWaitingForKey);
  // clang-format off
  expectRows(run.console, 1, {
      "    The exact lumped circuit beside the model",
      "    (the same C1, L1, R1, M, L2, C2, R2 and V0, solved exactly)",
      "",
      "                                           Model       Exact  Difference",
      "Vind(0)                       KV          788.25      805.57        -2.1 %",
      "Best Tspark, 9.0 to 12.0      usec          10.8        10.8         0.0 usec",
      "|Vind| at best Tspark         KV          393.03      404.85        -2.9 %",
      "VC2 peak, 0.0 to 28.0         KV          694.25      712.16        -2.5 %",
      "LF spectrum peak              KHz          54.73       54.77        -0.1 %",
      "  magnitude                   µV√Hz       3734.3      3708.5         0.7 %",
      "HF spectrum peak              KHz         130.10      130.14        -0.0 %",
      "  magnitude                   µV√Hz       3492.0      3497.3        -0.2 %",
      "",
      "Largest difference of Vind over the first energy transfer,",
      "0 to   6.81 usec, as a share of the exact peak there:         2.1 %",
      "",
      "Within 5 %: the model's figures may be used as they are.",
      "",
      "",
      "Press any key for the chart of Vind(t) ...",
      "", "", "", "",
  });
  // clang-format on
}

TEST(ExactComparisonScreen, LossyDesignShowsTheExactBestVindAndItsVerdict) {
  ParameterTable parameters = buildParameterTable();
  parameters.row(Row::R1).currentValue = 30;
  parameters.row(Row::R2).currentValue = 10;
  const ComparisonRun run(parameters, false);
  expectRows(run.console, 6,
             {"Best Tspark, 9.0 to 12.0      usec          11.4        10.3         1.1 usec",
              "|Vind| at best Tspark         KV           87.05      142.65       -39.0 %"});
  expectRows(run.console, 15,
             {"0 to   8.58 usec, as a share of the exact peak there:        19.0 %", "",
              "More than 5 %: the exact figures are the ones to build on."});
}

TEST(ExactComparisonScreen, SpectrumWithoutAPeakNearAModeShowsNone) {
  // R1 100 ohms: the model's approximate modes leave one maximum only, near
  // the high mode.
  ParameterTable parameters = buildParameterTable();
  parameters.row(Row::R1).currentValue = 100;
  parameters.row(Row::R2).currentValue = 10;
  const ComparisonRun run(parameters, false);
  expectRows(run.console, 9,
             {"LF spectrum peak              KHz           none       54.74",
              "  magnitude                   µV√Hz         none       297.5"});
}

TEST(ExactComparisonScreen, ChartOfExactVindWithTheModelsMarksWhereTheyDiffer) {
  const ComparisonRun run(buildParameterTable(), true);
  ASSERT_FALSE(run.isWaitingForKey);
  EXPECT_EQ(run.next, ScreenId::AnalysisMenu);
  EXPECT_EQ(run.console.cursor(), (CursorPosition{24, 1}));
  // The largest |Vind| drawn, between 500 and 1000 KV, sets the full scale at
  // 1000 KV.
  expectRows(run.console, 1,
             {" 10 ┼                      Vind(t): exact circuit *, model + where apart", "    │",
              "  8 ┼                                                k = 0.593  (kc = 0.056)"});
  expectRows(
      run.console, 21,
      {"-10 ┼                   Exact   *  Max value is   805.6 KV at t =    0 usec",
       "                        Model   +  Max value is   788.2 KV at t =    0 usec", "", ""});
  // Range B: the labels 0, 4, ..., 28 below every tenth point.
  EXPECT_EQ(run.console.rowText(12).substr(0, 5), "    0");
}

// R1 100 and R2 10: the model's Vind falls from 6192.8 KV at the firing,
// the exact from 805.6, and point 0 is not drawn. Scaled to the larger trace
// drawn, both stand out from the axis instead of lying flat on it.
TEST(ExactComparisonScreen, ChartIsScaledToTheLargerTraceItDraws) {
  const ComparisonRun run(testing_support::designWithRows({{Row::R1, 100}, {Row::R2, 10}}), true);
  ASSERT_FALSE(run.isWaitingForKey);
  expectRows(run.console, 1,
             {"  2 ┼                      Vind(t): exact circuit *, model + where apart"});
  expectRows(run.console, 21,
             {" -2 ┼                   Exact   *  Max value is   805.6 KV at t =    0 usec",
              "                        Model   +  Max value is  6192.8 KV at t =    0 usec"});
  int modelMarksOffTheAxis = 0;
  for (int row : {2, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
    const std::string text = run.console.rowText(row);
    modelMarksOffTheAxis += static_cast<int>(std::count(text.begin(), text.end(), '+'));
  }
  EXPECT_GT(modelMarksOffTheAxis, 10);
}

TEST(ExactComparisonScreen, ExactCircuitInForceIsSaidBelowTheVerdict) {
  const ComparisonRun run(buildParameterTable(), false, defaultTimeDisplayRange, true);
  EXPECT_EQ(
      run.console.rowText(18),
      screenRow("The exact circuit is in force (A): the other screens show the Exact column."));
  const ComparisonRun model(buildParameterTable(), false);
  EXPECT_EQ(model.console.rowText(18), screenRow(""));
}

int plotMarks(const Console& console, char mark) {
  int count = 0;
  for (int row = 1; row <= 21; ++row) {
    // Rows 1, 3, 21 and 22 carry captions whose texts hold the marks too.
    if (row == 1 || row == 3 || row == 21) continue;
    const std::string text = console.rowText(row);
    count += static_cast<int>(std::count(text.begin(), text.end(), mark));
  }
  return count;
}

TEST(ExactComparisonScreen, ModelMarksStandOnlyWhereTheModelIsOnAnotherRow) {
  // A zoom from 5 usec in steps of 0.1 usec labels its first point 5.
  const ComparisonRun reference(buildParameterTable(), true, {5, 0.1f});
  EXPECT_EQ(reference.console.rowText(12).substr(0, 5), "    5");
  ParameterTable parameters = buildParameterTable();
  parameters.row(Row::R1).currentValue = 30;
  parameters.row(Row::R2).currentValue = 10;
  const ComparisonRun lossy(parameters, true, {5, 0.1f});
  // 2 % off, the model mostly shares the exact rows; 19 % off, it mostly
  // does not.
  EXPECT_LT(plotMarks(reference.console, '+'), 25);
  EXPECT_GT(plotMarks(lossy.console, '+'), 40);
  EXPECT_GE(plotMarks(lossy.console, '*'), 60);
}

}  // namespace
}  // namespace quellor
