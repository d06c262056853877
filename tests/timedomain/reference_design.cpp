// The reference design through the master-oscillator analysis: Enter at every
// component entry and at the C2 question keeps the 1899 values, a key leaves
// the secondary screen, and Enter declines the Tspark search.
#include "timedomain/reference_design.h"

#include <gtest/gtest.h>

#include "app/design_views.h"
#include "console/console.h"
#include "oscillator/master_oscillator_screen.h"
#include "params/parameter_table.h"
#include "support/scripted_keys.h"

namespace quellor::testing_support {

DesignState analysedReferenceDesign() {
  DesignState state;
  state.parameters = buildParameterTable();
  ScriptedKeys keys;
  keys.type("\n\n\n\n\n\n\n\n\n\n").type(" ").answer("");
  Console console(keys);
  runOscillatorAnalysis(console, masterOscillatorParts(state));
  EXPECT_TRUE(keys.isEmpty()) << "the analysis asked fewer questions than scripted";
  EXPECT_TRUE(state.oscillator.solution.oscillatory);
  return state;
}

}  // namespace quellor::testing_support
