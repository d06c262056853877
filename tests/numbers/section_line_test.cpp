// The lines of the sections after a report's end line: the number rule.
#include "numbers/section_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quellor {
namespace {

// The section rule: the program's own shortest form and nothing looser.
TEST(SectionLine, NumbersFollowOneStrictRule) {
  struct Case {
    std::string_view text;
    std::optional<double> value;
  };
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

}  // namespace
}  // namespace quellor
