// What the host sends to bring the terminal from the screen it last showed to
// the current one: cursor addressing and UTF-8, built as one string so that a
// refresh is one write. Pure: no terminal, no I/O.
#pragma once

#include <string>

#include "console/screen_grid.h"

namespace quellor {

// For each run of cells that differ from `shown`, one cursor-position sequence
// and the UTF-8 of the run; then the visible cursor. A run takes in a gap of
// unchanged cells that is shorter, in bytes, than a cursor-position sequence. Empty when neither a
// cell nor the visible cursor changed. Assumes automatic wrap is off, so writing column 80 leaves
// the terminal's cursor there.
std::string renderFrameDiff(const ScreenGrid& shown, const ScreenGrid& current);

// Clears the terminal and draws all 25 rows, then the visible cursor: the
// first refresh, and the one after a resize or a resume, when what the
// terminal shows is not known.
std::string renderWholeFrame(const ScreenGrid& current);

// The cursor-position sequence for a 1-based row and column.
std::string cursorPositionSequence(int row, int column);

}  // namespace quellor
