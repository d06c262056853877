// The model and the exact solution of the same circuit side by side, figure
// by figure, for the comparison screen. Pure: no I/O.
#pragma once

#include <array>

#include "exact/exact_check.h"
#include "exact/measuring_rules.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"
#include "timedomain/time_display_range.h"
#include "timedomain/time_table.h"

namespace quellor {

struct ModelAndExact {
  double model = 0;
  double exact = 0;
};

struct ExactComparison {
  ModelAndExact vind0;  // KV; the exact one at 0+
  // The spark-duration search over the range in force (rows Tss, Tse, Tsst),
  // both sides at the very times the program's search evaluates.
  float searchStartMicroseconds = 0;
  float searchEndMicroseconds = 0;
  ModelAndExact bestTspark;  // usec
  ModelAndExact bestVind;    // |Vind| there, KV
  // The largest |VC2| over the range of the last time display.
  double vc2FromMicroseconds = 0;
  double vc2ToMicroseconds = 0;
  ModelAndExact vc2Peak;  // KV
  // Each side's own spectrum maxima, paired to the exact modes.
  exact::PeakPair modelPeaks;
  exact::PeakPair exactPeaks;
  exact::ExactCircuitCheck check;
  // Vind at the points of the last Vind(t) display, both sides.
  TimeDisplayRange chartRange;
  std::array<double, TimeTablePoints> chartTimes{};  // usec
  std::array<double, TimeTablePoints> exactVind{};   // KV
  std::array<double, TimeTablePoints> modelVind{};   // KV
};

// vc2Range is that of the last Vind(t) or VC2(t) display, chartRange that of
// the last Vind(t) display.
ExactComparison compareWithExactCircuit(const ParameterTable& parameters,
                                        const MasterOscillatorAnalysis& analysis,
                                        TimeDisplayRange vc2Range, TimeDisplayRange chartRange);

}  // namespace quellor
