// The records the time-domain screens read and write, owned together as a run
// starts them: the screens are handed these and nothing of the rest of a run.
#pragma once

#include <cstdint>
#include <string>

#include "oscillator/oscillator_records.h"
#include "support/reference_design.h"
#include "timedomain/time_range_dialog.h"
#include "timedomain/time_table.h"

namespace quellor::testing_support {

// The time axis of the next chart and the zoom answers, which the Vind(t) and
// VC2(t) screens share.
struct TimeAxisAnswers {
  float chartTimeStep = 0;
  std::int16_t chartStartTime = 0;
  std::string zoomStartText = "5";
  std::string zoomStepLetter = "A";

  TimeAxisChoice choice() { return {chartTimeStep, chartStartTime, zoomStartText, zoomStepLetter}; }
};

struct TimeDomainRun {
  MasterOscillatorAnalysis oscillator;
  TimeTable timeTable;
  TimeAxisAnswers axis;
  std::string vindRangeLetter = "B";
  std::string vc2RangeLetter = "B";
};

// The 1899 design just analysed: its solution, and no table computed yet.
inline TimeDomainRun referenceRun() {
  TimeDomainRun run;
  run.oscillator = analysedReferenceDesign().oscillator;
  return run;
}

}  // namespace quellor::testing_support
