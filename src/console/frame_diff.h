// What the host sends to bring the terminal from the screen it last showed to
// the current one: cursor addressing and UTF-8, built as one string so that a
// refresh is one write. Pure: no terminal, no I/O.
#pragma once

#include <string>

#include "console/code_page.h"
#include "console/screen_grid.h"

namespace quellor {

// For each run of cells that differ from `shown`, the cheapest cursor move
// from where the terminal's cursor stands (the visible cursor of `shown`, then
// the end of the last run) and the UTF-8 of the run; then the visible cursor.
// An echoed key at the cursor is thus the key alone. Empty when neither a cell
// nor the visible cursor changed. Assumes automatic wrap is off, so writing
// column 80 leaves the terminal's cursor there, and rows 1 to 24 only: row 25
// is never written, so a window of 24 rows shows the whole screen. The cells
// go out in `characterSet`, one character each either way.
std::string renderFrameDiff(const ScreenGrid& shown, const ScreenGrid& current,
                            CharacterSet characterSet = CharacterSet::Utf8);

// Clears the terminal and draws the cells that are not blank, then the
// visible cursor: the first refresh, and the one after a resize or a resume,
// when what the terminal shows is not known.
std::string renderWholeFrame(const ScreenGrid& current,
                             CharacterSet characterSet = CharacterSet::Utf8);

// The cursor-position sequence (CUP) for a 1-based row and column, in its
// short forms for column 1.
std::string cursorPositionSequence(int row, int column);

}  // namespace quellor
