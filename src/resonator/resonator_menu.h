// The resonator menu on row 24, which ends every resonator analysis.
#pragma once

#include "console/screen_id.h"

namespace quellor {

class Console;

// One answer, then Enter (empty is R). Returns the screen it chose, or the
// resonator menu again for an answer that is none of its letters; either way
// the answer has ended the line on row 24 and the screen has moved up a row.
ScreenId resonatorMenu(Console& console);

}  // namespace quellor
