// The spark-duration search as the analysis offers it: its question with the
// remembered answer, the range entries and the running display.
#include "oscillator/spark_duration_search_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "oscillator/master_oscillator.h"
#include "oscillator/master_oscillator_screen.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;

// The search as the analysis offers it, followed by the closing remarks.
struct SearchScreen {
  ScriptedKeys keys;
  Console console{keys};
  ParameterTable parameters = buildParameterTable();
  const MasterOscillatorAnalysis design = analyseMasterOscillator(parameters);
  std::string sparkSearchAnswer = "N";
  bool hasReturned = false;

  void run(std::string_view script) {
    keys.type(script).thenStop();
    hasReturned = false;
    try {
      askSparkDurationSearch({console, parameters, true}, design.solution, design.figures.Mhenries,
                             sparkSearchAnswer);
      showClosingRemarks(console);
      hasReturned = true;
    } catch (const ScriptExhausted&) {
    }
  }
  std::string row(int number) const { return console.rowText(number); }
};

const std::string question =
    "Search a range for the spark duration, Tspark that maximizes Vind (Y/N) [";

TEST(SparkDurationSearchScreen, QuestionRepeatsOnOtherAnswersAndRemembersTheLastOne) {
  SearchScreen screen;
  screen.run("z\n");
  EXPECT_FALSE(screen.hasReturned);
  EXPECT_EQ(screen.row(23), screenRow(question + "N]? z"));
  EXPECT_EQ(screen.row(24), screenRow(""));
  EXPECT_EQ(screen.console.cursor(), (CursorPosition{23, 78}));

  SearchScreen accepted;
  accepted.run("yes\n\n\n\n");
  EXPECT_TRUE(accepted.hasReturned);
  EXPECT_EQ(accepted.sparkSearchAnswer, "Y");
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
  EXPECT_EQ(accepted.sparkSearchAnswer, "N");
  EXPECT_EQ(accepted.row(4), screenRow(""));
}

TEST(SparkDurationSearchScreen, EndBelowTheStartIsRefused) {
  SearchScreen screen;
  screen.run("y\n11\n10\n");
  EXPECT_FALSE(screen.hasReturned);
  EXPECT_EQ(screen.parameters.row(Row::Tse).lowLimit, 11.0f);
  EXPECT_EQ(screen.row(10), screenRow(std::string(44, ' ') + "Start Tspark search at   11.0 usec"));
  EXPECT_EQ(screen.row(11), screenRow(std::string(44, ' ') + "  End Tspark search at "));
  EXPECT_EQ(screen.row(20), screenRow("Enter end of Tspark search range in usec ... ? "));
  EXPECT_EQ(screen.row(22),
            screenRow("Reasonable values for parameter Tse range from 11  to 9999 usec."));

  // The start itself is inside the end's range: a range of no length, searched
  // at its start with no step asked.
  SearchScreen equalEnds;
  equalEnds.run("y\n11\n10\n11\n");
  EXPECT_TRUE(equalEnds.hasReturned);
  EXPECT_EQ(equalEnds.row(11).substr(44),
            std::string("  End Tspark search at   11.0 usec") + std::string(2, ' '));
  EXPECT_EQ(equalEnds.row(12), screenRow(""));
  EXPECT_EQ(equalEnds.row(6), screenRow("  11.0 usec"));
  EXPECT_EQ(equalEnds.parameters.row(Row::Tspark).currentValue, 11.0f);
}

TEST(SparkDurationSearchScreen, RangeShorterThanOneHundredthSearchesItsStartWithoutAskingTheStep) {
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
  EXPECT_EQ(screen.parameters.row(Row::Tspark).currentValue, 10.0f);
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(screen.row(row), screenRow("")) << row;
}

// The running display is formatted only when the host has a frame due,
// yet the search ends on the same screen and the same Tspark however often
// frames come: never (a script), at every check, or now and then. The 9100
// points ask at the first and at every 256th after it: 36 checks.
TEST(SparkDurationSearchScreen, RunningDisplayIsFormattedOnlyForFramesAndEndsTheSame) {
  SearchScreen never;
  never.run("y\n9\n100\n.01\n");
  ASSERT_TRUE(never.hasReturned);
  EXPECT_EQ(never.keys.frameCount(), 0);
  const std::int64_t checks = never.keys.checkCount();
  EXPECT_EQ(checks, 36);
  for (const std::int64_t period : {std::int64_t{1}, std::int64_t{7}, std::int64_t{30}}) {
    SCOPED_TRACE(period);
    SearchScreen framed;
    framed.keys.frameDueEvery(period);
    framed.run("y\n9\n100\n.01\n");
    ASSERT_TRUE(framed.hasReturned);
    EXPECT_EQ(framed.keys.frameCount(), checks / period);
    // A frame shows the point it was due at, in the running display.
    EXPECT_EQ(framed.keys.lastFrame().rowText(5), screenRow("   Tspark"));
    EXPECT_NE(framed.keys.lastFrame().rowText(6).find(" usec"), std::string::npos);
    EXPECT_NE(framed.keys.lastFrame().rowText(11).find(" KV"), std::string::npos);
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(framed.row(row), never.row(row)) << row;
    EXPECT_EQ(framed.parameters.row(Row::Tspark).currentValue,
              never.parameters.row(Row::Tspark).currentValue);
  }
}

// The widest search, a million points: the screen the search always ended on,
// as the program showed it when it still formatted every point.
TEST(SparkDurationSearchScreen, WidestSearchEndsOnTheSameScreen) {
  SearchScreen screen;
  screen.run("y\n.1\n9999\n.01\n");
  ASSERT_TRUE(screen.hasReturned);
  // Over a million points, a check every 256.
  EXPECT_GT(screen.keys.checkCount(), 1000000 / 256);
  const std::string column45(44, ' ');
  const std::vector<std::pair<int, std::string>> rows{
      {4, "   Optimum"},
      {5, "   Tspark"},
      {6, "   0.1 usec"},
      {10, column45 + "Start Tspark search at    0.1 usec"},
      {11, "  770.20 KV" + std::string(33, ' ') + "  End Tspark search at 9999.0 usec"},
      {12, column45 + " Step Tspark search by   0.01 usec"},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(screen.row(row), screenRow(text)) << row;
  EXPECT_EQ(screen.parameters.row(Row::Tspark).currentValue, 0.1f);
}

// A stop asked for in the middle of the search (Ctrl-C, SIGTERM) unwinds at
// once, as the end of input does, and stores no Tspark.
TEST(SparkDurationSearchScreen, StopInTheMiddleEndsTheSearchAtOnce) {
  SearchScreen screen;
  const float Tspark = screen.parameters.row(Row::Tspark).currentValue;
  // The 20th check comes at the 4865th of some million points.
  screen.keys.endInputAtCheck(20);
  EXPECT_THROW(screen.run("y\n.1\n9999\n.01\n"), InputClosed);
  EXPECT_EQ(screen.keys.checkCount(), 20);
  EXPECT_EQ(screen.parameters.row(Row::Tspark).currentValue, Tspark);
  EXPECT_NE(screen.row(4), screenRow("   Optimum"));
}

}  // namespace
}  // namespace quellor
