// The spark-duration search over Vind and the closing remarks of the
// master-oscillator analysis.
#include "oscillator/spark_duration_search.h"

#include <cmath>

#include "app/design_state.h"
#include "console/numerics.h"
#include "oscillator/vind_evaluation.h"

namespace quellor {

SparkSearchResult searchSparkDuration(const DesignState& state, float startUsec, float endUsec,
                                      float stepUsec,
                                      const std::function<void(float, float)>& onEvaluated) {
  SparkSearchResult result;
  result.bestTime = startUsec;
  float best = 0;
  const double step = stepUsec;
  float T = startUsec;
  do {
    const float seconds = roundToFloat(static_cast<double>(T) / 1000000.0);
    const float vind = vindAt(state, seconds).vind;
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
  } while (T < endUsec);
  return result;
}

}  // namespace quellor
