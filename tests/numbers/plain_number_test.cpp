// Plain number texts, asserted as the text the user sees.
#include "numbers/plain_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace quellor {
namespace {

TEST(NumberFormat, PlainTextOfFloatsAndCounters) {
  struct PlainCase {
    float value;
    std::string expected;
  };
  const std::vector<PlainCase> cases = {
      {5.0f, " 5 "},
      {-2.5f, "-2.5 "},
      {0.05f, " .05 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {100.0f, " 100 "},
      {0.5f, " .5 "},
      {12.3f, " 12.3 "},
      {1e7f, " 1E+07 "},
      // The seventh digit rounds up with a carry through every nine.
      {1e-8f, " 1E-08 "},
      {7.9999995f, " 8 "},
      {0.99999994f, " .9999999 "},
      // The power of ten of the last digit decides between fixed and exponential.
      {1e-7f, " .0000001 "},
      {0.0000123f, " .0000123 "},
      {0.00001234f, " 1.234E-05 "},
      {0.1234567f, " .1234567 "},
      {-0.01234567f, "-1.234567E-02 "},
      // The extremes of the float range, denormals included.
      {FLT_MAX, " 3.402823E+38 "},
      {-FLT_MAX, "-3.402823E+38 "},
      {1e-40f, " 9.999946E-41 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
  };
  for (const PlainCase& c : cases) {
    EXPECT_EQ(formatPlain(c.value), c.expected) << "value " << c.value;
  }
  EXPECT_EQ(formatPlain(std::int16_t{0}), " 0 ");
  EXPECT_EQ(formatPlain(std::int16_t{71}), " 71 ");
  EXPECT_EQ(formatPlain(std::int16_t{-32768}), "-32768 ");
  EXPECT_EQ(formatPlain(std::int16_t{32767}), " 32767 ");
}

}  // namespace
}  // namespace quellor
