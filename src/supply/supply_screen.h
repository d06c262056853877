// The supply screen (letter P of the analysis menu): the transformer, the gap
// and the capacitor bank as a builder has them, the figures they give, and the
// offer to put C1, V0 and the breaks per second into the design.
#pragma once

#include "console/screen_id.h"
#include "params/entry_dialog.h"
#include "params/parameter_table.h"
#include "supply/supply_entries.h"

namespace quellor {

class Console;

// The parts of the design the supply screen reads and writes.
struct SupplyParts {
  ParameterTable& parameters;  // C2 read; C1, V0 and BPS written on Y
  bool ShowPresentValue;
  SupplyEntries& supply;
};

// The whole screen. Y writes the rows and returns the master-oscillator
// analysis of the values in force, which asks none of them again; N returns
// the analysis menu.
ScreenId showSupplyScreen(Console& console, const SupplyParts& design);

}  // namespace quellor
