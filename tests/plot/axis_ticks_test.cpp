#include "plot/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quellor {
namespace {

// Every case worked by hand: the step is the first of 1, 2, 5 x 10^n that cuts
// the span into at most ten steps.
TEST(AxisTicks, RoundStepsAndEndsAsWorkedByHand) {
  struct Case {
    double low, high;
    bool isWidened;
    double axisLow, axisHigh, step;
    std::vector<double> values;
  };
  const Case cases[] = {
      // 0 to 28 usec (range B): 28/2 = 14 steps is too many, 28/5 = 5.6 is not.
      {0, 28, false, 0, 28, 5, {0, 5, 10, 15, 20, 25}},
      // Range A, 0 to 14 usec: 14/2 = 7.
      {0, 14, false, 0, 14, 2, {0, 2, 4, 6, 8, 10, 12, 14}},
      // Range F, 0 to 700 usec: 700/100 = 7.
      {0, 700, false, 0, 700, 100, {0, 100, 200, 300, 400, 500, 600, 700}},
      // A zoom from 5 usec in steps of 0.1 usec: 5 to 12, 7/1 = 7.
      {5, 12, false, 5, 12, 1, {5, 6, 7, 8, 9, 10, 11, 12}},
      // Spectrum range A, 5 to 355 KHz: 350/50 = 7; 5 itself is not a tick.
      {5, 355, false, 5, 355, 50, {50, 100, 150, 200, 250, 300, 350}},
      // A peak of 350 KV either way: 700/100 = 7, widened to the ticks beyond.
      {-350, 350, true, -400, 400, 100, {-400, -300, -200, -100, 0, 100, 200, 300, 400}},
      // A peak of 3732 KV: 7464/1000 = 7.46, the axis to +-4000.
      {-3732,
       3732,
       true,
       -4000,
       4000,
       1000,
       {-4000, -3000, -2000, -1000, 0, 1000, 2000, 3000, 4000}},
      // Magnitudes up to 3732 from 0: 3732/500 = 7.46; 0 to 4000.
      {0, 3732, true, 0, 4000, 500, {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000}},
      // Exactly ten steps is still enough: 0 to 10 in ones.
      {0, 10, true, 0, 10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      // Small values read as decimals, each tick a whole multiple: 0.05 x k.
      {0, 0.35, true, 0, 0.35, 0.05, {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35}},
      // 0.3 must be 0.3, not 3 x 0.1 = 0.30000000000000004.
      {0, 0.9, true, 0, 0.9, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
      // Nothing to span (every value 0): one unit upwards.
      {0, 0, true, 0, 1, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
      {std::numeric_limits<double>::quiet_NaN(),
       2,
       false,
       0,
       2,
       0.2,
       {0, 0.2, 0.4, 0.6, 0.8, 1, 1.2, 1.4, 1.6, 1.8, 2}},
  };
  for (const Case& c : cases) {
    const AxisTicks ticks = axisTicks(c.low, c.high, c.isWidened);
    EXPECT_EQ(ticks.low, c.axisLow) << c.low << " to " << c.high;
    EXPECT_EQ(ticks.high, c.axisHigh) << c.low << " to " << c.high;
    EXPECT_EQ(ticks.step, c.step) << c.low << " to " << c.high;
    EXPECT_EQ(ticks.values, c.values) << c.low << " to " << c.high;
  }
}

TEST(AxisTicks, ZeroTickIsNeverNegativeZero) {
  const AxisTicks ticks = axisTicks(-1, 1, true);
  ASSERT_EQ(ticks.values.size(), 11u);
  EXPECT_FALSE(std::signbit(ticks.values[5]));
}

}  // namespace
}  // namespace quellor
