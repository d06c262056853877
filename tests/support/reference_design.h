// A design state holding the solution of the 1899 reference design, built by
// the real master-oscillator analysis with every value kept.
#pragma once

#include "app/design_state.h"

namespace quellor::testing_support {

DesignState analysedReferenceDesign();

}  // namespace quellor::testing_support
