// Round ticks. Each tick is a whole multiple of the step, computed as a whole
// number times a power of ten (a division for a negative power) so that 0.3
// reads 0.3 and not 0.30000000000000004.
#include "plot/axis_ticks.h"

#include <cmath>

namespace quellor {

namespace {

constexpr double MaxSteps = 10;
// Far beyond any rounding of a quotient of two doubles, far below a step.
constexpr double Slack = 1e-9;

double powerOfTen(int exponent) {
  double power = 1;
  for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 10;
  return power;
}

// multiple x mantissa x 10^exponent, with one rounding.
double scaled(double multiple, int mantissa, int exponent) {
  const double whole = multiple * mantissa;
  return exponent < 0 ? whole / powerOfTen(exponent) : whole * powerOfTen(exponent);
}

}  // namespace

AxisTicks axisTicks(double dataLow, double dataHigh, bool isWidenedToTicks) {
  if (!std::isfinite(dataLow)) dataLow = 0;
  if (!std::isfinite(dataHigh) || !(dataHigh > dataLow)) dataHigh = dataLow + 1;
  const double span = dataHigh - dataLow;
  // The power of ten below the span divided by MaxSteps, then the first of 1,
  // 2, 5, 10 times it that is enough.
  int exponent = static_cast<int>(std::floor(std::log10(span / MaxSteps)));
  int mantissa = 1;
  for (;;) {
    if (span / scaled(1, mantissa, exponent) <= MaxSteps + Slack) break;
    if (mantissa == 1) {
      mantissa = 2;
    } else if (mantissa == 2) {
      mantissa = 5;
    } else {
      mantissa = 1;
      ++exponent;
    }
  }
  AxisTicks ticks;
  ticks.step = scaled(1, mantissa, exponent);
  const double first = std::ceil(dataLow / ticks.step - Slack);
  const double last = std::floor(dataHigh / ticks.step + Slack);
  if (isWidenedToTicks) {
    const double below = std::floor(dataLow / ticks.step + Slack);
    const double above = std::ceil(dataHigh / ticks.step - Slack);
    ticks.low = scaled(below, mantissa, exponent);
    ticks.high = scaled(above, mantissa, exponent);
    for (double k = below; k <= above; ++k) ticks.values.push_back(scaled(k, mantissa, exponent));
  } else {
    ticks.low = dataLow;
    ticks.high = dataHigh;
    for (double k = first; k <= last; ++k) ticks.values.push_back(scaled(k, mantissa, exponent));
  }
  // -0 would print as "-0".
  for (double& value : ticks.values) value += 0.0;
  return ticks;
}

}  // namespace quellor
