// A at the analysis menu: the page that says which figures are now in force,
// the exact circuit's or the model's.
#pragma once

namespace quellor {

class Console;

// Rows 1 to 12; the analysis menu follows below on row 24. isAvailable is
// false for values whose exact solution has no four distinct modes, where
// the model's figures stand in.
void showExactCircuitSwitchScreen(Console& console, bool isExactCircuitInForce, bool isAvailable);

}  // namespace quellor
