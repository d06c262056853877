// The one dialog through which every design value is typed: rows 20 to 24 of
// whatever screen is showing.
#pragma once

#include <cstdint>

namespace quellor {

class Console;
struct ParameterTable;

// Asks for the row's value until one within its limits is given, stores it as
// the row's current value, prints it in the row's cell and returns it; the
// cursor is left right after the printed value. With ShowPresentValue the
// row's present value is shown under the prompt.
float enterParameter(Console& console, ParameterTable& parameters, bool ShowPresentValue,
                     std::int16_t rowNumber);

}  // namespace quellor
