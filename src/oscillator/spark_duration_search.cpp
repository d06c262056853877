// The range of the spark-duration search and the times it evaluates.
#include "oscillator/spark_duration_search.h"

namespace quellor {

SparkSearchRange sparkSearchRangeOf(const ParameterTable& parameters) {
  SparkSearchRange range;
  range.startMicroseconds = parameters.row(Row::Tss).currentValue;
  range.endMicroseconds = parameters.row(Row::Tse).currentValue;
  // Rounded as runSearch rounds it, so both choose the same step. From 10 to 10 the span is 0 and
  // the step 1, whatever Tsst holds.
  const float span = roundToFloat(static_cast<double>(range.endMicroseconds) -
                                  static_cast<double>(range.startMicroseconds));
  range.stepMicroseconds =
      span < shortestSearchRange ? 1.0f : parameters.row(Row::Tsst).currentValue;
  return range;
}

std::vector<double> sparkSearchSeconds(const SparkSearchRange& range) {
  std::vector<double> seconds;
  // Runs the search's own loop with a dummy Vind, so the times match its accumulated rounding. 9
  // to 12 by 1 gives 9, 10 and 11 usec; an empty range still gives its start.
  searchSparkDurationOf(
      [](float) { return 0.0f; }, range.startMicroseconds, range.endMicroseconds,
      range.stepMicroseconds,
      [&seconds](float microseconds, float) {
        seconds.push_back(double(roundToFloat(static_cast<double>(microseconds) / 1000000.0)));
      });
  return seconds;
}

}  // namespace quellor
