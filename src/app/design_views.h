// The narrow views of the design state that screens are handed: references to
// the parts a screen reads and writes, and nothing else.
#pragma once

#include "app/design_state.h"
#include "geometry/geometry_screen.h"
#include "numbers/numerics.h"
#include "oscillator/circuit_waveforms.h"
#include "oscillator/master_oscillator_screen.h"
#include "resonator/resonator_screen.h"
#include "supply/supply_screen.h"
#include "timedomain/time_display_range.h"
#include "timedomain/time_range_dialog.h"

namespace quellor {

inline MasterOscillatorParts masterOscillatorParts(DesignState& state) {
  return {state.parameters, state.ShowPresentValue, state.oscillator, state.sparkSearchAnswer,
          state.isExactCircuitInForce};
}

// The exact solution the screens show while the exact circuit is in force;
// null while the model's figures are.
inline const exact::ExactSolution* exactCircuitInForce(const DesignState& state) {
  return circuitWaveforms(state.oscillator, state.isExactCircuitInForce).exact;
}

inline TimeAxisChoice timeAxisChoice(DesignState& state) {
  return {state.chartTimeStep, state.chartStartTime, state.zoomStartText, state.zoomStepLetter};
}

inline ResonatorParts resonatorParts(DesignState& state) {
  return {state.parameters,          state.ShowPresentValue,   state.oscillator.figures,
          state.oscillator.solution, state.timeTable,          state.resonator,
          state.resonatorKindLetter, state.driveVoltageLetter, exactCircuitInForce(state)};
}

// The range of the last Vind(t) or VC2(t) display, whichever came last (both
// leave theirs in the chart fields); 0 to 28 usec before either.
inline TimeDisplayRange lastTimeDisplayRange(const DesignState& state) {
  if (!(state.chartTimeStep > 0)) return defaultTimeDisplayRange;
  return {state.chartStartTime, state.chartTimeStep};
}

// The range of the last Vind(t) display; 0 to 28 usec before one.
inline TimeDisplayRange lastVindDisplayRange(const DesignState& state) {
  const TimeTable& table = state.timeTable;
  if (!(table.vindTimeStep > 0)) return defaultTimeDisplayRange;
  return {roundHalfEvenToInt16(double(table.vindFirstTime)), table.vindTimeStep};
}

inline GeometryParts geometryParts(DesignState& state) {
  return {state.parameters, state.ShowPresentValue, state.geometry};
}

inline SupplyParts supplyParts(DesignState& state) {
  return {state.parameters, state.ShowPresentValue, state.supply};
}

}  // namespace quellor
