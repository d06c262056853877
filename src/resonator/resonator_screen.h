// The resonator screen (letter R of the analysis menu and of the resonator
// menu): the coil entries, the drive voltage, the line figures, the step-up
// and the expected spark; the resonator menu follows on row 24.
#pragma once

#include <string>

#include "console/screen_id.h"
#include "exact/exact_circuit.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"
#include "resonator/resonator_figures.h"
#include "timedomain/time_table.h"

namespace quellor {

class Console;

// The parts of the design the resonator analysis reads and writes.
struct ResonatorParts {
  ParameterTable& parameters;  // rows 9 to 13 entered, 14 and 15 set by the drive voltage
  bool ShowPresentValue;
  const CircuitFigures& figures;       // L2C2, R1, R2, L1L2, k and M of the master oscillator
  const OscillatorSolution& solution;  // for Vind at a spark duration
  const TimeTable& timeTable;          // the useful peak of the last Vind(t) run
  ResonatorFigures& resonator;
  std::string& resonatorKindLetter;
  std::string& driveVoltageLetter;
  // The exact circuit in force: the drive from Vind (T, M) is then the exact
  // circuit's, and row 2 says so. Null for the model.
  const exact::ExactSolution* exactCircuit = nullptr;
};

// The whole screen, every figure of `resonator` recomputed; returns the
// resonator menu. A figure beyond the float range is reported on rows 20 and
// 21 in place of the results it would have spoiled.
ScreenId analyseResonator(Console& console, const ResonatorParts& design);

}  // namespace quellor
