// The screen as plain text, for the transcript of a run whose output is not a
// terminal: no escape sequences, only the characters of rows 1 to 24. Pure:
// no I/O.
#pragma once

#include <string>

#include "console/code_page.h"
#include "console/screen_grid.h"

namespace quellor {

// Rows 1 to 24, each without its trailing blanks and ended by a line feed
// (blank rows stay, as empty lines, so every page has 24 lines), the cells in
// `characterSet`. Row 25 is never written and is left out.
std::string renderTextPage(const ScreenGrid& grid, CharacterSet characterSet);

// Between two pages of a transcript: a form feed, which starts the next page.
inline constexpr char PageSeparator = '\f';

}  // namespace quellor
