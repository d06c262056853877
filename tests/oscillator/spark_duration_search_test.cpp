// The search for the spark duration that maximises |Vind|: its evaluations,
// its question with the remembered answer, the range entries and the display.
#include "oscillator/spark_duration_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/design_state.h"
#include "console/console.h"
#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/quoted_figures.h"
#include "oscillator/transient_solution.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::readsAs;
using testing_support::referenceDesign;
using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;

DesignState solvedReference() {
  DesignState state = referenceDesign();
  computeCircuitFigures(state);
  characteristicPolynomial(state);
  findCharacteristicRoots(state);
  state.solution = solveTransient(state);
  state.showPresentValue = true;
  return state;
}

TEST(SparkDurationSearch, DefaultRangeEvaluatesThirtyTimesAsFloatsAccumulate) {
  const DesignState state = solvedReference();
  std::vector<float> times;
  const SparkSearchResult result =
      searchSparkDuration(state, 9.0f, 12.0f, 0.1f, [&](float T, float) { times.push_back(T); });
  // Thirty, not thirty-one: 9 + 30 steps of 0.1f comes to 12.000011, past the end.
  EXPECT_EQ(result.evaluations, 30);
  ASSERT_EQ(times.size(), 30u);
  EXPECT_EQ(times.front(), 9.0f);
  EXPECT_EQ(times.back(), 11.9000111f);
  EXPECT_EQ(result.bestTime, 10.8000069f);
  EXPECT_EQ(result.bestVind, -393.033508f);
  EXPECT_TRUE(readsAs(result.bestVind, "-393.03"));
}

TEST(SparkDurationSearch, RangesThatEvaluateTheStartOnly) {
  const DesignState state = solvedReference();
  struct Case {
    float start, end, step;
    float bestTime, bestVind;
  };
  const std::vector<Case> cases{
      {10.0f, 10.005f, 1.0f, 10.0f, -343.677399f},
      // Long after the firing both modes have died away to exactly 0 KV: the
      // start is reported, not a spark duration of 0.
      {9000.0f, 9010.0f, 1.0f, 9000.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const SparkSearchResult result = searchSparkDuration(state, c.start, c.end, c.step, {});
    EXPECT_EQ(result.bestTime, c.bestTime);
    EXPECT_EQ(result.bestVind, c.bestVind);
    if (c.start == 10.0f) {
      EXPECT_EQ(result.evaluations, 1);
    }
  }
}

TEST(SparkDurationSearch, FinestStepAtTheTopOfTheRangeStillMovesOn) {
  // Near 9999 usec floats are 2^-10 apart: each 0.01 step still advances T, by
  // 10 of those spacings (0.0097656), so one usec takes 103 steps.
  const DesignState state = solvedReference();
  float previous = 0;
  bool isIncreasing = true;
  const SparkSearchResult result =
      searchSparkDuration(state, 9998.0f, 9999.0f, 0.01f, [&](float T, float) {
        isIncreasing = isIncreasing && T > previous;
        previous = T;
      });
  EXPECT_TRUE(isIncreasing);
  EXPECT_EQ(result.evaluations, 103);
}

struct SearchScreen {
  ScriptedKeys keys;
  Console console{keys};
  DesignState state = solvedReference();
  bool hasReturned = false;

  void run(std::string_view script) {
    keys.type(script).thenStop();
    hasReturned = false;
    try {
      sparkDurationSearch(state, console);
      hasReturned = true;
    } catch (const ScriptExhausted&) {
    }
  }
  std::string row(int number) const { return console.rowText(number); }
};

const std::string question =
    "Search a range for the spark duration, Tspark that maximizes Vind (Y/N) [";

TEST(SparkDurationSearch, QuestionRepeatsOnOtherAnswersAndRemembersTheLastOne) {
  SearchScreen screen;
  screen.run("z\n");
  EXPECT_FALSE(screen.hasReturned);
  EXPECT_EQ(screen.row(23), screenRow(question + "N]? z"));
  EXPECT_EQ(screen.row(24), screenRow(""));
  EXPECT_EQ(screen.console.cursor(), (CursorPosition{23, 78}));

  SearchScreen accepted;
  accepted.run("yes\n\n\n\n");
  EXPECT_TRUE(accepted.hasReturned);
  EXPECT_EQ(accepted.state.sparkSearchAnswer, "Y");
  // The next analysis offers Y, and Enter alone searches again.
  accepted.console.clearScreen();
  accepted.run("");
  EXPECT_EQ(accepted.row(23), screenRow(question + "Y]? "));
  accepted.console.clearScreen();
  accepted.run("\n\n\n\n");
  EXPECT_TRUE(accepted.hasReturned);
  EXPECT_EQ(accepted.row(4), screenRow("   Optimum"));
  accepted.console.clearScreen();
  accepted.run("n\n");
  EXPECT_TRUE(accepted.hasReturned);
  EXPECT_EQ(accepted.state.sparkSearchAnswer, "N");
  EXPECT_EQ(accepted.row(4), screenRow(""));
}

TEST(SparkDurationSearch, EndBelowTheStartIsRefused) {
  SearchScreen screen;
  screen.run("y\n11\n10\n");
  EXPECT_FALSE(screen.hasReturned);
  EXPECT_EQ(screen.state.parameters.row(Row::Tse).lowLimit, 11.0f);
  EXPECT_EQ(screen.row(10), screenRow(std::string(44, ' ') + "Start Tspark search at   11.0 usec"));
  EXPECT_EQ(screen.row(11), screenRow(std::string(44, ' ') + "  End Tspark search at "));
  EXPECT_EQ(screen.row(20), screenRow("Enter end of Tspark search range in usec ... ? "));
  EXPECT_EQ(screen.row(22),
            screenRow("Reasonable values for parameter Tse range from 11  to 9999 usec."));
}

TEST(SparkDurationSearch, RangeShorterThanOneHundredthSearchesItsStartWithoutAskingTheStep) {
  SearchScreen screen;
  screen.run("y\n10\n10.005\n");
  EXPECT_TRUE(screen.hasReturned);
  const std::string column45(44, ' ');
  EXPECT_EQ(screen.row(4), screenRow("   Optimum"));
  EXPECT_EQ(screen.row(5), screenRow("   Tspark"));
  EXPECT_EQ(screen.row(6), screenRow("  10.0 usec"));
  EXPECT_EQ(screen.row(10), screenRow(column45 + "Start Tspark search at   10.0 usec"));
  EXPECT_EQ(screen.row(11),
            screenRow(" -343.68 KV" + std::string(33, ' ') + "  End Tspark search at   10.0 usec"));
  EXPECT_EQ(screen.row(12), screenRow(""));
  EXPECT_EQ(screen.state.parameters.row(Row::Tspark).currentValue, 10.0f);
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(screen.row(row), screenRow("")) << row;
}

}  // namespace
}  // namespace quellor
