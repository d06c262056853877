// The ticks of a plot's axis: round values 1, 2 or 5 times a power of ten
// apart. Pure: no I/O.
#pragma once

#include <vector>

namespace quellor {

struct AxisTicks {
  double low = 0;  // the axis' ends, in the data's unit
  double high = 1;
  double step = 1;             // between two ticks
  std::vector<double> values;  // every tick from low to high, in increasing order
};

// The axis over the data from dataLow to dataHigh. The step is the smallest
// of 1, 2 and 5 times a power of ten that cuts the span into at most ten
// steps. Widened, the axis ends on the ticks at or beyond the data (a value
// axis); otherwise it ends at the data and the ticks are those within it (a
// time or frequency axis). A span that is empty or not a number is taken as
// one unit upwards from dataLow (0 when that is not finite either).
AxisTicks axisTicks(double dataLow, double dataHigh, bool isWidenedToTicks);

}  // namespace quellor
