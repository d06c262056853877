// The screen as a page of plain text.
#include "console/text_page.h"

namespace quellor {

std::string renderTextPage(const ScreenGrid& grid, CharacterSet characterSet) {
  std::string page;
  for (int row = 1; row <= TextAreaRows; ++row) {
    int lastColumn = ScreenColumns;
    while (lastColumn > 0 && grid.cell(row, lastColumn) == U' ') --lastColumn;
    for (int column = 1; column <= lastColumn; ++column) {
      appendCell(page, grid.cell(row, column), characterSet);
    }
    page += '\n';
  }
  return page;
}

}  // namespace quellor
