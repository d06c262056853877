// Number parsing, asserted as the exact value read and the exact float stored.
#include "numbers/number_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quellor {
namespace {

// Decimal text may hold blanks, tabs and line ends anywhere, so "1 2" reads 12, and the first
// character that cannot extend the number ends it, so "12-3" reads 12. Text with no number at its
// start gives 0.
TEST(NumberFormat, ParseReadsTheLongestFittingNumber) {
  struct ParseCase {
    std::string text;
    double expected;
  };
  // D marks an exponent just as E does, and an exponent without digits is dropped, so "1e+" reads
  // 1. A bare & means octal: "&17" is 1*8 + 7 = 15, while "&8" has no octal digit and gives 0.
  const std::vector<ParseCase> cases = {
      {"12abc", 12.0},
      {"abc", 0.0},
      {"1.5e3", 1500.0},
      {"- 3", -3.0},
      {"&H1F", 31.0},
      {"&h1f", 31.0},
      {"  &H10", 16.0},
      {"&O17", 15.0},
      {"&17", 15.0},
      {"&", 0.0},
      {"&H", 0.0},
      {"&8", 0.0},
      // Blanks may not stand inside the radix forms.
      {"&H 10", 0.0},
      {"&H1 0", 1.0},
      {"1D2", 100.0},
      {"1d-2", 0.01},
      {"+.5", 0.5},
      {".5D-1", 0.05},
      {"", 0.0},
      {"   ", 0.0},
      {"1 2", 12.0},
      {" \t1\r\n2 ", 12.0},
      {"3.14159", 3.14159},
      {"-0.000123", -0.000123},
      {"007", 7.0},
      {"1.2.3", 1.2},
      {"1,5", 1.0},
      {"12-3", 12.0},
      {"--3", 0.0},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"1e5.3", 100000.0},
      {"E5", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"-0", 0.0},
      {"1e-400", 0.0},
      {"1e-99999", 0.0},
  };
  for (const ParseCase& c : cases) {
    const double parsed = parseNumber(c.text);
    EXPECT_EQ(parsed, c.expected) << "text \"" << c.text << "\"";
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign bit needs its own check; "-" and "-0"
    // must both give a positive zero.
    EXPECT_FALSE(std::signbit(parsed) && parsed == 0.0) << "text \"" << c.text << "\"";
  }
}

TEST(NumberFormat, ParseOfHugeOrVeryLongTextsStaysBoundedAndExact) {
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(parseNumber("1e999"), infinity);
  EXPECT_EQ(parseNumber("-1e999"), -infinity);
  EXPECT_EQ(parseNumber("1e99999"), infinity);
  // This exponent does not fit a 64-bit integer, so it has to saturate rather than wrap round.
  EXPECT_EQ(parseNumber("1e99999999999999999999999999999"), infinity);
  // Zero digits win over any exponent.
  EXPECT_EQ(parseNumber("0e99999"), 0.0);
  EXPECT_EQ(parseNumber("1.7976931348623157e308"), DBL_MAX);
  EXPECT_EQ(parseNumber("1e-310"), 1e-310);
  // 400 digits: a value beyond every double, read without a slow path.
  EXPECT_EQ(parseNumber("1" + std::string(399, '0')), infinity);
  // Leading zeros only move the point; the digits after them stay exact.
  EXPECT_EQ(parseNumber(std::string(400, '0') + "25"), 25.0);
  // The 1 stands at decimal place 301, so the exponent 301 brings it back to exactly 1.
  EXPECT_EQ(parseNumber("0." + std::string(300, '0') + "1e301"), 1.0);
  EXPECT_EQ(parseNumber("1" + std::string(300, '0') + "e-300"), 1.0);
  // A long digit string is rounded once, to the nearest double.
  EXPECT_EQ(parseNumber("0." + std::string(300, '3')), 1.0 / 3.0);
  EXPECT_EQ(parseNumber(std::string(100000, '9')), infinity);
  EXPECT_EQ(parseNumber("." + std::string(100000, '0') + "1"), 0.0);
}

// Infinities and values out of range clamp to the largest float of their sign, and NaN becomes 0,
// so every result here is finite.
TEST(NumberFormat, StoredFloatSaturatesAtTheFloatRange) {
  EXPECT_EQ(toStoredFloat(1e99), FLT_MAX);
  EXPECT_EQ(toStoredFloat(-1e99), -FLT_MAX);
  EXPECT_EQ(toStoredFloat(1e39), FLT_MAX);
  EXPECT_EQ(toStoredFloat(std::numeric_limits<double>::infinity()), FLT_MAX);
  EXPECT_EQ(toStoredFloat(-std::numeric_limits<double>::infinity()), -FLT_MAX);
  EXPECT_EQ(toStoredFloat(std::numeric_limits<double>::quiet_NaN()), 0.0f);
  EXPECT_EQ(toStoredFloat(0.1), 0.1f);
  EXPECT_EQ(toStoredFloat(3.4028235e38), FLT_MAX);
  EXPECT_EQ(toStoredFloat(1e-50), 0.0f);
  EXPECT_EQ(toStoredFloat(parseNumber("1e999")), FLT_MAX);
  EXPECT_EQ(toStoredFloat(parseNumber("-1e39")), -FLT_MAX);
  EXPECT_EQ(toStoredFloat(parseNumber("2.2")), 2.2f);
  // 1e-45 is over half the smallest denormal, about 1.4e-45, and rounds up to it, while 1e-50
  // above falls to 0.
  EXPECT_EQ(toStoredFloat(parseNumber("1e-45")), std::numeric_limits<float>::denorm_min());
}

}  // namespace
}  // namespace quellor
