// The search over a range of spark durations for the one that maximises |Vind|.
// Pure: no I/O. A template, so that the caller's per-point callback is compiled
// into the loop: at some 50 ns a point, a call through std::function and the
// callback's own call frame would be felt over a million points.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "exact/exact_circuit.h"
#include "numbers/numerics.h"
#include "oscillator/circuit_waveforms.h"
#include "oscillator/oscillator_records.h"
#include "oscillator/vind_evaluation.h"
#include "params/parameter_table.h"

namespace quellor {

// A range shorter than this is searched at its start only, with a step of 1.
inline constexpr float shortestSearchRange = 0.01f;

// The range of a search as the rows Tss, Tse and Tsst hold it, usec.
struct SparkSearchRange {
  float startMicroseconds = 0;
  float endMicroseconds = 0;
  float stepMicroseconds = 0;  // as searched: 1 for a range shorter than 0.01 usec
};
SparkSearchRange sparkSearchRangeOf(const ParameterTable& parameters);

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
//
// `vindOf(seconds)` gives Vind in KV at a 32-bit time in seconds: the model's
// or the exact circuit's.
template <class VindOf, class OnEvaluated>
SparkSearchResult searchSparkDurationOf(VindOf&& vindOf, float startMicroseconds,
                                        float endMicroseconds, float stepMicroseconds,
                                        OnEvaluated&& onEvaluated) {
  SparkSearchResult result;
  result.bestTime = startMicroseconds;
  float best = 0;
  const double step = double(stepMicroseconds);
  float T = startMicroseconds;
  do {
    const float seconds = roundToFloat(static_cast<double>(T) / 1000000.0);
    const float vind = vindOf(seconds);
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

// The search over the model's Vind.
template <class OnEvaluated>
SparkSearchResult searchSparkDuration(const OscillatorSolution& solution, float Mhenries,
                                      float startMicroseconds, float endMicroseconds,
                                      float stepMicroseconds, OnEvaluated&& onEvaluated) {
  return searchSparkDurationOf(
      [&solution, Mhenries](float seconds) { return vindAt(solution, Mhenries, seconds).vind; },
      startMicroseconds, endMicroseconds, stepMicroseconds, std::forward<OnEvaluated>(onEvaluated));
}

// The search over the model's Vind, or the exact circuit's when it is in force.
template <class OnEvaluated>
SparkSearchResult searchSparkDuration(const CircuitWaveforms& waveforms, float startMicroseconds,
                                      float endMicroseconds, float stepMicroseconds,
                                      OnEvaluated&& onEvaluated) {
  if (waveforms.exact == nullptr) {
    return searchSparkDuration(waveforms.model, waveforms.Mhenries, startMicroseconds,
                               endMicroseconds, stepMicroseconds,
                               std::forward<OnEvaluated>(onEvaluated));
  }
  const exact::ExactSolution& exactSolution = *waveforms.exact;
  return searchSparkDurationOf(
      [&exactSolution](float seconds) {
        return roundToFloat(exact::exactAnalyticVindAt(exactSolution, double(seconds)).real());
      },
      startMicroseconds, endMicroseconds, stepMicroseconds, std::forward<OnEvaluated>(onEvaluated));
}

// Every time a search over the range evaluates, in seconds as it evaluates
// them (the 32-bit sums of the steps, each divided into a 32-bit second).
std::vector<double> sparkSearchSeconds(const SparkSearchRange& range);

}  // namespace quellor
