// The 80 by 25 character screen as plain memory: cells, cursor and the rules by
// which printed characters move the cursor. Pure: no terminal, no clock, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quellor {

inline constexpr int ScreenRows = 25;    // row 25 is never written
inline constexpr int TextAreaRows = 24;  // rows 1 to 24 scroll
inline constexpr int ScreenColumns = 80;
inline constexpr int PendingBreakColumn = 81;

struct CursorPosition {
  int row = 1;     // 1 to 24
  int column = 1;  // 1 to 81; 81 means a line break is pending
  bool operator==(const CursorPosition&) const = default;
};

class ScreenGrid {
 public:
  ScreenGrid();

  // Blanks rows 1 to 24 and homes the cursor.
  void clear();
  void moveTo(int row, int column);
  // A printable character at the cursor; a pending break is taken first.
  void putChar(char32_t character);
  // Column 1 of the next row, scrolling rows 1 to 24 when on row 24. A
  // pending break is absorbed: after exactly 80 characters it moves one row.
  void newLine();

  char32_t cell(int row, int column) const;
  // The 80 cells of a row, column 1 first.
  std::u32string_view rowCells(int row) const;
  // The row as UTF-8, always 80 characters wide.
  std::string rowText(int row) const;
  CursorPosition cursor() const { return cursor_; }
  bool isBreakPending() const { return cursor_.column == PendingBreakColumn; }

  bool operator==(const ScreenGrid&) const = default;

 private:
  static std::size_t indexOf(int row, int column);
  void scrollTextArea();

  std::array<char32_t, ScreenRows * ScreenColumns> cells_;
  CursorPosition cursor_;
};

// The most bytes the UTF-8 form of one code point takes.
inline constexpr int MaxUtf8Bytes = 4;

// Writes the UTF-8 form of one code point at `out`; returns the end.
char* writeUtf8(char* out, char32_t codePoint);
// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace quellor
