// The zoom dialog of the time-range question: start, step, refusals and the
// remembered answers.
#include "timedomain/time_range_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "timedomain/time_domain_run.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::TimeAxisAnswers;

// Plays typed answers into zoomDialog and checks the chart start and step it sets, the texts it
// remembers and the rows it leaves on the console. TimeAxisAnswers owns these values and choice()
// hands them to the dialog, so results are read back from axis after the call. The start is asked
// first, then the step letter; a refused answer repeats its own question. The result is true when
// both answers were taken and false when the user quits at the step question.
TEST(ZoomDialog, StartIsRoundedToAWholeMicrosecondHalvesToEven) {
  struct StartCase {
    std::string answer;
    std::int16_t start;
  };
  // 2.5 and 3.5 both lie halfway and go to the even neighbour, 2 and 4. Text that is no number
  // reads as 0, and 1000 is still within the range.
  for (const StartCase& c : std::vector<StartCase>{
           {"2.5", 2}, {"3.5", 4}, {"0.4", 0}, {"0", 0}, {"1000", 1000}, {"abc", 0}}) {
    SCOPED_TRACE(c.answer);
    TimeAxisAnswers axis;
    ScriptedKeys keys;
    keys.answer(c.answer).answer("e");
    Console console(keys);
    EXPECT_TRUE(zoomDialog(console, axis.choice()));
    EXPECT_EQ(axis.chartStartTime, c.start);
    EXPECT_EQ(axis.chartTimeStep, 2.0f);
    // The text is remembered as typed, not as the rounded start: after 2.5 the next Enter offers
    // 2.5 again.
    EXPECT_EQ(axis.zoomStartText, c.answer);
    // The lower-case answer e is stored as a capital.
    EXPECT_EQ(axis.zoomStepLetter, "E");
  }
}

TEST(ZoomDialog, ShowsTheStepMenuBelowTheStartingTime) {
  TimeAxisAnswers axis;
  ScriptedKeys keys;
  keys.answer("2.5").answer("i");
  Console console(keys);
  ASSERT_TRUE(zoomDialog(console, axis.choice()));
  // clang-format off
  expectRows(console, 14, {
      "Enter starting time, T in usec? 2.5",
      "Select Time step, TS in usec",
      "  A - 0.1 usec   B - 0.2 usec  C - 0.5 usec",
      "  D -  1  usec   E -  2  usec  F -  5  usec",
      "  G -  10 usec   H -  20 usec  I -  50 usec",
      "Enter selction letter (A/B/C/D/E/F/G/H/I)? i",
      "",
  });
  // clang-format on
  EXPECT_EQ(axis.chartTimeStep, 50.0f);
  // The menu pushes the step question down to row 19, and the answer ends on the row below.
  EXPECT_EQ(console.cursor(), (CursorPosition{20, 1}));
}

TEST(ZoomDialog, EveryStepLetterGivesItsStep) {
  const std::vector<std::pair<std::string, float>> steps = {
      {"A", 0.1f}, {"B", 0.2f},  {"C", 0.5f},  {"D", 1.0f}, {"E", 2.0f},
      {"F", 5.0f}, {"G", 10.0f}, {"H", 20.0f}, {"I", 50.0f}};
  for (const auto& [letter, step] : steps) {
    TimeAxisAnswers axis;
    ScriptedKeys keys;
    // Enter accepts the initial start text "5", leaving the letter as the only thing that varies.
    keys.answer("").answer(letter);
    Console console(keys);
    ASSERT_TRUE(zoomDialog(console, axis.choice()));
    EXPECT_EQ(axis.chartTimeStep, step) << letter;
  }
}

TEST(ZoomDialog, StartBelowZeroIsRefusedOnRowFifteen) {
  TimeAxisAnswers axis;
  ScriptedKeys keys;
  // Ending the input makes the repeated question throw InputClosed, which freezes the screen right
  // after the refusal, before a new answer can change it.
  keys.answer("-1").thenEndInput();
  Console console(keys);
  EXPECT_THROW(zoomDialog(console, axis.choice()), InputClosed);
  // clang-format off
  expectRows(console, 14, {
      "Enter starting time, T in usec? ",
      "T-1  not valid. T must be in the range 0 usec to 1000 usec. Re-enter T.",
      "",
  });
  // clang-format on
  EXPECT_EQ(axis.zoomStartText, "5");
}

TEST(ZoomDialog, StartAboveOneThousandIsRefusedAndAskedAgain) {
  TimeAxisAnswers axis;
  ScriptedKeys keys;
  // 1000.5 would round to 1000 under halves to even, yet it is refused: the range is checked on
  // the number as typed, before rounding.
  keys.answer("1000.5").answer("7").answer("b");
  Console console(keys);
  ASSERT_TRUE(zoomDialog(console, axis.choice()));
  EXPECT_EQ(axis.chartStartTime, 7);
  EXPECT_EQ(axis.zoomStartText, "7");
  // The second answer is not shown over the remains of the first.
  EXPECT_EQ(console.rowText(14), screenRow("Enter starting time, T in usec? 7"));
}

TEST(ZoomDialog, LaterRefusalReplacesTheEarlierMessage) {
  TimeAxisAnswers axis;
  ScriptedKeys keys;
  keys.answer("1001").answer("-1").thenEndInput();
  Console console(keys);
  EXPECT_THROW(zoomDialog(console, axis.choice()), InputClosed);
  // Both refusals use row 15, so the text for 1001 has to be gone completely.
  EXPECT_EQ(console.rowText(15),
            screenRow("T-1  not valid. T must be in the range 0 usec to 1000 usec. Re-enter T."));
}

TEST(ZoomDialog, MessageThatWrapsLeavesNothingBehindTheStepMenu) {
  // The exponent form makes the message one item too long for row 15.
  TimeAxisAnswers axis;
  ScriptedKeys keys;
  keys.answer("12345678").thenEndInput();
  Console console(keys);
  EXPECT_THROW(zoomDialog(console, axis.choice()), InputClosed);
  EXPECT_EQ(console.rowText(15), screenRow("T 1.234568E+07"));
  // The wrapped remainder occupies row 16, which the step menu needs later.
  EXPECT_EQ(console.rowText(16),
            screenRow(" not valid. T must be in the range 0 usec to 1000 usec. Re-enter T."));

  ScriptedKeys again;
  // The refusal now comes before accepted answers, so the first line of step letters must cover
  // the wrapped text on row 16.
  again.answer("12345678").answer("5").answer("a");
  Console next(again);
  ASSERT_TRUE(zoomDialog(next, axis.choice()));
  EXPECT_EQ(next.rowText(16), screenRow("  A - 0.1 usec   B - 0.2 usec  C - 0.5 usec"));
}

TEST(ZoomDialog, EnterTakesTheLastAcceptedAnswers) {
  TimeAxisAnswers axis;
  {
    // Nothing has been typed yet, so Enter twice takes the initial "5" and "A", that is 5 usec and
    // 0.1 usec.
    ScriptedKeys keys;
    keys.answer("").answer("");
    Console console(keys);
    ASSERT_TRUE(zoomDialog(console, axis.choice()));
    EXPECT_EQ(axis.chartStartTime, 5);
    EXPECT_EQ(axis.chartTimeStep, 0.1f);
  }
  {
    ScriptedKeys keys;
    // Only the first letter counts: "cx" is taken as C and remembered as "C".
    keys.answer("12.5").answer("cx");
    Console console(keys);
    ASSERT_TRUE(zoomDialog(console, axis.choice()));
  }
  ScriptedKeys keys;
  keys.answer("").answer("");
  Console console(keys);
  ASSERT_TRUE(zoomDialog(console, axis.choice()));
  // The remembered 12.5 is read and rounded afresh, halfway to the even 12.
  EXPECT_EQ(axis.chartStartTime, 12);
  EXPECT_EQ(axis.chartTimeStep, 0.5f);
  EXPECT_EQ(axis.zoomStartText, "12.5");
  EXPECT_EQ(axis.zoomStepLetter, "C");
}

TEST(ZoomDialog, UnknownStepLetterIsAskedAgainOnRowNineteen) {
  TimeAxisAnswers axis;
  ScriptedKeys keys;
  // The rejected answer is longer than the accepted one, so letters left over from it would show
  // behind the d.
  keys.answer("").answer("jjjjjj").answer("d");
  Console console(keys);
  ASSERT_TRUE(zoomDialog(console, axis.choice()));
  EXPECT_EQ(console.rowText(19), screenRow("Enter selction letter (A/B/C/D/E/F/G/H/I)? d"));
  EXPECT_EQ(console.rowText(20), screenRow(""));
  EXPECT_EQ(axis.chartTimeStep, 1.0f);
  EXPECT_EQ(axis.zoomStepLetter, "D");
}

TEST(ZoomDialog, QOrXAtTheStepQuestionIsReportedToTheCaller) {
  for (const std::string quit : {"q", "X", "quit"}) {
    TimeAxisAnswers axis;
    // A step that no letter stands for shows that quitting leaves the old one in place.
    axis.chartTimeStep = 0.4f;
    ScriptedKeys keys;
    keys.answer("9").answer(quit);
    Console console(keys);
    EXPECT_FALSE(zoomDialog(console, axis.choice())) << quit;
    EXPECT_EQ(axis.zoomStepLetter, "A");
    EXPECT_EQ(axis.chartTimeStep, 0.4f);
  }
}

// The result is true here: Q does not quit at this question, and the dialog goes on to the step.
TEST(ZoomDialog, QAtTheStartingTimeIsJustAText) {
  // Only the letter questions give Q a meaning; as a number it reads as 0.
  TimeAxisAnswers axis;
  ScriptedKeys keys;
  keys.answer("Q").answer("a");
  Console console(keys);
  EXPECT_TRUE(zoomDialog(console, axis.choice()));
  EXPECT_EQ(axis.chartStartTime, 0);
}

}  // namespace
}  // namespace quellor
