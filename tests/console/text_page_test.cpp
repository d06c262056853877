// A page of a transcript: the screen's 24 rows as lines of plain text.
#include "console/text_page.h"

#include <gtest/gtest.h>

#include <string>

namespace quellor {
namespace {

void print(ScreenGrid& grid, std::u32string_view text) {
  for (const char32_t c : text) grid.putChar(c);
}

TEST(TextPage, TwentyFourLinesWithoutTrailingBlanksInEitherCharacterSet) {
  ScreenGrid grid;
  print(grid, U"  \u250c\u2500\u2510  ");  // blanks after the drawing are cut
  grid.moveTo(3, 78);
  print(grid, U"\u00b5V\u221a");  // the last three columns: nothing to cut, no break
  grid.moveTo(24, 1);
  print(grid, U"? ");                  // the prompt's blank goes too
  const std::string middle(20, '\n');  // rows 4 to 23, blank
  EXPECT_EQ(renderTextPage(grid, CharacterSet::Utf8),
            "  \u250c\u2500\u2510\n\n" + std::string(77, ' ') + "\u00b5V\u221a\n" + middle + "?\n");
  EXPECT_EQ(renderTextPage(grid, CharacterSet::Ascii),
            "  +-+\n\n" + std::string(77, ' ') + "uVV\n" + middle + "?\n");
  // A blank screen is still a page of 24 empty lines.
  EXPECT_EQ(renderTextPage(ScreenGrid(), CharacterSet::Utf8), std::string(24, '\n'));
}

}  // namespace
}  // namespace quellor
