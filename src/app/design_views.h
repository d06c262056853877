// The narrow views of the design state that screens are handed: references to
// the parts a screen reads and writes, and nothing else.
#pragma once

#include "app/design_state.h"
#include "oscillator/master_oscillator_screen.h"
#include "resonator/resonator_screen.h"
#include "timedomain/time_range_dialog.h"

namespace quellor {

inline MasterOscillatorParts masterOscillatorParts(DesignState& state) {
  return {state.parameters, state.ShowPresentValue, state.oscillator, state.sparkSearchAnswer};
}

inline TimeAxisChoice timeAxisChoice(DesignState& state) {
  return {state.chartTimeStep, state.chartStartTime, state.zoomStartText, state.zoomStepLetter};
}

inline ResonatorParts resonatorParts(DesignState& state) {
  return {state.parameters,          state.ShowPresentValue,  state.oscillator.figures,
          state.oscillator.solution, state.timeTable,         state.resonator,
          state.resonatorKindLetter, state.driveVoltageLetter};
}

}  // namespace quellor
