// The spark-duration search over Vind. Pure: no I/O.
#include "oscillator/spark_duration_search.h"

#include <cmath>

#include "numbers/numerics.h"
#include "oscillator/vind_evaluation.h"

namespace quellor {

SparkSearchResult searchSparkDuration(const OscillatorSolution& solution, float Mhenries,
                                      float startMicroseconds, float endMicroseconds,
                                      float stepMicroseconds,
                                      const std::function<void(float, float)>& onEvaluated) {
  SparkSearchResult result;
  result.bestTime = startMicroseconds;
  float best = 0;
  const double step = double(stepMicroseconds);
  float T = startMicroseconds;
  do {
    const float seconds = roundToFloat(static_cast<double>(T) / 1000000.0);
    const float vind = vindAt(solution, Mhenries, seconds).vind;
    ++result.evaluations;
    // Strictly larger: a tie keeps the earlier time. The first time always
    // counts, so that a range where Vind has died away to exactly 0 reports its
    // start rather than a spark duration of 0, which no row would accept.
    if (result.evaluations == 1 || std::fabs(vind) > best) {
      best = std::fabs(vind);
      result.bestVind = vind;
      result.bestTime = T;
    }
    if (onEvaluated) onEvaluated(T, vind);
    // Stored as a float, so the steps accumulate its rounding.
    T = roundToFloat(static_cast<double>(T) + step);
  } while (T < endMicroseconds);
  return result;
}

}  // namespace quellor
