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

ScreenGrid gridWith(int row, std::u32string_view text) {
  ScreenGrid grid;
  grid.moveTo(row, 1);
  print(grid, text);
  return grid;
}

// A page of 24 lines: the text on the given row, the other rows empty.
std::string pageWith(int row, const std::string& text) {
  return std::string(static_cast<std::size_t>(row - 1), '\n') + text + '\n' +
         std::string(static_cast<std::size_t>(24 - row), '\n');
}

TEST(TranscriptPages, EachNewPageAfterAFormFeedAndThePageWrittenLastLeftOut) {
  TranscriptPages pages;
  EXPECT_EQ(pages.nextPage(gridWith(1, U"Hello")),
            pageWith(1, "Hello"));  // the first: no form feed
  EXPECT_EQ(pages.nextPage(gridWith(1, U"Hello")), "");
  ScreenGrid cursorMoved = gridWith(1, U"Hello");
  cursorMoved.moveTo(24, 1);
  EXPECT_EQ(pages.nextPage(cursorMoved), "");  // the cursor is no part of a page
  EXPECT_EQ(pages.nextPage(gridWith(3, U"World")), "\f" + pageWith(3, "World"));
  // Only the last page counts: a page like an older one is written again.
  EXPECT_EQ(pages.nextPage(gridWith(1, U"Hello")), "\f" + pageWith(1, "Hello"));
}

TEST(TranscriptPages, RowsThatDidNotChangeKeepTheirTextAndChangedOnesGetTheirNewText) {
  TranscriptPages pages;
  ScreenGrid grid = gridWith(2, U"Lp = 1.2 uH");
  grid.moveTo(5, 1);
  print(grid, U"Cp = 3 uF");
  pages.nextPage(grid);
  grid.moveTo(5, 6);
  print(grid, U"4");
  EXPECT_EQ(pages.nextPage(grid), "\f\nLp = 1.2 uH\n\n\nCp = 4 uF\n" + std::string(19, '\n'));
  grid.moveTo(5, 1);
  print(grid, U"         ");  // row 5 blank again
  EXPECT_EQ(pages.nextPage(grid), "\f" + pageWith(2, "Lp = 1.2 uH"));
}

// In ASCII two drawing characters can have the same stand-in: the pages are
// compared as text, so the same text is not written twice.
TEST(TranscriptPages, PagesAreComparedAsTheTextTheyAreWrittenIn) {
  TranscriptPages ascii(CharacterSet::Ascii);
  EXPECT_EQ(ascii.nextPage(gridWith(1, U"\u2524")), pageWith(1, "+"));  // ┤
  EXPECT_EQ(ascii.nextPage(gridWith(1, U"\u2510")), "");                // ┐, also "+"
  TranscriptPages utf8(CharacterSet::Utf8);
  utf8.nextPage(gridWith(1, U"\u2524"));
  EXPECT_EQ(utf8.nextPage(gridWith(1, U"\u2510")), "\f" + pageWith(1, "\u2510"));
}

}  // namespace
}  // namespace quellor
