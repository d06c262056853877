// Component entries over the circuit drawing.
#include "oscillator/master_oscillator.h"

#include <array>

#include "app/design_state.h"
#include "params/entry_dialog.h"

namespace quellor {

void runOscillatorAnalysis(DesignState& state, Console& console) {
  constexpr std::array<std::int16_t, 9> entryOrder{Row::C1, Row::L1, Row::R1, Row::M, Row::L2,
                                                   Row::C2, Row::R2, Row::V0, Row::BPS};
  for (const std::int16_t row : entryOrder) enterParameter(state, console, row);
}

}  // namespace quellor
