// The one dialog through which every design value is typed: rows 20 to 24 of
// whatever screen is showing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// One question of a value dialog: rows 20 and 21 cleared; while
// ShowPresentValue is on, "Present value is " and the present value through the
// mask on row 21; the prompt on row 20, and the answer typed after it.
std::string askForValue(const EntryContext& entry, std::string_view prompt, std::string_view mask,
                        float presentValue);

// The three lines of a refusal on rows 22 to 24, for this dialog and every
// dialog that asks a value the same way: the reasonable range, the reference
// value after referencePhrase (" from Vandrel's Diary (November 1899) was "
// for a design row), and the request to enter again; the cursor waits after
// the last line, which is not ended.
struct RefusalText {
  std::string_view name;
  float lowLimit;
  float highLimit;
  float referenceValue;
  std::string_view unit;
  std::string_view referencePhrase;
};
void explainRefusal(Console& console, const RefusalText& refusal);

// The first of those lines alone, ended: "Reasonable values for parameter C1
// range from .001  to .999 microfarads."
void writeReasonableRange(Console& console, std::string_view name, float lowLimit, float highLimit,
                          std::string_view unit);

// A value another screen offers to write into a design row, in the row's unit.
struct RowValue {
  std::int16_t row;
  float value;
};

// The first value that falls outside its row's limits, explained on rows 22
// and 23 ("L1 would be ... : nothing was written to the design." and the
// reasonable range); false, with nothing shown, when all are inside.
bool explainOutOfRange(Console& console, const ParameterTable& parameters,
                       std::span<const RowValue> values);

// Every value into its row.
void writeRowValues(ParameterTable& parameters, std::span<const RowValue> values);

}  // namespace quellor
