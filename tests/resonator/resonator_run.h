// The records the resonator screens read and write, owned together as a run
// leaves them after the analysis of the 1899 reference design: the screens
// are handed these and nothing of the rest of a run.
#pragma once

#include <string>

#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"
#include "resonator/resonator_figures.h"
#include "resonator/resonator_screen.h"
#include "support/reference_design.h"
#include "timedomain/time_table.h"

namespace quellor::testing_support {

struct ResonatorRun {
  ParameterTable parameters;
  bool ShowPresentValue = false;
  MasterOscillatorAnalysis oscillator;
  TimeTable timeTable;
  ResonatorFigures resonator;
  std::string resonatorKindLetter = "1";
  std::string driveVoltageLetter = "V";

  ResonatorParts parts() {
    return {parameters, ShowPresentValue, oscillator.figures,  oscillator.solution,
            timeTable,  resonator,        resonatorKindLetter, driveVoltageLetter};
  }
};

inline ResonatorRun referenceResonatorRun() {
  const OscillatorRun design = analysedReferenceDesign();
  ResonatorRun run;
  run.parameters = design.parameters;
  run.ShowPresentValue = design.ShowPresentValue;
  run.oscillator = design.oscillator;
  return run;
}

}  // namespace quellor::testing_support
