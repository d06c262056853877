// The one dialog through which every design value is typed: rows 20 to 24 of
// whatever screen is showing.
#pragma once

#include <cstdint>

namespace quellor {

class Console;
struct ParameterTable;

// What every entry of a design value needs, handed on unchanged by the screens
// that ask for several: the console, the table, and whether the dialog shows
// a row's present value before asking.
struct EntryContext {
  Console& console;
  ParameterTable& parameters;
  bool ShowPresentValue;
};

// Asks for the row's value until one within its limits is given, stores it as
// the row's current value, prints it in the row's cell and returns it; the
// cursor is left right after the printed value. With ShowPresentValue the
// row's present value is shown under the prompt.
float enterParameter(const EntryContext& entry, std::int16_t rowNumber);

}  // namespace quellor
