// The offer to search a range of spark durations for the one that maximises
// |Vind|, the search itself with its running display, and the closing remarks
// of the master-oscillator analysis.
#pragma once

#include <cstdint>
#include <functional>

namespace quellor {

struct DesignState;
class Console;

struct SparkSearchResult {
  float bestTime = 0;  // usec
  float bestVind = 0;  // KV
  // The widest range at the finest step runs about a million times.
  std::int32_t evaluations = 0;
};

// Evaluates Vind at start, start + step, ... (times in usec, accumulated as
// 32-bit floats) while the time stays below end, and keeps the first time of
// largest |Vind| (the start when Vind is 0 throughout). `onEvaluated` sees
// every time and its Vind. Pure apart from it.
SparkSearchResult searchSparkDuration(const DesignState& state, float startUsec, float endUsec,
                                      float stepUsec,
                                      const std::function<void(float, float)>& onEvaluated);

// The search question with its remembered answer; on "Y" the three range
// entries, the running display and the optimum, which becomes the current
// Tspark. Then the closing remarks. Returns to the caller, which shows the
// analysis menu.
void sparkDurationSearch(DesignState& state, Console& console);

}  // namespace quellor
