// Frame diff: the exact bytes a refresh sends for a few frames.
#include "console/frame_diff.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

#include "support/vt_screen.h"

namespace quellor {
namespace {

void print(ScreenGrid& grid, std::u32string_view text) {
  for (const char32_t c : text) grid.putChar(c);
}

// Regression: the first frame sent all 2,000 cells, blanks included.
TEST(FrameDiff, FirstFrameClearsAndDrawsOnlyTheCellsThatAreNotBlank) {
  ScreenGrid grid;
  print(grid, U"Hi \u2502");  // a box-drawing line: three bytes of UTF-8
  grid.moveTo(3, 10);
  print(grid, U"x");
  grid.moveTo(24, 1);
  EXPECT_EQ(renderWholeFrame(grid),
            "\x1b[0m"          // SGR 0, plain characters
            "\x1b[2J"          // ED 2, erase the display (the cursor stays put)
            "\x1b[H"           // CUP row 1, column 1
            "Hi \xe2\x94\x82"  // the blank between the words is resent, not skipped
            "\x1b[3;10H"       // CUP row 3, column 10
            "x"
            "\x1b[24H");  // CUP to the cursor, row 24, column 1
  // A blank screen: the clear and the cursor only.
  EXPECT_EQ(renderWholeFrame(ScreenGrid()), "\x1b[0m\x1b[2J\x1b[H");  // SGR 0, ED 2, CUP 1;1
}

// Where the character set is not UTF-8 each cell is one ASCII byte, its
// stand-in, and a resend of the cells passed over costs a byte a cell.
TEST(FrameDiff, AsciiFramesSendOneByteACellAndResendStandIns) {
  ScreenGrid grid;
  print(grid, U"\u250c\u2500\u2510 \u2588\u2584 \u00b5V\u221aHz \u0398/2\u03b1l \u03c0 \u03c4");
  EXPECT_EQ(renderWholeFrame(grid, CharacterSet::Ascii),
            "\x1b[0m"  // SGR 0
            "\x1b[2J"  // ED 2
            "\x1b[H"   // CUP row 1, column 1
            "+-+ #: uVVHz T/2al p t");
  // One cell changed three columns on from the cursor: the three passed over
  // are resent (three bytes in ASCII; nine in UTF-8, where CHA is cheaper).
  ScreenGrid shown;
  print(shown, U"\u2502\u2502\u2502x");
  shown.moveTo(1, 1);
  ScreenGrid current = shown;
  current.moveTo(1, 4);
  current.putChar(U'y');
  current.moveTo(1, 1);
  EXPECT_EQ(renderFrameDiff(shown, current, CharacterSet::Ascii),
            "|||"  // the three cells passed over, resent
            "y"
            "\r");  // CR, back to column 1
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\x1b[4G"  // CHA column 4
            "y"
            "\r");  // CR
}

// Regression: each echoed key cost a cursor move, the key and another move.
TEST(FrameDiff, EchoedKeyAtTheCursorIsTheKeyAlone) {
  ScreenGrid shown;
  shown.moveTo(20, 1);
  print(shown, U"Load a previously saved data file (Y/N) [N]? ");
  ScreenGrid current = shown;
  print(current, U"N");
  EXPECT_EQ(renderFrameDiff(shown, current), "N");
  // Backspace over it: back one column, a blank, back again.
  ScreenGrid erased = current;
  erased.moveTo(20, 46);
  erased.putChar(U' ');
  erased.moveTo(20, 46);
  EXPECT_EQ(renderFrameDiff(current, erased), "\b \b");  // BS, blank, BS
  // Enter: the cursor to the start of the next row.
  ScreenGrid entered = current;
  entered.newLine();
  EXPECT_EQ(renderFrameDiff(current, entered), "\r\n");  // CR LF
}

TEST(FrameDiff, OneChangedCellSendsOneMoveAndThatCell) {
  ScreenGrid shown;
  ScreenGrid current = shown;
  current.moveTo(12, 40);
  current.putChar(U'\u2588');  // a chart marker
  // The cursor is left after the marker, where the grid's cursor is.
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\x1b[12;40H"     // CUP to the changed cell
            "\xe2\x96\x88");  // the marker in UTF-8
}

TEST(FrameDiff, EachRunOfChangedCellsGetsOneCursorMove) {
  ScreenGrid shown;
  ScreenGrid current = shown;
  current.moveTo(3, 1);
  print(current, U"ab");
  current.moveTo(3, 10);
  print(current, U"c");
  current.moveTo(4, 79);
  print(current, U"de");  // fills column 80: the break is now pending
  current.moveTo(5, 1);
  // From the cursor at row 1, column 1 of the blank screen.
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\r\n\n"  // CR LF LF: row 3, column 1
            "ab"
            "\x1b[7C"  // CUF 7: column 10
            "c"
            "\x1b[4;79H"  // CUP row 4, column 79
            "de"
            "\r\n");  // CR LF to the cursor: column 80 kept the cursor on row 4
}

TEST(FrameDiff, ShortGapOfUnchangedCellsIsResentRatherThanSkipped) {
  ScreenGrid shown;
  shown.moveTo(20, 1);
  print(shown, U"Load a previously");
  ScreenGrid current;
  current.moveTo(20, 1);
  print(current, U"Lxad a pxxviously");
  // From the cursor after "previously": back to column 1 and "L" resent is
  // shorter than any move to column 2; the gap "ad a p" (6 bytes) is skipped
  // by a 4-byte move, and so is "viously" on the way to the cursor.
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\rL"  // CR, "L" resent
            "x"
            "\x1b[9G"  // CHA column 9
            "xx"
            "\x1b[7C");  // CUF 7 to the cursor
  // A gap shorter than any move is resent.
  ScreenGrid close = shown;
  close.moveTo(20, 2);
  print(close, U"x");
  close.moveTo(20, 4);
  print(close, U"x");
  close.moveTo(shown.cursor().row, shown.cursor().column);
  EXPECT_EQ(renderFrameDiff(shown, close),
            "\rL"         // CR, "L" resent
            "xax"         // the unchanged "a" between the changes
            "\x1b[18G");  // CHA column 18, the cursor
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
  // Along the row: a column move only.
  ScreenGrid along = current;
  along.moveTo(24, 1);
  EXPECT_EQ(renderFrameDiff(current, along), "\r");  // CR
}

TEST(FrameDiff, PendingBreakShowsTheCursorOnColumn80) {
  ScreenGrid shown;
  ScreenGrid current = shown;
  current.moveTo(7, 80);
  current.putChar(U'x');
  ASSERT_TRUE(current.isBreakPending());
  // Column 80 keeps the terminal's cursor there: nothing after the character.
  EXPECT_EQ(renderFrameDiff(shown, current),
            "\x1b[7;80H"  // CUP to column 80
            "x");
  // Column 80 and the pending break look the same: nothing to send.
  ScreenGrid before = current;
  before.moveTo(7, 80);
  EXPECT_EQ(renderFrameDiff(before, current), "");
  // The whole frame also puts the cursor on column 80.
  const std::string whole = renderWholeFrame(current);
  EXPECT_EQ(whole.substr(whole.size() - 8), "\x1b[7;80Hx");  // CUP row 7, column 80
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

  // 24 rows of 60 one-byte and 20 three-byte cells, the clear, CUP 1;1, a
  // CR LF from each row to the next (column 80 keeps the cursor on its row)
  // and three BS back to the cursor.
  const std::size_t rowBytes = 60 + 20 * 3;
  EXPECT_EQ(whole.size(), 4 + 4 + 3 + 23 * 2 + 24 * rowBytes + 3);
  // CR to column 1, the 80 cells in ASCII, three BS back to the cursor.
  EXPECT_EQ(oneRow, "\r" + nextRow.rowText(24) + "\b\b\b");  // CR, row, BS BS BS
  std::cout << "[ figures  ] whole-screen redraw: " << whole.size()
            << " bytes (2000 cells); one-row change: " << oneRow.size() << " bytes (80 cells)\n";
}

// Every frame, replayed on a terminal of the test's own, leaves exactly the
// grid and its visible cursor: over random screens of text, box drawings,
// moves, erasures and scrolling, in a window of 24 rows and in one of 25.
TEST(FrameDiff, ReplayedFramesShowExactlyTheGrid) {
  const std::u32string characters = U"abc XYZ 019.-\u2502\u2500\u2588\u00b5\u03c0";
  std::mt19937 random(12);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (const int windowRows : {24, 25}) {
    SCOPED_TRACE(windowRows);
    testing_support::VtScreen terminal(80, windowRows);
    ScreenGrid shown;
    shown.moveTo(5, 5);
    ASSERT_TRUE(terminal.apply(renderWholeFrame(shown))) << terminal.error();
    for (int frame = 0; frame < 400; ++frame) {
      ScreenGrid current = shown;
      for (int edit = pick(0, 6); edit > 0; --edit) {
        switch (pick(0, 4)) {
          case 0:
            current.moveTo(pick(1, 24), pick(1, 80));
            break;
          case 1:
            for (int i = pick(1, 30); i > 0; --i) {
              current.putChar(characters[static_cast<std::size_t>(
                  pick(0, static_cast<int>(characters.size()) - 1))]);
            }
            break;
          case 2:
            current.newLine();  // scrolls on row 24
            break;
          case 3:
            current.putChar(U' ');
            break;
          default:
            if (pick(0, 20) == 0) current.clear();
            break;
        }
      }
      const std::string bytes =
          frame % 97 == 0 ? renderWholeFrame(current) : renderFrameDiff(shown, current);
      ASSERT_TRUE(terminal.apply(bytes)) << terminal.error();
      for (int row = 1; row <= 24; ++row) {
        std::string expected = current.rowText(row);
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        ASSERT_EQ(terminal.rowText(row), expected) << "frame " << frame << ", row " << row;
      }
      if (windowRows == 25) {
        ASSERT_EQ(terminal.rowText(25), "");
      }
      ASSERT_EQ(terminal.cursorRow(), current.cursor().row) << "frame " << frame;
      ASSERT_EQ(terminal.cursorColumn(), std::min(current.cursor().column, 80))
          << "frame " << frame;
      shown = current;
    }
  }
}

}  // namespace
}  // namespace quellor
