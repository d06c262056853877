// The screen as plain text, for the transcript of a run whose output is not a
// terminal: no escape sequences, only the characters of rows 1 to 24. Pure:
// no I/O.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/code_page.h"
#include "console/screen_grid.h"

namespace quellor {

// Rows 1 to 24, each without its trailing blanks and ended by a line feed
// (blank rows stay, as empty lines, so every page has 24 lines), the cells in
// `characterSet`. Row 25 is never written and is left out.
std::string renderTextPage(const ScreenGrid& grid, CharacterSet characterSet);

// Between two pages of a transcript: a form feed, which starts the next page.
inline constexpr char PageSeparator = '\f';

// The pages of a transcript, one offered at every answer. A page the same as
// the one written last is left out. A run writes dozens of pages that differ
// in a few rows, so a row whose cells are those it had on the page offered
// before is not formatted again.
class TranscriptPages {
 public:
  explicit TranscriptPages(CharacterSet characterSet = CharacterSet::Utf8)
      : characterSet_(characterSet) {}

  // What the grid adds to the transcript: its page (renderTextPage), after a
  // PageSeparator unless it is the first; "" when it is the page written last.
  std::string nextPage(const ScreenGrid& grid);

 private:
  CharacterSet characterSet_;
  bool hasPage_ = false;
  ScreenGrid lastOffered_;  // the cells of rowTexts_
  std::array<std::string, TextAreaRows> rowTexts_;
  std::string lastPage_;
};

}  // namespace quellor
