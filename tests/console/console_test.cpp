// Character output, scrolling and line input of the in-memory console.
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

// The suite takes the name of the unit it tests, so in this file Console is the
// fixture and the class under test is spelt quellor::Console.
struct Console : ::testing::Test {
  // Members are built in declaration order, so the keys must stand before the console that is
  // constructed from them.
  ScriptedKeys keys;
  quellor::Console console{keys};
};

// Eleven columns are left from column 70, too few for 20 characters, so the whole item moves down
// and row 3 stays blank instead of taking the first eleven.
TEST_F(Console, ItemThatDoesNotFitStartsOnNextRow) {
  const std::string twenty(20, 'x');
  console.moveTo(3, 70);
  console.write(twenty);
  EXPECT_EQ(console.rowText(3), screenRow(""));
  EXPECT_EQ(console.rowText(4), screenRow(twenty));
  EXPECT_EQ(console.cursor(), (CursorPosition{4, 21}));

  console.moveTo(6, 1);
  console.write(twenty);
  EXPECT_EQ(console.rowText(6), screenRow(twenty));

  // Exactly the columns left: fits where it is.
  console.moveTo(8, 61);
  console.write(twenty);
  EXPECT_EQ(console.rowText(8), screenRow(std::string(60, ' ') + twenty));
  // Filling column 80 does not move the cursor to the next row; the break is held until something
  // more is written.
  EXPECT_TRUE(console.isBreakPending());
}

// No row can hold 100 characters, so moving the item down whole would not help: it is cut after
// column 80, giving 80 and then 20.
TEST_F(Console, ItemLongerThanARowFromColumnOneContinuesOnNextRows) {
  const std::string text(100, 'a');
  console.write(text);
  EXPECT_EQ(console.rowText(1), std::string(80, 'a'));
  EXPECT_EQ(console.rowText(2), screenRow(std::string(20, 'a')));
}

// The line end uses up the break left pending by column 80. Were both carried out, the cursor
// would land on row 3 with a blank row between.
TEST_F(Console, EightyCharactersThenLineEndAdvanceOneRow) {
  console.writeLine(std::string(80, '-'));
  EXPECT_EQ(console.cursor(), (CursorPosition{2, 1}));
  EXPECT_EQ(console.rowText(2), screenRow(""));
}

TEST_F(Console, PendingBreakIsTakenByTheNextCharacter) {
  console.moveTo(5, 80);
  // writeCharacters places one character at a time; write would treat "ab" as an item too long for
  // the one column left and move both to row 6.
  console.writeCharacters("ab");
  EXPECT_EQ(console.grid().cell(5, 80), U'a');
  EXPECT_EQ(console.grid().cell(6, 1), U'b');
  EXPECT_EQ(console.cursor(), (CursorPosition{6, 2}));
}

// Rows 1 to 24 scroll as one area: "last" moves up to row 23, "first" drops off the top, and the
// cursor stays on row 24.
TEST_F(Console, NewLineOnRow24ScrollsTextAreaAndLeavesRow25Blank) {
  console.moveTo(1, 1);
  console.write("first");
  console.moveTo(24, 1);
  console.write("last");
  console.newLine();
  EXPECT_EQ(console.rowText(23), screenRow("last"));
  EXPECT_EQ(console.rowText(24), screenRow(""));
  EXPECT_EQ(console.rowText(25), screenRow(""));
  EXPECT_EQ(console.rowText(1), screenRow(""));
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

TEST_F(Console, WritingColumn80OfRow24DoesNotScrollUntilTheNextCharacter) {
  console.moveTo(24, 1);
  console.write(std::string(80, 'z'));
  EXPECT_EQ(console.rowText(24), std::string(80, 'z'));
  EXPECT_TRUE(console.isBreakPending());
  console.writeCharacters("y");
  EXPECT_EQ(console.rowText(23), std::string(80, 'z'));
  EXPECT_EQ(console.rowText(24), screenRow("y"));
}

TEST_F(Console, DrawingCharactersOccupyOneCellEach) {
  console.write("└─#│µ√");
  EXPECT_EQ(console.rowText(1), screenRow("└─#│µ√"));
  // Six characters but 15 bytes of UTF-8: column 7 shows that the cursor counts cells, not bytes.
  EXPECT_EQ(console.cursor().column, 7);
}

TEST_F(Console, ClearScreenBlanksTextAreaAndHomesCursor) {
  console.moveTo(12, 40);
  console.write("x");
  console.clearScreen();
  EXPECT_EQ(console.rowText(12), screenRow(""));
  EXPECT_EQ(console.cursor(), (CursorPosition{1, 1}));
}

TEST_F(Console, ReadLineShowsPromptEchoesAndEndsTheLine) {
  // The answer is queued before readLine is called, since the line is read from the scripted keys
  // during that call.
  keys.answer("42");
  console.moveTo(20, 1);
  EXPECT_EQ(console.readLine("Value"), "42");
  EXPECT_EQ(console.rowText(20), screenRow("Value? 42"));
  EXPECT_EQ(console.cursor(), (CursorPosition{21, 1}));
}

TEST_F(Console, ReadLineWithEmptyPromptShowsOnlyQuestionMark) {
  keys.answer("");
  console.moveTo(2, 10);
  EXPECT_EQ(console.readLine(""), "");
  EXPECT_EQ(console.rowText(2), screenRow("         ? "));
}

// Enter ends the line on the last text row, so the prompt with its echo moves up to row 23 and
// "top" is lost.
TEST_F(Console, ReadLineOnRow24ScrollsTheTextAreaAfterEnter) {
  console.moveTo(1, 1);
  console.write("top");
  console.moveTo(24, 1);
  keys.answer("7");
  EXPECT_EQ(console.readLine("N"), "7");
  EXPECT_EQ(console.rowText(23), screenRow("N? 7"));
  EXPECT_EQ(console.rowText(24), screenRow(""));
  EXPECT_EQ(console.rowText(1), screenRow(""));
}

// The third Backspace finds the line empty and must leave the "? " of the prompt alone.
TEST_F(Console, BackspaceRemovesLastCharacterAndItsEcho) {
  keys.type("12\b\b\b3\n");  // one Backspace more than there is to remove
  EXPECT_EQ(console.readLine(""), "3");
  EXPECT_EQ(console.rowText(1), screenRow("? 3"));
}

TEST_F(Console, BackspaceAcrossTheRowBoundaryErasesColumn80) {
  // The prompt and "? " take 2 columns, so 78 characters reach column 80 and
  // the 79th wraps to the next row.
  keys.type(std::string(79, 'w') + "\b\b\n");
  // The first Backspace clears column 1 of row 2, the second steps back to column 80 of row 1,
  // leaving 77 of the 79 characters.
  EXPECT_EQ(console.readLine(""), std::string(77, 'w'));
  EXPECT_EQ(console.rowText(1), screenRow("? " + std::string(77, 'w')));
  EXPECT_EQ(console.rowText(2), screenRow(""));
}

TEST_F(Console, LineHoldsAtMost255Characters) {
  // The 45 characters beyond the limit are dropped, yet the Enter after them still ends the line.
  keys.type(std::string(300, '9') + "\n");
  EXPECT_EQ(console.readLine(""), std::string(255, '9'));
}

TEST_F(Console, ControlAndTwoCharacterKeysAreIgnoredByLineInput) {
  // The length is given because the two-character key begins with a NUL, which would otherwise end
  // the string at once.
  keys.type("a\x01\x1b").press(std::string("\0H", 2)).type("b\n");
  EXPECT_EQ(console.readLine(""), "ab");
  EXPECT_EQ(console.rowText(1), screenRow("? ab"));
}

TEST_F(Console, CommaAnswerIsRefusedWithRedoFromStart) {
  keys.answer("1,5").answer("6");
  console.moveTo(10, 1);
  // The refused line is not returned: the message follows after a blank row, the prompt is shown
  // again, and the second answer is the result.
  EXPECT_EQ(console.readLine("Q"), "6");
  EXPECT_EQ(console.rowText(10), screenRow("Q? 1,5"));
  EXPECT_EQ(console.rowText(11), screenRow(""));
  EXPECT_EQ(console.rowText(12), screenRow("Redo from start"));
  EXPECT_EQ(console.rowText(13), screenRow("Q? 6"));
}

struct ParseCase {
  const char* line;
  bool isAccepted;
  // Compared only when the line is accepted; in a refused case it is just a filler.
  const char* value;
};

// Quotes keep commas and blanks as part of the value, and a missing closing quote is allowed.
// After a closing quote only blanks may follow. Without quotes, blanks are stripped at both ends
// but kept inside, and a comma refuses the line.
TEST(ParseInputLine, QuotesCommasAndBlanks) {
  const ParseCase cases[] = {
      {"\"A,B\"", true, "A,B"},
      {"  X  ", true, "X"},
      {"1,5", false, ""},
      {"", true, ""},
      {"\t \"  keep  \"  ", true, "  keep  "},
      {"\"open to the end", true, "open to the end"},
      {"\"A\"B", false, ""},
      {"\"A\",", false, ""},
      {"a b ", true, "a b"},
      {",", false, ""},
  };
  for (const ParseCase& c : cases) {
    const ParsedLine parsed = parseInputLine(c.line);
    EXPECT_EQ(parsed.isAccepted, c.isAccepted) << c.line;
    if (c.isAccepted) {
      EXPECT_EQ(parsed.value, c.value) << c.line;
    }
  }
}

TEST_F(Console, WaitAnyKeyDropsOneKey) {
  keys.type("xy");
  console.waitAnyKey();
  EXPECT_EQ(console.pollKey(), "y");
  // With no key left, pollKey gives an empty string.
  EXPECT_EQ(console.pollKey(), "");
}

TEST_F(Console, InvalidUtf8AndUnshowableCharactersBecomeQuestionMarks) {
  // The literal is split because a hex escape takes in every hex digit after it: "\xffb" would be
  // read as one escape. The two bytes of the e-acute give a single question mark.
  console.write(
      "a\xff"
      "b\xc3\xa9"
      "c");  // a stray byte and an e-acute
  EXPECT_EQ(console.rowText(1), screenRow("a?b?c"));
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

TEST(FirstCapital, OnlyTheFirstCharacterCountsFoldedToACapital) {
  EXPECT_EQ(firstCapital("yes"), "Y");
  EXPECT_EQ(firstCapital("Quit"), "Q");
  EXPECT_EQ(firstCapital("5"), "5");
  EXPECT_EQ(firstCapital(""), "");
}

TEST_F(Console, ClearRowsEndsEveryRowItBlanksAndNoOther) {
  for (std::int16_t row = 1; row <= 24; ++row) {
    console.moveTo(row, 1);
    // Stopping at 79 characters leaves column 80 free, so no break is pending on row 24 when the
    // loop ends.
    console.write(std::string(80, 'x').substr(0, 79));
  }
  // Both bounds are included. Since each cleared row is also ended, a range reaching row 24 would
  // scroll the text area.
  clearRows(console, 20, 23);
  EXPECT_EQ(console.rowText(19), screenRow(std::string(79, 'x')));
  for (int row = 20; row <= 23; ++row) EXPECT_EQ(console.rowText(row), screenRow("")) << row;
  EXPECT_EQ(console.rowText(24), screenRow(std::string(79, 'x')));
  // Row 23 was ended: the cursor waits at the start of row 24, nothing scrolled.
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
  EXPECT_EQ(console.rowText(1), screenRow(std::string(79, 'x')));
}

TEST(BlankLine, ClearsRow24WithoutReachingColumn80) {
  // One blank more and the next character on row 24 would scroll the screen.
  testing_support::ScriptedKeys keys;
  quellor::Console console(keys);
  console.moveTo(24, 1);
  console.write(std::string(80, 'x'));
  console.moveTo(24, 1);
  console.write(BlankLine);
  // The "x" left in column 80 shows that BlankLine is 79 blanks long.
  EXPECT_EQ(console.rowText(24), std::string(79, ' ') + "x");
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 80}));
  EXPECT_FALSE(console.isBreakPending());
}

}  // namespace
}  // namespace quellor
