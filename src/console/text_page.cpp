// The screen as a page of plain text.
#include "console/text_page.h"

#include <cstring>

namespace quellor {

namespace {

// One line of a page: the row without its trailing blanks, and a line feed.
// Written in place, at most MaxUtf8Bytes a cell, then cut to length.
std::string pageLine(std::u32string_view cells, CharacterSet characterSet) {
  std::size_t kept = cells.size();
  while (kept > 0 && cells[kept - 1] == U' ') --kept;
  std::string line(kept * MaxUtf8Bytes + 1, '\n');
  char* end = line.data();
  for (std::size_t column = 0; column < kept; ++column) {
    end = writeCell(end, cells[column], characterSet);
  }
  *end++ = '\n';
  line.resize(static_cast<std::size_t>(end - line.data()));
  return line;
}

}  // namespace

std::string renderTextPage(const ScreenGrid& grid, CharacterSet characterSet) {
  std::string page;
  for (int row = 1; row <= TextAreaRows; ++row) page += pageLine(grid.rowCells(row), characterSet);
  return page;
}

std::string TranscriptPages::nextPage(const ScreenGrid& grid) {
  std::string page;
  page.reserve(lastPage_.size() + ScreenColumns);
  for (int row = 1; row <= TextAreaRows; ++row) {
    std::string& line = rowTexts_[static_cast<std::size_t>(row - 1)];
    const std::u32string_view cells = grid.rowCells(row);
    // memcmp: the comparison of char32_t strings goes a character at a time.
    if (!hasPage_ || std::memcmp(cells.data(), lastOffered_.rowCells(row).data(),
                                 sizeof(char32_t) * cells.size()) != 0) {
      line = pageLine(cells, characterSet_);
    }
    page += line;
  }
  lastOffered_ = grid;
  // Compared as text, not as cells: in ASCII two drawing characters can have
  // the same stand-in.
  if (hasPage_ && page == lastPage_) return {};
  std::string bytes = hasPage_ ? PageSeparator + page : page;
  lastPage_ = std::move(page);
  hasPage_ = true;
  return bytes;
}

}  // namespace quellor
