// The parameter entry dialog on rows 20 to 24: prompt, present value, and the
// explanation of a value outside the row's reasonable range.
#include "params/entry_dialog.h"

#include "console/console.h"
#include "console/number_output.h"
#include "numbers/number_parse.h"
#include "params/parameter_table.h"

namespace quellor {

void writeReasonableRange(Console& console, std::string_view name, float lowLimit, float highLimit,
                          std::string_view unit) {
  // Plain numbers carry their own sign position and trailing blank, which is
  // where the double blanks around "to" and after "was" come from.
  console.write("Reasonable values for parameter ");
  console.write(name);
  console.write(" range from");
  writeNumber(console, lowLimit);
  console.write(" to");
  writeNumber(console, highLimit);
  console.write(unit);
  console.writeLine(".");
}

void explainRefusal(Console& console, const RefusalText& refusal) {
  console.moveTo(22, 1);
  writeReasonableRange(console, refusal.name, refusal.lowLimit, refusal.highLimit, refusal.unit);
  console.write("The value for ");
  console.write(refusal.name);
  console.write(refusal.referencePhrase);
  writeNumber(console, refusal.referenceValue);
  console.write(refusal.unit);
  console.newLine();
  console.write("Re-enter your choice for ");
  console.write(refusal.name);
  console.write(" in ");
  console.write(refusal.unit);
  console.write(" ... ");
}

bool explainOutOfRange(Console& console, const ParameterTable& parameters,
                       std::span<const RowValue> values) {
  for (const RowValue& value : values) {
    const ParameterRow& row = parameters.row(value.row);
    if (row.lowLimit <= value.value && value.value <= row.highLimit) continue;
    console.moveTo(22, 1);
    console.write(row.name);
    console.write(" would be");
    writeNumber(console, value.value);
    console.write(row.unit);
    console.writeLine(": nothing was written to the design.");
    writeReasonableRange(console, row.name, row.lowLimit, row.highLimit, row.unit);
    return true;
  }
  return false;
}

void writeRowValues(ParameterTable& parameters, std::span<const RowValue> values) {
  for (const RowValue& value : values) parameters.row(value.row).currentValue = value.value;
}

std::string askForValue(const EntryContext& entry, std::string_view prompt, std::string_view mask,
                        float presentValue) {
  Console& console = entry.console;
  clearRows(console, 20, 21);
  console.moveTo(21, 1);
  if (entry.ShowPresentValue) {
    console.write("Present value is ");
    writeUsing(console, mask, {presentValue}, true);
  }
  console.moveTo(20, 1);
  console.write(prompt);
  return console.readLine("");
}

float enterParameter(const EntryContext& entry, std::int16_t rowNumber) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  ParameterRow& row = parameters.row(rowNumber);
  blankRows(console, 22, 24);
  for (;;) {
    const std::string answer = askForValue(entry, row.prompt, row.mask, row.currentValue);
    // An empty answer offers the present value, which is checked like a typed
    // one: a kept value outside the limits is refused too.
    const float candidate = answer.empty() ? row.currentValue : toStoredFloat(parseNumber(answer));
    if (row.lowLimit <= candidate && candidate <= row.highLimit) {
      row.currentValue = candidate;
      console.moveTo(row.screenRow, row.screenColumn);
      writeUsing(console, row.mask, {row.currentValue}, false);
      return candidate;
    }
    explainRefusal(console, {row.name, row.lowLimit, row.highLimit, row.referenceValue, row.unit,
                             " from Vandrel's Diary (November 1899) was "});
  }
}

}  // namespace quellor
