// The entry dialog: prompt, present value, limits and the explanation lines.
#include "params/entry_dialog.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "params/parameter_table.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

struct EntryDialogFixture : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  ParameterTable parameters = buildParameterTable();
  bool showPresentValue = false;
  ParameterRow& row(std::int16_t number) { return parameters.row(number); }
  float enter(std::int16_t rowNumber) {
    return enterParameter(console, parameters, showPresentValue, rowNumber);
  }
};

TEST_F(EntryDialogFixture, RejectionLinesExplainTheRangeAndThe1899Value) {
  keys.answer("5").answer("");
  EXPECT_EQ(enter(Row::C1), 0.127f);
  EXPECT_EQ(console.rowText(20),
            screenRow("Enter the primary Capacitance, C1 in microfarads ... ? "));
  EXPECT_EQ(console.rowText(21), screenRow(""));
  EXPECT_EQ(console.rowText(22),
            screenRow("Reasonable values for parameter C1 range from .001  to .999 microfarads."));
  EXPECT_EQ(
      console.rowText(23),
      screenRow("The value for C1 from Vandrel's Diary (November 1899) was  .127 microfarads"));
  EXPECT_EQ(console.rowText(24), screenRow("Re-enter your choice for C1 in microfarads ... "));
  // The accepted value in its cell of the drawing, cursor right after it.
  EXPECT_EQ(console.rowText(13), screenRow(std::string(22, ' ') + ".127 uF"));
  EXPECT_EQ(console.cursor(), (CursorPosition{13, 30}));
}

TEST_F(EntryDialogFixture, CursorWaitsAfterTheReEnterLineWhileTheUserAnswersAgain) {
  keys.answer("5").thenStop();
  EXPECT_THROW(enter(Row::C1), testing_support::ScriptExhausted);
  EXPECT_EQ(console.cursor(), (CursorPosition{20, 56}));
  EXPECT_EQ(console.rowText(24), screenRow("Re-enter your choice for C1 in microfarads ... "));
}

TEST_F(EntryDialogFixture, NegativeLowLimitTakesTheSignPosition) {
  keys.answer("6000").answer("-12.5");
  EXPECT_EQ(enter(Row::Vbase), -12.5f);
  EXPECT_EQ(console.rowText(22),
            screenRow("Reasonable values for parameter Vbase range from-5000  to 5000 KV."));
  EXPECT_EQ(console.rowText(6), screenRow(std::string(21, ' ') + " -12.50 KV"));
}

TEST_F(EntryDialogFixture, BoundsAreInclusiveAsStoredFloats) {
  const struct {
    const char* answer;
    bool isAccepted;
  } cases[] = {{"100", true},   {"0.1", true},    {"100.01", false}, {"0.0999", false},
               {"1e99", false}, {"-1e99", false}, {"abc", false},    {"12abc", true},
               {"&H1F", true},  {"-0", false}};
  for (const auto& c : cases) {
    row(Row::R1).currentValue = 8.0f;
    keys.answer(c.answer);
    if (!c.isAccepted) keys.answer("");
    const float accepted = enter(Row::R1);
    EXPECT_EQ(accepted != 8.0f, c.isAccepted) << c.answer;
    EXPECT_TRUE(keys.isEmpty()) << c.answer;
  }
}

TEST_F(EntryDialogFixture, TextThatIsNotANumberIsZeroWhichVbaseAccepts) {
  keys.answer("none");
  EXPECT_EQ(enter(Row::Vbase), 0.0f);
  EXPECT_EQ(row(Row::Vbase).currentValue, 0.0f);
}

TEST_F(EntryDialogFixture, EmptyAnswerKeepsOnlyAPresentValueWithinTheLimits) {
  // The search start raised the end's low limit above its present value.
  row(Row::Tse).lowLimit = 13.0f;
  keys.answer("").answer("14");
  EXPECT_EQ(enter(Row::Tse), 14.0f);
  EXPECT_EQ(console.rowText(22),
            screenRow("Reasonable values for parameter Tse range from 13  to 9999 usec."));
  // A value stored from a computation above the range is refused when kept.
  row(Row::Vbase).currentValue = 6000.0f;
  keys.answer("").answer("1");
  EXPECT_EQ(enter(Row::Vbase), 1.0f);
}

TEST_F(EntryDialogFixture, RefusedValueLeavesCurrentValueAndCellUntouched) {
  keys.answer("0").answer("57");
  enter(Row::L1);
  EXPECT_EQ(row(Row::L1).currentValue, 57.0f);
  keys.answer("2000").answer("60");
  EXPECT_EQ(enter(Row::L1), 60.0f);
  EXPECT_EQ(console.rowText(16), screenRow(std::string(39, ' ') + " 60 uH"));
  // The explanation stays below after the dialog returns.
  EXPECT_EQ(console.rowText(24), screenRow("Re-enter your choice for L1 in microhenries ... "));
}

TEST_F(EntryDialogFixture, PresentValueLineOnlyWhileTheFlagIsOn) {
  showPresentValue = true;
  keys.answer("94");
  enter(Row::F);
  EXPECT_EQ(console.rowText(21), screenRow("Present value is   94 KHz"));
  EXPECT_EQ(console.rowText(5), screenRow(std::string(54, ' ') + "  94 KHz"));
}

TEST_F(EntryDialogFixture, DialogClearsRowsTwentyToTwentyFourFirst) {
  for (std::int16_t r = 20; r <= 24; ++r) {
    console.moveTo(r, 1);
    console.write("old text");
  }
  keys.answer("");
  enter(Row::BPS);
  EXPECT_EQ(console.rowText(20),
            screenRow("Enter the master oscillator spark breaks per sec, BPS ... ? "));
  for (int r = 21; r <= 24; ++r) EXPECT_EQ(console.rowText(r), screenRow("")) << r;
  EXPECT_EQ(console.rowText(15), screenRow(std::string(12, ' ') + "    1 breaks/sec"));
}

}  // namespace
}  // namespace quellor
