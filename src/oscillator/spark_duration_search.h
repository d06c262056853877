// The search over a range of spark durations for the one that maximises |Vind|.
// Pure: no I/O. A template, so that the caller's per-point callback is compiled
// into the loop: at some 50 ns a point, a call through std::function and the
// callback's own call frame would be felt over a million points.
#pragma once

#include <cmath>
#include <cstdint>

#include "numbers/numerics.h"
#include "oscillator/oscillator_records.h"
#include "oscillator/vind_evaluation.h"

namespace quellor {

struct SparkSearchResult {
  float bestTime = 0;  // usec
  float bestVind = 0;  // KV
  // The widest range at the finest step runs about a million times.
  std::int32_t evaluations = 0;
};

// Evaluates Vind at start, start + step, ... (times in usec, accumulated as
// 32-bit floats) while the time stays below end, and keeps the first time of
// largest |Vind| (the start when Vind is 0 throughout). `onEvaluated(T, vind)`
// sees every time (usec) and its Vind (KV).
template <class OnEvaluated>
SparkSearchResult searchSparkDuration(const OscillatorSolution& solution, float Mhenries,
                                      float startMicroseconds, float endMicroseconds,
                                      float stepMicroseconds, OnEvaluated&& onEvaluated) {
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
    onEvaluated(T, vind);
    // Stored as a float, so the steps accumulate its rounding.
    T = roundToFloat(static_cast<double>(T) + step);
  } while (T < endMicroseconds);
  return result;
}

}  // namespace quellor
