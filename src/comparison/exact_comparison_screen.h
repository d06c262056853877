// E at the analysis menu: the model beside the exact solution of the same
// circuit, figure by figure, then the chart of the exact Vind(t) with the
// model's marks where they differ.
#pragma once

#include "comparison/exact_comparison.h"
#include "console/screen_id.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"

namespace quellor {

class Console;

// The table of figures (rows 1 to 19), a key, then the chart over the range
// of the last Vind(t) display; the analysis menu follows below it.
ScreenId showExactComparisonScreen(Console& console, const ParameterTable& parameters,
                                   const MasterOscillatorAnalysis& analysis,
                                   TimeDisplayRange vc2Range, TimeDisplayRange chartRange,
                                   bool isExactCircuitInForce = false);

}  // namespace quellor
