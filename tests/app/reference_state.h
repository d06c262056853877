// A design state holding the solution of the 1899 reference design, for the
// tests of whole runs: the analysis fills the state's own parts, as the
// screen loop hands them over.
#pragma once

#include "app/design_state.h"
#include "app/design_views.h"
#include "support/reference_design.h"

namespace quellor::testing_support {

inline DesignState analysedReferenceState() {
  DesignState state;
  state.parameters = buildParameterTable();
  analyseKeepingEveryValue(masterOscillatorParts(state));
  return state;
}

}  // namespace quellor::testing_support
