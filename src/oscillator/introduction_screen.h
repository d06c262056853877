// The title banner and the introduction screen with the circuit drawing.
#pragma once

#include <string_view>

namespace quellor {

class Console;

// Title on row 1, the notice on rows 2 to 7: the licence, no warranty, the
// safety warning.
void showBanner(Console& console, std::string_view titleLine);

// Rows 1 to 20: the introduction and the drawing of the coupled circuit on
// rows 9 to 19, over which the component values are then entered.
void showIntroductionScreen(Console& console);

}  // namespace quellor
