// Frame rendering for the terminal host: the diff of two grids as VT cursor
// addressing plus UTF-8.
#include "console/frame_diff.h"

#include <algorithm>

namespace quellor {

namespace {

// The terminal shows the cursor on column 80 while a line break is pending.
std::string visibleCursorSequence(const ScreenGrid& grid) {
  const CursorPosition at = grid.cursor();
  return cursorPositionSequence(at.row, std::min(at.column, ScreenColumns));
}

bool hasSameVisibleCursor(const ScreenGrid& a, const ScreenGrid& b) {
  return a.cursor().row == b.cursor().row &&
         std::min(a.cursor().column, ScreenColumns) == std::min(b.cursor().column, ScreenColumns);
}

}  // namespace

std::string cursorPositionSequence(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';  // CUP
}

std::string renderFrameDiff(const ScreenGrid& shown, const ScreenGrid& current) {
  std::string out;
  for (int row = 1; row <= ScreenRows; ++row) {
    int column = 1;
    while (column <= ScreenColumns) {
      if (shown.cell(row, column) == current.cell(row, column)) {
        ++column;
        continue;
      }
      out += cursorPositionSequence(row, column);
      // The run goes on over unchanged cells while resending them costs fewer
      // bytes than the cursor position needed to skip them.
      int runEnd = column;
      while (runEnd <= ScreenColumns) {
        if (shown.cell(row, runEnd) != current.cell(row, runEnd)) {
          ++runEnd;
          continue;
        }
        int nextChange = runEnd;
        std::string gap;
        while (nextChange <= ScreenColumns &&
               shown.cell(row, nextChange) == current.cell(row, nextChange)) {
          appendUtf8(gap, current.cell(row, nextChange));
          ++nextChange;
        }
        if (nextChange > ScreenColumns ||
            gap.size() >= cursorPositionSequence(row, nextChange).size()) {
          break;
        }
        runEnd = nextChange;
      }
      for (; column < runEnd; ++column) appendUtf8(out, current.cell(row, column));
    }
  }
  if (out.empty() && hasSameVisibleCursor(shown, current)) return out;
  out += visibleCursorSequence(current);
  return out;
}

std::string renderWholeFrame(const ScreenGrid& current) {
  std::string out =
      "\x1b[0m"   // SGR 0: plain characters, whatever the shell left set
      "\x1b[2J";  // ED 2: erase the whole display, beyond 80x25 too
  for (int row = 1; row <= ScreenRows; ++row) {
    out += cursorPositionSequence(row, 1);
    out += current.rowText(row);
  }
  out += visibleCursorSequence(current);
  return out;
}

}  // namespace quellor
