// The program's texts as screen cells, and a cell as the character set writes
// it: what every frame and every page of a transcript is made of.
#include "console/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace quellor {
namespace {

TEST(CodePage, TextDecodesToCellsAndWhatTheScreenCannotShowToAQuestionMark) {
  struct Case {
    std::string utf8;
    std::u32string cells;
  };
  const Case cases[] = {
      {"", U""},
      {"Lp = 1.2 uH", U"Lp = 1.2 uH"},
      {"a\tb\x7f", U"a?b?"},  // control characters and DEL
      {"\xe2\x94\x82\xc2\xb5"
       "F",
       U"\u2502\u00b5F"},            // │ and µ: drawing characters
      {"\xc3\xa9", U"?"},            // é: UTF-8, but not on the screen
      {"\x80x", U"?x"},              // a stray continuation byte
      {"\xe2\x94", U"??"},           // a sequence cut short at the end
      {"\xe2x\x82", U"?x?"},         // one broken in the middle
      {"\xf0\x9f\x98\x80!", U"?!"},  // four bytes, not on the screen
  };
  for (const Case& c : cases) EXPECT_EQ(decodeScreenText(c.utf8), c.cells) << c.utf8;
}

TEST(CodePage, CellIsWrittenAsItselfInUtf8OrItsStandInInAscii) {
  struct Case {
    char32_t cell;
    std::string utf8;
    std::string ascii;
  };
  const Case cases[] = {
      {U'A', "A", "A"},
      {U'\u2502', "\xe2\x94\x82", "|"},
      {U'\u00b5', "\xc2\xb5", "u"},
      {U'\u221a', "\xe2\x88\x9a", "V"},
      {U'\u00e9', "\xc3\xa9", "?"},  // nothing stands in for it
  };
  for (const Case& c : cases) {
    std::string utf8 = "<";
    appendCell(utf8, c.cell, CharacterSet::Utf8);
    std::string ascii = "<";
    appendCell(ascii, c.cell, CharacterSet::Ascii);
    EXPECT_EQ(utf8, "<" + c.utf8);
    EXPECT_EQ(ascii, "<" + c.ascii);
  }
}

}  // namespace
}  // namespace quellor
