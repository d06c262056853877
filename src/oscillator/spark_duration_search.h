// The search over a range of spark durations for the one that maximises |Vind|.
// Pure: no I/O.
#pragma once

#include <cstdint>
#include <functional>

#include "oscillator/oscillator_records.h"

namespace quellor {

struct SparkSearchResult {
  float bestTime = 0;  // usec
  float bestVind = 0;  // KV
  // The widest range at the finest step runs about a million times.
  std::int32_t evaluations = 0;
};

// Evaluates Vind at start, start + step, ... (times in usec, accumulated as
// 32-bit floats) while the time stays below end, and keeps the first time of
// largest |Vind| (the start when Vind is 0 throughout). `onEvaluated` sees
// every time (usec) and its Vind (KV).
SparkSearchResult searchSparkDuration(const OscillatorSolution& solution, float Mhenries,
                                      float startMicroseconds, float endMicroseconds,
                                      float stepMicroseconds,
                                      const std::function<void(float, float)>& onEvaluated);

}  // namespace quellor
