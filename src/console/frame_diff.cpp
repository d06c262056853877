// Frame rendering for the terminal host: the diff of two grids as VT cursor
// movement plus UTF-8, each cursor move the cheapest of the few that reach
// the same cell.
#include "console/frame_diff.h"

#include <algorithm>
#include <vector>

namespace quellor {

namespace {

// Where the terminal's cursor stands; row 0 when it is not known (after a
// clear, which does not move it, from wherever the shell left it).
struct TerminalCursor {
  int row = 0;
  int column = 0;
  bool operator==(const TerminalCursor&) const = default;
};

// The terminal shows the cursor on column 80 while a line break is pending.
TerminalCursor visibleCursor(const ScreenGrid& grid) {
  const CursorPosition at = grid.cursor();
  return {at.row, std::min(at.column, ScreenColumns)};
}

std::string cellsOf(const ScreenGrid& grid, int row, int firstColumn, int lastColumn,
                    CharacterSet characterSet) {
  std::string out;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    appendCell(out, grid.cell(row, column), characterSet);
  }
  return out;
}

std::string escapeWithCount(int count, char final) {
  // The count 1 is the default and is left out.
  return count == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(count) + final;
}

// The bytes that take the terminal's cursor from `from` to `to`, the shortest
// of: the absolute position (CUP); a row move (CR LF for the next rows, VPA)
// followed by a column move (CR, BS, CUF, CUB, CHA, or resending the cells
// passed over). Resending is safe because every cell before `to` already shows
// what `current` holds: runs are drawn in reading order. Bare LF is never used
// to keep a column: a terminal in newline mode would also return the carriage.
std::string cursorMove(const ScreenGrid& current, TerminalCursor from, TerminalCursor to,
                       CharacterSet characterSet) {
  std::string best = cursorPositionSequence(to.row, to.column);
  if (from.row == 0) return best;  // not known: only the absolute position will do
  const auto consider = [&](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };

  struct RowMove {
    std::string bytes;
    int column;  // where the cursor stands on the target row after it
  };
  std::vector<RowMove> rowMoves;
  if (to.row == from.row) rowMoves.push_back({"", from.column});
  if (to.row > from.row && to.row - from.row <= 3) {
    rowMoves.push_back({"\r" + std::string(static_cast<std::size_t>(to.row - from.row), '\n'), 1});
  }
  if (to.row != from.row) {
    rowMoves.push_back({"\x1b[" + std::to_string(to.row) + 'd', from.column});        // VPA
    rowMoves.push_back({to.row > from.row ? escapeWithCount(to.row - from.row, 'B')   // CUD
                                          : escapeWithCount(from.row - to.row, 'A'),  // CUU
                        from.column});
  }
  for (const RowMove& rowMove : rowMoves) {
    const int column = rowMove.column;
    if (column == to.column) {
      consider(rowMove.bytes);
      continue;
    }
    consider(rowMove.bytes + "\x1b[" + std::to_string(to.column) + 'G');  // CHA
    if (to.column == 1) consider(rowMove.bytes + '\r');                   // CR
    if (to.column > 1 && to.column - 1 <= 6) {
      consider(rowMove.bytes + '\r' + cellsOf(current, to.row, 1, to.column - 1, characterSet));
    }
    if (to.column > column) {
      consider(rowMove.bytes + escapeWithCount(to.column - column, 'C'));  // CUF
      if (to.column - column <= 6) {
        consider(rowMove.bytes + cellsOf(current, to.row, column, to.column - 1, characterSet));
      }
    } else {
      consider(rowMove.bytes + escapeWithCount(column - to.column, 'D'));  // CUB
      if (column - to.column <= 3) {
        consider(rowMove.bytes + std::string(static_cast<std::size_t>(column - to.column), '\b'));
      }
    }
  }
  return best;
}

// Every run of cells of `current` that differs from `before`, each after the
// cheapest cursor move from where the last one left the cursor; then the
// visible cursor, when it is not already there.
std::string renderChanges(const ScreenGrid& before, const ScreenGrid& current, TerminalCursor at,
                          CharacterSet characterSet) {
  std::string out;
  for (int row = 1; row <= TextAreaRows; ++row) {
    int column = 1;
    while (column <= ScreenColumns) {
      if (before.cell(row, column) == current.cell(row, column)) {
        ++column;
        continue;
      }
      int runEnd = column;
      while (runEnd <= ScreenColumns && before.cell(row, runEnd) != current.cell(row, runEnd)) {
        ++runEnd;
      }
      if (at != TerminalCursor{row, column}) {
        out += cursorMove(current, at, {row, column}, characterSet);
      }
      out += cellsOf(current, row, column, runEnd - 1, characterSet);
      // Without automatic wrap, column 80 keeps the cursor there.
      at = {row, std::min(runEnd, ScreenColumns)};
      column = runEnd;
    }
  }
  const TerminalCursor target = visibleCursor(current);
  if (at != target) out += cursorMove(current, at, target, characterSet);
  return out;
}

}  // namespace

std::string cursorPositionSequence(int row, int column) {
  if (column == 1) {
    return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + 'H';  // CUP, column 1
  }
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';  // CUP
}

std::string renderFrameDiff(const ScreenGrid& shown, const ScreenGrid& current,
                            CharacterSet characterSet) {
  return renderChanges(shown, current, visibleCursor(shown), characterSet);
}

std::string renderWholeFrame(const ScreenGrid& current, CharacterSet characterSet) {
  // After the erase every cell is blank: only the others are sent.
  return "\x1b[0m"  // SGR 0: plain characters, whatever the shell left set
         "\x1b[2J"  // ED 2: erase the whole display, beyond 80x24 too
         + renderChanges(ScreenGrid(), current, TerminalCursor{}, characterSet);
}

}  // namespace quellor
