// The parameter entry dialog on rows 20 to 24: prompt, present value, and the
// explanation of a value outside the row's reasonable range.
#include "params/entry_dialog.h"

#include "console/console.h"
#include "console/number_output.h"
#include "numbers/number_parse.h"
#include "params/parameter_table.h"

namespace quellor {

namespace {

void explainRejection(Console& console, const ParameterRow& row) {
  // Plain numbers carry their own sign position and trailing blank, which is
  // where the double blanks around "to" and after "was" come from.
  console.moveTo(22, 1);
  console.write("Reasonable values for parameter ");
  console.write(row.name);
  console.write(" range from");
  writeNumber(console, row.lowLimit);
  console.write(" to");
  writeNumber(console, row.highLimit);
  console.write(row.unit);
  console.writeLine(".");
  console.write("The value for ");
  console.write(row.name);
  console.write(" from Vandrel's Diary (November 1899)");
  console.write(" was ");
  writeNumber(console, row.referenceValue);
  console.write(row.unit);
  console.newLine();
  console.write("Re-enter your choice for ");
  console.write(row.name);
  console.write(" in ");
  console.write(row.unit);
  console.write(" ... ");
}

}  // namespace

float enterParameter(const EntryContext& entry, std::int16_t rowNumber) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  ParameterRow& row = parameters.row(rowNumber);
  blankRows(console, 22, 24);
  for (;;) {
    clearRows(console, 20, 21);
    console.moveTo(21, 1);
    if (entry.ShowPresentValue) {
      console.write("Present value is ");
      writeUsing(console, row.mask, {row.currentValue}, true);
    }
    console.moveTo(20, 1);
    console.write(row.prompt);
    const std::string answer = console.readLine("");
    // An empty answer offers the present value, which is checked like a typed
    // one: a kept value outside the limits is refused too.
    const float candidate = answer.empty() ? row.currentValue : toStoredFloat(parseNumber(answer));
    if (row.lowLimit <= candidate && candidate <= row.highLimit) {
      row.currentValue = candidate;
      console.moveTo(row.screenRow, row.screenColumn);
      writeUsing(console, row.mask, {row.currentValue}, false);
      return candidate;
    }
    explainRejection(console, row);
  }
}

}  // namespace quellor
