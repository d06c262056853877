// The analysis menu on row 24, from which every analysis is chosen.
#pragma once

#include "console/screen_id.h"

namespace quellor {

class Console;

// One letter, echoed, then Enter; returns the screen it chose. An unlisted
// letter, a control key or Enter alone clears the row and shows the menu again.
ScreenId analysisMenu(Console& console);

}  // namespace quellor
