// The build's flags keep every rounding to float that the code asks for:
// GCC's straight-line vectorizer, when it pairs two conversions
// double(float(x)) side by side, once left the value unrounded (GCC 12 at -O2,
// 1.27e-07 for 0.127 instead of 1.2700000405e-07). Compiled with the flags of
// every other file, so a build that loses them fails here.
#include <gtest/gtest.h>

namespace quellor {
namespace {

struct LC {
  double a, b;
};

// Two stored floats read back and scaled, as a formula reads its inputs. Kept
// out of line so that the compiler works on it as on any other function.
[[gnu::noinline]] LC make(double x, double y) {
  LC c;
  c.a = double(float(x)) / 1e6;
  c.b = double(float(y)) / 1e6;
  return c;
}

TEST(FloatRounding, PairedConversionsKeepTheirRoundingToFloat) {
  // The float nearest to each value, divided by 10^6 in double, computed
  // apart (the value never rounded to float would end ...05688e8p-23,
  // ...9abcaf49p-23 and ...2f9294c2p-19).
  struct Case {
    double value;
    double roundedThroughFloat;
  };
  const Case cases[] = {
      {0.127, 0x1.10bafd976ff3bp-23},
      {0.2, 0x1.ad7f2a172abefp-23},
      {3.3, 0x1.baeb228dc981cp-19},
  };
  for (const Case& sample : cases) {
    SCOPED_TRACE(sample.value);
    // Read through volatile, so that the call is not folded away.
    volatile double x = sample.value;
    volatile double y = sample.value;
    const LC c = make(x, y);
    EXPECT_EQ(c.a, sample.roundedThroughFloat);
    EXPECT_EQ(c.b, sample.roundedThroughFloat);
  }
}

}  // namespace
}  // namespace quellor
