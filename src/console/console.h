// The screen and keyboard every screen routine uses: printing under the
// item-fit and pending-break rules, scrolling, line input and single keys.
// Acts only on its ScreenGrid; its host (KeysAndFrames) gives it keys and
// shows the grid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/keys_and_frames.h"
#include "console/screen_grid.h"

namespace quellor {

inline constexpr std::size_t MaxInputLineLength = 255;
inline constexpr char EnterKey = 13;
inline constexpr char BackspaceKey = 8;

class Console {
 public:
  explicit Console(KeysAndFrames& keys) : keys_(keys) {}

  void clearScreen();
  void moveTo(std::int16_t row, std::int16_t column);
  // One item: when it does not fit in what is left of the row (and the cursor
  // is not in column 1) it starts on the next row.
  void write(std::string_view text);
  void writeLine(std::string_view text);
  void newLine();
  // Character by character, without the item-fit check (masks, prompts).
  void writeCharacters(std::string_view text);

  // Prompt, "? ", an edited line; returns the parsed value of the line.
  std::string readLine(std::string_view prompt);
  // The next key, never waiting; an Enter tells the host that an
  // answer was taken.
  std::string pollKey();
  // Blocks until a key may be waiting, showing the screen first.
  void waitForInput() { keys_.waitForInput(grid_); }
  void waitAnyKey();
  // For a computation that prints while it runs: ask between steps, and only
  // when a frame is due format the running display and call showFrame. Throws
  // InputClosed when the run must end.
  bool isFrameDue() { return keys_.isFrameDue(); }
  void showFrame() { keys_.showFrame(grid_); }
  // Between the pieces of a long read or write, whose display needs no
  // formatting: the recorded signals are let in and a frame shown when due.
  void showFrameIfDue() {
    if (isFrameDue()) showFrame();
  }

  const ScreenGrid& grid() const { return grid_; }
  std::string rowText(int row) const { return grid_.rowText(row); }
  CursorPosition cursor() const { return grid_.cursor(); }
  bool isBreakPending() const { return grid_.isBreakPending(); }

 private:
  void putCells(std::u32string_view cells);
  std::string readRawLine();
  void eraseLastEcho();

  KeysAndFrames& keys_;
  ScreenGrid grid_;
};

// How a typed line reads as one answer: quoted text kept exactly, otherwise the
// text up to a comma with trailing blanks cut. Refused (no value) when anything
// but blanks follows a quoted value or when a comma follows an unquoted one.
struct ParsedLine {
  bool isAccepted = true;
  std::string value;
};
ParsedLine parseInputLine(std::string_view line);

// How a letter answer counts: its first character folded to a capital ("" for
// an empty answer).
std::string firstCapital(std::string_view answer);

// Printed from column 1 to clear a screen row; leaves column 80 untouched.
inline const std::string BlankLine(79, ' ');

// Row blanking. A line ended on row 24 scrolls the whole screen up, so
// clearRows, which ends each row, is for rows 1 to 23 only; blankRow and
// blankRows never end a line and serve every row, row 24 included.

// Blanks rows first to last from column 1, ending each row, so the cursor is
// left at the start of row last + 1.
void clearRows(Console& console, std::int16_t first, std::int16_t last);

// How far a blanked row reaches: the BlankLine's 79 columns, or all 80 for
// rows that an answer running on over several rows may have filled to the end.
enum class BlankReach { Column79, WholeRow };

// Blanks one row from column 1; the cursor is left just after the blanks.
void blankRow(Console& console, std::int16_t row, BlankReach reach = BlankReach::Column79);
// blankRow for rows first to last; the cursor is left at the end of row last.
void blankRows(Console& console, std::int16_t first, std::int16_t last,
               BlankReach reach = BlankReach::Column79);

}  // namespace quellor
