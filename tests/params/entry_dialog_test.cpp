// The entry dialog: prompt, present value, limits and the explanation lines.
#include "params/entry_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "numbers/number_parse.h"
#include "params/parameter_table.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

// Runs the entry dialog for one parameter row at a time, with queued answers in place of a user,
// and then reads the screen, the returned value and the table. The fixture's console, keys and
// table live for one test, so several dialogs in a test share the same screen and stored values. A
// refused answer makes the dialog ask again and therefore uses up another queued answer, so a
// script must hold one answer for each time the question is put.
struct EntryDialog : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  ParameterTable parameters = buildParameterTable();
  // Off by default, which is why row 21 stays blank in the tests that leave it alone.
  bool ShowPresentValue = false;
  // Returns a reference, so a test can alter a limit or a present value before the dialog reads
  // it.
  ParameterRow& row(std::int16_t number) { return parameters.row(number); }
  float enter(std::int16_t rowNumber) {
    // The flag is read at the time of the call, so a test may switch it on after the fixture is
    // built.
    return enterParameter({console, parameters, ShowPresentValue}, rowNumber);
  }
};

TEST_F(EntryDialog, RejectionLinesExplainTheRangeAndThe1899Value) {
  // 5 is above the limit of .999 and is refused; the empty answer then keeps the present value,
  // .127.
  keys.answer("5").answer("");
  EXPECT_EQ(enter(Row::C1), 0.127f);
  // The refused 5 is no longer on the prompt line: the second question starts with an empty answer
  // field.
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
  // The cell starts in column 23 and ".127 uF" has 7 characters, so the cursor ends in column 30.
  EXPECT_EQ(console.cursor(), (CursorPosition{13, 30}));
}

TEST_F(EntryDialog, CursorWaitsAfterTheReEnterLineWhileTheUserAnswersAgain) {
  // The script ends while the second answer is awaited. The exception leaves the screen as the
  // user would see it at that moment.
  keys.answer("5").thenStop();
  EXPECT_THROW(enter(Row::C1), testing_support::ScriptExhausted);
  // The new answer is typed after the prompt on row 20, which is 55 characters long, and not after
  // the re-enter line on row 24.
  EXPECT_EQ(console.cursor(), (CursorPosition{20, 56}));
  EXPECT_EQ(console.rowText(24), screenRow("Re-enter your choice for C1 in microfarads ... "));
}

TEST_F(EntryDialog, NegativeLowLimitTakesTheSignPosition) {
  keys.answer("6000").answer("-12.5");
  EXPECT_EQ(enter(Row::Vbase), -12.5f);
  // A number that is not negative is printed with a blank where its sign would stand, as in "from
  // .001". The minus of -5000 takes that place, so no blank separates it from the word before.
  EXPECT_EQ(console.rowText(22),
            screenRow("Reasonable values for parameter Vbase range from-5000  to 5000 KV."));
  EXPECT_EQ(console.rowText(6), screenRow(std::string(21, ' ') + " -12.50 KV"));
}

TEST_F(EntryDialog, BoundsAreInclusiveAsStoredFloats) {
  // R1 accepts .1 to 100. The float nearest to 0.1 is slightly more than 0.1, so an answer
  // compared before its conversion to float would be refused at the low limit. Text is read as far
  // as it makes a number: "12abc" is 12, "&H1F" is hexadecimal 31, and "abc" is 0, which lies
  // below the range.
  const struct {
    const char* answer;
    bool isAccepted;
  } cases[] = {{"100", true},   {"0.1", true},    {"100.01", false}, {"0.0999", false},
               {"1e99", false}, {"-1e99", false}, {"abc", false},    {"12abc", true},
               {"&H1F", true},  {"-0", false}};
  for (const auto& c : cases) {
    // The present value is set back to 8 because an accepted answer replaces it. A refused answer
    // followed by Enter then returns 8, and none of the accepted answers equals 8, so the result
    // tells the two outcomes apart.
    row(Row::R1).currentValue = 8.0f;
    keys.answer(c.answer);
    // A refusal brings the question back, and this empty answer ends the dialog; without it the
    // script would run out.
    if (!c.isAccepted) keys.answer("");
    const float accepted = enter(Row::R1);
    EXPECT_EQ(accepted != 8.0f, c.isAccepted) << c.answer;
    // An empty queue shows that a refused answer was refused just once and that the Enter after it
    // was taken.
    EXPECT_TRUE(keys.isEmpty()) << c.answer;
  }
}

TEST_F(EntryDialog, TextThatIsNotANumberIsZeroWhichVbaseAccepts) {
  // The same kind of text is refused for R1, whose range starts at .1; here 0 lies between -5000
  // and 5000.
  keys.answer("none");
  EXPECT_EQ(enter(Row::Vbase), 0.0f);
  EXPECT_EQ(row(Row::Vbase).currentValue, 0.0f);
}

TEST_F(EntryDialog, EmptyAnswerKeepsOnlyAPresentValueWithinTheLimits) {
  // The search start raised the end's low limit above its present value.
  row(Row::Tse).lowLimit = 13.0f;
  // Enter would keep the present 12, which is now below the low limit of 13, so it is refused like
  // a typed value and 14 is needed to finish.
  keys.answer("").answer("14");
  EXPECT_EQ(enter(Row::Tse), 14.0f);
  // The range line shows the raised limit of 13 and not the .1 the table starts with, so it is
  // made from the row as it stands.
  EXPECT_EQ(console.rowText(22),
            screenRow("Reasonable values for parameter Tse range from 13  to 9999 usec."));
  // A value stored from a computation above the range is refused when kept.
  row(Row::Vbase).currentValue = 6000.0f;
  // 6000 is above the high limit of 5000, so the check on a kept value works at both ends.
  keys.answer("").answer("1");
  EXPECT_EQ(enter(Row::Vbase), 1.0f);
}

TEST_F(EntryDialog, RefusedValueLeavesCurrentValueAndCellUntouched) {
  // 0 is below the low limit of 1, so the first dialog asks twice before it stores 57. The second
  // refuses 2000, which is above 999, and stores 60.
  keys.answer("0").answer("57");
  enter(Row::L1);
  EXPECT_EQ(row(Row::L1).currentValue, 57.0f);
  keys.answer("2000").answer("60");
  EXPECT_EQ(enter(Row::L1), 60.0f);
  // The whole row is compared, so nothing of the earlier 57 or of the refused 2000 may be left
  // beside the new value.
  EXPECT_EQ(console.rowText(16), screenRow(std::string(39, ' ') + " 60 uH"));
  // The explanation stays below after the dialog returns.
  EXPECT_EQ(console.rowText(24), screenRow("Re-enter your choice for L1 in microhenries ... "));
}

TEST_F(EntryDialog, PresentValueLineOnlyWhileTheFlagIsOn) {
  ShowPresentValue = true;
  keys.answer("94");
  enter(Row::F);
  // The present value is written through the same mask as the cell in the drawing, leading blanks
  // included, so "  94 KHz" appears in both places.
  EXPECT_EQ(console.rowText(21), screenRow("Present value is   94 KHz"));
  EXPECT_EQ(console.rowText(5), screenRow(std::string(54, ' ') + "  94 KHz"));
}

TEST_F(EntryDialog, DialogClearsRowsTwentyToTwentyFourFirst) {
  // Leftover text in the five dialog rows stands for an earlier dialog. The first answer below is
  // accepted, so no refusal lines are written over rows 22 to 24, and only clearing can make them
  // blank.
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

// Every row as the user meets it: its prompt, the three lines that refuse a
// value far outside its range (limits, 1899 value and unit as plain numbers),
// then its 1899 value kept by Enter and drawn through its mask in its own cell.
// A wrong name, unit, limit, reference value, mask, cell or prompt in any row
// shows here; the texts are written out from the table of rows, not from code.
TEST_F(EntryDialog, EveryRowAsksRefusesAndShowsItsValueAsTheTableGivesIt) {
  // The expected screen of one row. The prompt is given without the "? " that follows it on the
  // screen. cellRow and cellColumn count from 1 and mark the first character of the cell, which
  // may be a blank from the mask.
  struct RowScreen {
    std::int16_t row;
    const char* prompt;
    const char* range;
    const char* reference;
    const char* reEnter;
    std::int16_t cellRow, cellColumn;
    const char* cell;
  };
  // clang-format off
  const RowScreen rows[] = {
      {Row::C1, "Enter the primary Capacitance, C1 in microfarads ... ",
       "Reasonable values for parameter C1 range from .001  to .999 microfarads.",
       "The value for C1 from Vandrel's Diary (November 1899) was  .127 microfarads",
       "Re-enter your choice for C1 in microfarads ... ", 13, 23, ".127 uF"},
      {Row::L1, "Enter the primary Inductance, L1 in microhenries ... ",
       "Reasonable values for parameter L1 range from 1  to 999 microhenries.",
       "The value for L1 from Vandrel's Diary (November 1899) was  57 microhenries",
       "Re-enter your choice for L1 in microhenries ... ", 16, 40, " 57 uH"},
      {Row::R1, "Enter the primary Resistance, R1 in ohms ... ",
       "Reasonable values for parameter R1 range from .1  to 100 ohms.",
       "The value for R1 from Vandrel's Diary (November 1899) was  8 ohms",
       "Re-enter your choice for R1 in ohms ... ", 12, 32, "  8.0 ohms"},
      {Row::M, "Enter the Mutual Inductance, M in microhenries ... ",
       "Reasonable values for parameter M range from 1  to 4000 microhenries.",
       "The value for M from Vandrel's Diary (November 1899) was  425 microhenries",
       "Re-enter your choice for M in microhenries ... ", 9, 47, " 425 uH"},
      {Row::L2, "Enter the secondary Inductance, L2 in milliheneries ... ",
       "Reasonable values for parameter L2 range from 1  to 4000 millihenries.",
       "The value for L2 from Vandrel's Diary (November 1899) was  9 millihenries",
       "Re-enter your choice for L2 in millihenries ... ", 16, 55, "   9 mH"},
      {Row::C2, "Enter the secondary Capacitance, C2 in picofarads ... ",
       "Reasonable values for parameter C2 range from 1  to 4000 picofarads.",
       "The value for C2 from Vandrel's Diary (November 1899) was  300 picofarads",
       "Re-enter your choice for C2 in picofarads ... ", 14, 65, " 300 pF"},
      {Row::R2, "Enter the secondary loss resistance, R2 in ohms ... ",
       "Reasonable values for parameter R2 range from 10  to 5000 ohms.",
       "The value for R2 from Vandrel's Diary (November 1899) was  45 ohms",
       "Re-enter your choice for R2 in ohms ... ", 12, 59, "  45 ohms"},
      {Row::V0, "Enter the peak voltage of the primary capacitor, V0 in KVolts ... ",
       "Reasonable values for parameter V0 range from .1  to 500 KVolts.",
       "The value for V0 from Vandrel's Diary (November 1899) was  70 KVolts",
       "Re-enter your choice for V0 in KVolts ... ", 9, 15, " 70.0 KV"},
      {Row::D, "Enter the resonator coil diameter in feet ... ",
       "Reasonable values for parameter D range from .1  to 500 feet.",
       "The value for D from Vandrel's Diary (November 1899) was  8 feet",
       "Re-enter your choice for D in feet ... ", 3, 18, "  8.0 feet"},
      {Row::s, "Enter the resonator coil turn-to-turn spacing, s in inches ... ",
       "Reasonable values for parameter s range from .001  to 9 inches.",
       "The value for s from Vandrel's Diary (November 1899) was  1 inches",
       "Re-enter your choice for s in inches ... ", 3, 60, "1.000 inches"},
      {Row::n, "Enter the resonator coil number of turns, n ... ",
       "Reasonable values for parameter n range from 10  to 5000 turns.",
       "The value for n from Vandrel's Diary (November 1899) was  110 turns",
       "Re-enter your choice for n in turns ... ", 4, 20, " 110 turns"},
      {Row::dw, "Enter the resonator coil wire diameter, dw in inches ... ",
       "Reasonable values for parameter dw range from .001  to 9 inches.",
       "The value for dw from Vandrel's Diary (November 1899) was  .125 inches",
       "Re-enter your choice for dw in inches ... ", 4, 54, "0.125 inches"},
      {Row::F, "Enter the measured resonator coil resonant frequency, F in KHz ... ",
       "Reasonable values for parameter F range from 10  to 9000 KHz.",
       "The value for F from Vandrel's Diary (November 1899) was  94 KHz",
       "Re-enter your choice for F in KHz ... ", 5, 55, "  94 KHz"},
      {Row::Vbase, "Enter the resonator coil base voltage, Vbase in KV ... ",
       "Reasonable values for parameter Vbase range from-5000  to 5000 KV.",
       "The value for Vbase from Vandrel's Diary (November 1899) was  420 KV",
       "Re-enter your choice for Vbase in KV ... ", 6, 22, " 420.00 KV"},
      {Row::Tspark, "Enter the master oscillator spark duration time, Tspark in usec ... ",
       "Reasonable values for parameter Tspark range from .1  to 10000 usec.",
       "The value for Tspark from Vandrel's Diary (November 1899) was  10.5 usec",
       "Re-enter your choice for Tspark in usec ... ", 6, 60, "   10.50 usec"},
      {Row::BPS, "Enter the master oscillator spark breaks per sec, BPS ... ",
       "Reasonable values for parameter BPS range from 1  to 99999 breaks/sec.",
       "The value for BPS from Vandrel's Diary (November 1899) was  1 breaks/sec",
       "Re-enter your choice for BPS in breaks/sec ... ", 15, 13, "    1 breaks/sec"},
      {Row::Tss, "Enter start of Tspark search range in usec ... ",
       "Reasonable values for parameter Tss range from .1  to 9998 usec.",
       "The value for Tss from Vandrel's Diary (November 1899) was  9 usec",
       "Re-enter your choice for Tss in usec ... ", 10, 68, "   9.0 usec"},
      {Row::Tse, "Enter end of Tspark search range in usec ... ",
       "Reasonable values for parameter Tse range from .1  to 9999 usec.",
       "The value for Tse from Vandrel's Diary (November 1899) was  12 usec",
       "Re-enter your choice for Tse in usec ... ", 11, 68, "  12.0 usec"},
      {Row::Tsst, "Enter step interval of Tspark search range in usec ... ",
       "Reasonable values for parameter Tsst range from .01  to 100 usec.",
       "The value for Tsst from Vandrel's Diary (November 1899) was  .1 usec",
       "Re-enter your choice for Tsst in usec ... ", 12, 68, "  0.10 usec"},
  };
  // clang-format on
  for (const RowScreen& r : rows) {
    SCOPED_TRACE(r.row);
    // Several cells share a screen row, such as R1 and R2 on row 12 or Vbase and Tspark on row 6.
    // Since whole rows are compared, a cell left from an earlier pass would make a later one fail.
    console.clearScreen();
    // 1e9 is above the highest limit in the table, 99999 for BPS, so one answer is refused by all
    // the rows. Enter then keeps the present value.
    keys.answer("1e9").answer("");
    // This holds because a newly built table has its 1899 values as present values and this test
    // stores no others.
    EXPECT_EQ(enter(r.row), row(r.row).referenceValue);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(console.rowText(20), screenRow(std::string(r.prompt) + "? "));
    EXPECT_EQ(console.rowText(22), screenRow(r.range));
    EXPECT_EQ(console.rowText(23), screenRow(r.reference));
    EXPECT_EQ(console.rowText(24), screenRow(r.reEnter));
    const std::string cell(r.cell);
    // The blanks before the cell number one less than its column: a cell in column 23 has 22 of
    // them.
    EXPECT_EQ(console.rowText(r.cellRow),
              screenRow(std::string(static_cast<std::size_t>(r.cellColumn - 1), ' ') + cell));
    // The cursor stops one column past the last character: for BPS the cell starts in column 13
    // and has 16 characters, so the cursor is in column 29.
    EXPECT_EQ(console.cursor(),
              (CursorPosition{r.cellRow, r.cellColumn + static_cast<int>(cell.size())}));
  }
}

// The limits are the floats nearest to their decimal figures, so the figures
// typed as they are printed in the refusal are inside the range, both ends.
TEST_F(EntryDialog, LimitsTypedAsTheirDecimalFiguresAreAccepted) {
  // The limits are kept as text so that they go through the dialog as a user would type them.
  const struct {
    std::int16_t row;
    const char* low;
    const char* high;
  } cases[] = {
      {Row::C1, ".001", ".999"}, {Row::L1, "1", "999"},         {Row::R1, ".1", "100"},
      {Row::M, "1", "4000"},     {Row::L2, "1", "4000"},        {Row::C2, "1", "4000"},
      {Row::R2, "10", "5000"},   {Row::V0, ".1", "500"},        {Row::D, ".1", "500"},
      {Row::s, ".001", "9"},     {Row::n, "10", "5000"},        {Row::dw, ".001", "9"},
      {Row::F, "10", "9000"},    {Row::Vbase, "-5000", "5000"}, {Row::Tspark, ".1", "10000"},
      {Row::BPS, "1", "99999"},  {Row::Tss, ".1", "9998"},      {Row::Tse, ".1", "9999"},
      {Row::Tsst, ".01", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Both answers are queued at once, and each call below should take one. If the low limit were
    // refused, the first call would go on to the high one and return the wrong value, and the
    // second call would find no answer.
    keys.answer(c.low).answer(c.high);
    // The expected value goes through the same parsing and rounding to float as a typed figure, so
    // .001 is compared with its nearest float and not with a double.
    EXPECT_EQ(enter(c.row), toStoredFloat(parseNumber(c.low)));
    EXPECT_EQ(enter(c.row), toStoredFloat(parseNumber(c.high)));
    EXPECT_TRUE(keys.isEmpty());
  }
}

}  // namespace
}  // namespace quellor
