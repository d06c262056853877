#include "plot/plot_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace quellor {
namespace {

TEST(PlotNumber, NineSignificantDigitsInPlainDecimal) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {28, "28"},
      {double(0.4f), "0.400000006"},  // 0.4f is 0.4000000059604645
      {double(0.1f), "0.100000001"},
      {-3732.125, "-3732.125"},
      {double(1e-05f), "0.00000999999975"},
      {123456789, "123456789"},
      {1234567890, "1234567890"},  // nine digits, then a zero before the point
      {1234567891, "1234567890"},  // rounded at the ninth digit
      {0.999999999, "0.999999999"},
      {0.9999999996, "1"},  // the rounding carries into a new digit
      {5e20, "500000000000000000000"},
      {std::numeric_limits<double>::infinity(), "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(plotNumber(c.value), c.text) << c.value;
}

// Nine digits are what tells every pair of floats apart: the text read back
// and rounded to a float is the float written, across the whole range.
TEST(PlotNumber, EveryFloatReadsBackAsItself) {
  std::uint32_t bits = 0x00800000u;  // the smallest normal float
  int checked = 0;
  while (bits < 0x7f800000u) {
    for (const float sign : {1.0f, -1.0f}) {
      const float value = sign * std::bit_cast<float>(bits);
      const std::string text = plotNumber(double(value));
      double parsed = 0;
      const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
      ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
      ASSERT_EQ(static_cast<float>(parsed), value) << text;
      ++checked;
    }
    bits += 0x00012345u;  // about 30000 floats, every exponent, scattered mantissas
  }
  EXPECT_GT(checked, 50000);
}

}  // namespace
}  // namespace quellor
