// The 1899 reference design analysed by the real master-oscillator screens
// with every value kept: the records the analysis reads and writes, for the
// screens that take them.
#pragma once

#include <string>

#include "oscillator/master_oscillator_screen.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"

namespace quellor::testing_support {

// The parts of a run the master-oscillator analysis reads and writes, as a
// run starts them.
struct OscillatorRun {
  ParameterTable parameters = buildParameterTable();
  bool ShowPresentValue = false;
  MasterOscillatorAnalysis oscillator;
  std::string sparkSearchAnswer = "N";

  MasterOscillatorParts parts() {
    return {parameters, ShowPresentValue, oscillator, sparkSearchAnswer};
  }
};

// Runs the analysis over the parts: Enter at every component entry and at the
// C2 question keeps the values in force, a key leaves the secondary screen,
// and Enter declines the Tspark search.
void analyseKeepingEveryValue(const MasterOscillatorParts& design);

OscillatorRun analysedReferenceDesign();

}  // namespace quellor::testing_support
