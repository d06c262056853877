// The lines of a values file's own sections: the name's zone, values that read
// back exactly, and the text a value may be written as.
#include "numbers/section_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <sstream>
#include <string_view>

namespace quellor {
namespace {

// The name is padded to 14 columns: 4 letters and 10 blanks, or 11 and 3. A value that is not
// negative starts with a blank where the minus sign would stand.
TEST(SectionLine, NameZoneAndValueTextInTheStyleOfTheRecap) {
  EXPECT_EQ(sectionNameZone("Vout"), "Vout          ");
  EXPECT_EQ(sectionNameZone("Transformer"), "Transformer   ");
  EXPECT_EQ(sectionValueText(12), " 12");
  EXPECT_EQ(sectionValueText(-2), "-2");
  EXPECT_EQ(sectionValueText(0.1), " 0.1");
  EXPECT_EQ(sectionValueText(1.0 / 3), " 0.3333333333333333");
}

TEST(SectionLine, EveryValueReadsBackExactly) {
  for (const double value : {0.0, 1.0, -2.5, 0.1, 1.0 / 3, 30 / 2.54, 1e-300, 123456789.125,
                             std::numeric_limits<double>::max()}) {
    const std::string text = sectionValueText(value);
    // The trim is needed because the written text of a positive value starts with a blank, which
    // readSectionValue refuses. An empty optional equals no double, so a refusal fails here as
    // well.
    ASSERT_EQ(readSectionValue(trimmedSectionText(text)), value) << text;
  }
}

// Blanks on either side are refused too, so a caller has to trim the text first.
TEST(SectionLine, OnlyAWholeNumberIsAValue) {
  EXPECT_EQ(readSectionValue("-5"), -5.0);
  EXPECT_EQ(readSectionValue("1e3"), 1000.0);
  // Two minus signs once read as the number itself.
  for (const char* text : {"--5", "+5", "", "-", "5x", " 5", "5 ", "0x10", "1e", "1,5"}) {
    EXPECT_FALSE(readSectionValue(text).has_value()) << text;
  }
}

// The section rule: the program's own shortest form and nothing looser.
TEST(SectionLine, NumbersFollowOneStrictRule) {
  struct Case {
    std::string_view text;
    std::optional<double> value;
  };
  // Text that is well formed but too large, such as 1e999, is refused rather than read as
  // infinity, and so are the words inf and nan. A digit is required, but on one side of the point
  // is enough: ".5" and "5." pass, "." does not.
  const Case cases[] = {
      {"4.25", 4.25},
      {"-4.25", -4.25},
      {"0", 0.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e-05", 1e-05},
      {"2.5E+3", 2500.0},
      {"-0.001", -0.001},
      {"--4.25", std::nullopt},
      {"+4.25", std::nullopt},
      {"4.25x", std::nullopt},
      {" 4.25", std::nullopt},
      {"4.25 ", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e999", std::nullopt},
      {"4,25", std::nullopt},
      {"&H1F", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readSectionValue(c.text), c.value) << c.text;
  }
}

TEST(SectionLine, SkipPastTheRecapStopsAfterItsEndLine) {
  // The first end line comes before the heading and must not count. The heading is indented and
  // the real end line has trailing blanks, and both must still be recognised.
  std::istringstream withRecap(
      "----[ EOF ]----\r\nreport\r\n  ----[ Recap of Component Values ]----\r\nC1  .127\r\n"
      "----[ EOF ]----  \r\nnext\r\n");
  ASSERT_TRUE(skipPastTheRecap(withRecap));
  std::string line;
  std::getline(withRecap, line);
  // The stream stands at the start of the line after the end line; getline removes the line feed
  // but leaves the carriage return.
  EXPECT_EQ(line, "next\r");
  std::istringstream withoutEnd("----[ Recap of Component Values ]----\r\nC1  .127\r\n");
  EXPECT_FALSE(skipPastTheRecap(withoutEnd));
  std::istringstream endBeforeHeading("----[ EOF ]----\r\n");
  EXPECT_FALSE(skipPastTheRecap(endBeforeHeading));
}

}  // namespace
}  // namespace quellor
