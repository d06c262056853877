// Cell storage and cursor movement of the character screen.
#include "console/screen_grid.h"

#include <algorithm>
#include <cassert>

namespace quellor {

// Holds the screen as one row-major array of code points, with a cursor that may rest one column
// past the right edge. putChar takes that pending break before storing, and newLine moves down one
// row or, on row 24, scrolls the text area. Clearing and scrolling stop short of row 25, which
// keeps the blanks set here.
ScreenGrid::ScreenGrid() { cells_.fill(U' '); }

std::size_t ScreenGrid::indexOf(int row, int column) {
  assert(row >= 1 && row <= ScreenRows);
  assert(column >= 1 && column <= ScreenColumns);
  // Row 2, column 1 gives 80; row 25, column 80 gives 1999, the last cell.
  return static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1));
}

void ScreenGrid::clear() {
  std::fill(cells_.begin(), cells_.begin() + TextAreaRows * ScreenColumns, U' ');
  cursor_ = CursorPosition{};
}

void ScreenGrid::moveTo(int row, int column) {
  assert(row >= 1 && row <= TextAreaRows);
  assert(column >= 1 && column <= ScreenColumns);
  cursor_ = CursorPosition{row, column};
}

void ScreenGrid::scrollTextArea() {
  // The ranges overlap, but a forward copy to a lower address reads each cell before overwriting
  // it.
  std::copy(cells_.begin() + ScreenColumns, cells_.begin() + TextAreaRows * ScreenColumns,
            cells_.begin());
  std::fill(cells_.begin() + (TextAreaRows - 1) * ScreenColumns,
            cells_.begin() + TextAreaRows * ScreenColumns, U' ');
}

void ScreenGrid::newLine() {
  if (cursor_.row == TextAreaRows) {
    scrollTextArea();
  } else {
    ++cursor_.row;
  }
  cursor_.column = 1;
}

void ScreenGrid::putChar(char32_t character) {
  // The break waits for the next character, so filling row 24 to column 80 does not scroll by
  // itself.
  if (isBreakPending()) newLine();
  cells_[indexOf(cursor_.row, cursor_.column)] = character;
  ++cursor_.column;
}

char32_t ScreenGrid::cell(int row, int column) const { return cells_[indexOf(row, column)]; }

std::u32string_view ScreenGrid::rowCells(int row) const {
  return {cells_.data() + indexOf(row, 1), ScreenColumns};
}

std::string ScreenGrid::rowText(int row) const {
  std::string text;
  text.reserve(ScreenColumns);
  for (int column = 1; column <= ScreenColumns; ++column) appendUtf8(text, cell(row, column));
  return text;
}

// Writes no terminator, so the caller needs the returned end and room for MaxUtf8Bytes. U+00E9
// becomes C3 A9.
char* writeUtf8(char* out, char32_t codePoint) {
  if (codePoint < 0x80) {
    *out++ = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  char bytes[MaxUtf8Bytes];
  out.append(bytes, writeUtf8(bytes, codePoint));
}

}  // namespace quellor
