// Frame diff: the exact bytes a refresh sends for a few frames.
#include "console/frame_diff.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace quellor {
namespace {

void print(ScreenGrid& grid, std::u32string_view text) {
  for (const char32_t c : text) grid.putChar(c);
}

std::string blankRow() { return std::string(80, ' '); }

TEST(FrameDiff, FirstFrameClearsAndDrawsEveryRow) {
  ScreenGrid grid;
  print(grid, U"Hi \u2502");  // a box-drawing line: three bytes of UTF-8
  std::string expected =
      "\x1b[0m"             // SGR 0, plain characters
      "\x1b[2J";            // ED 2, erase the display
  expected += "\x1b[1;1H";  // CUP row 1, column 1
  expected += "Hi \xe2\x94\x82" + std::string(76, ' ');
  for (int row = 2; row <= 25; ++row) {
    expected += "\x1b[" + std::to_string(row) + ";1H";  // CUP row n, column 1
    expected += blankRow();
  }
  expected += "\x1b[1;5H";  // CUP to the cursor, after the four characters
  EXPECT_EQ(renderWholeFrame(grid), expected);
}

TEST(FrameDiff, OneChangedCellSendsThatCellAndTheCursor) {
  ScreenGrid shown;
  ScreenGrid current = shown;
  current.moveTo(12, 40);
  current.putChar(U'\u2588');  // a chart marker
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\x1b[12;40H"    // CUP to the changed cell
            "\xe2\x96\x88"   // the marker in UTF-8
            "\x1b[12;41H");  // CUP to the cursor after it
}

TEST(FrameDiff, EachRunOfChangedCellsGetsOneCursorPosition) {
  ScreenGrid shown;
  ScreenGrid current = shown;
  current.moveTo(3, 1);
  print(current, U"ab");
  current.moveTo(3, 10);
  print(current, U"c");
  current.moveTo(4, 79);
  print(current, U"de");  // fills column 80: the break is now pending
  current.moveTo(5, 1);
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\x1b[3;1H"
            "ab"  // CUP row 3, column 1
            "\x1b[3;10H"
            "c"  // CUP row 3, column 10
            "\x1b[4;79H"
            "de"           // CUP row 4, column 79
            "\x1b[5;1H");  // CUP to the cursor
}

TEST(FrameDiff, ShortGapOfUnchangedCellsIsResentRatherThanSkipped) {
  ScreenGrid shown;
  shown.moveTo(20, 1);
  print(shown, U"Load a previously");
  ScreenGrid current;
  current.moveTo(20, 1);
  print(current, U"Lxad a pxxviously");
  // "ad a p" (6 bytes) is cheaper than CUP row 20, column 11 (8 bytes); the
  // "viously" after the last change is not resent.
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\x1b[20;2H"     // CUP row 20, column 2
            "xad a pxx"      // the changes and the short gap between them
            "\x1b[20;18H");  // CUP to the cursor
}

TEST(FrameDiff, NoChangeSendsNothingAtAll) {
  ScreenGrid shown;
  print(shown, U"Load a previously saved data file (Y/N) [N]? ");
  EXPECT_EQ(renderFrameDiff(shown, shown), "");
  // A cell rewritten with the same character is no change either.
  ScreenGrid current = shown;
  current.moveTo(1, 1);
  current.putChar(U'L');
  current.moveTo(shown.cursor().row, shown.cursor().column);
  EXPECT_EQ(renderFrameDiff(shown, current), "");
}

TEST(FrameDiff, CursorMoveAloneSendsOnlyTheCursor) {
  ScreenGrid shown;
  ScreenGrid current = shown;
  current.moveTo(24, 77);
  EXPECT_EQ(renderFrameDiff(shown, current), "\x1b[24;77H");  // CUP to the new cursor
}

TEST(FrameDiff, PendingBreakShowsTheCursorOnColumn80) {
  ScreenGrid shown;
  ScreenGrid current = shown;
  current.moveTo(7, 80);
  current.putChar(U'x');
  ASSERT_TRUE(current.isBreakPending());
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\x1b[7;80H"
            "x"             // CUP to column 80 and the character
            "\x1b[7;80H");  // CUP: the cursor stays on column 80, not 81
  // Column 80 and the pending break look the same: nothing to send.
  ScreenGrid before = current;
  before.moveTo(7, 80);
  EXPECT_EQ(renderFrameDiff(before, current), "");
  // The whole frame also puts the cursor on column 80.
  const std::string whole = renderWholeFrame(current);
  EXPECT_EQ(whole.substr(whole.size() - 7), "\x1b[7;80H");  // CUP row 7, column 80
}

// The figures for the note on refresh cost: bytes sent for a full-screen
// redraw and for a one-row change, on a screen of box drawings and text.
TEST(FrameDiff, RefreshCostFollowsTheCellsThatChanged) {
  ScreenGrid screen;
  for (int row = 1; row <= 24; ++row) {
    screen.moveTo(row, 1);
    for (int column = 1; column <= 80; ++column) {
      screen.putChar(column % 4 == 0 ? U'\u2500' : U'x');  // one cell in four: 3 bytes
    }
  }
  screen.moveTo(24, 77);
  const std::string whole = renderWholeFrame(screen);

  ScreenGrid nextRow = screen;
  nextRow.moveTo(24, 1);
  for (int column = 1; column <= 80; ++column) nextRow.putChar(column % 4 == 0 ? U'y' : U'z');
  nextRow.moveTo(24, 77);
  const std::string oneRow = renderFrameDiff(screen, nextRow);

  // 24 rows of 60 one-byte and 20 three-byte cells, row 25 blank, the CUP of
  // each row, the clear and the cursor.
  const std::size_t rowBytes = 60 + 20 * 3;
  EXPECT_EQ(whole.size(), 4 + 4 + 9 * 6 + 16 * 7 + 24 * rowBytes + 80 + 8);
  // One CUP, the 80 cells in ASCII, one CUP back to the cursor.
  EXPECT_EQ(oneRow, "\x1b[24;1H" + nextRow.rowText(24) + "\x1b[24;77H");  // CUP, row, CUP
  std::cout << "[ figures  ] whole-screen redraw: " << whole.size()
            << " bytes (2000 cells); one-row change: " << oneRow.size() << " bytes (80 cells)\n";
}

}  // namespace
}  // namespace quellor
