// The geometry entries asked on rows 20 to 24, in the layout of the parameter
// entry dialog: prompt, present value, and the three lines of a refusal.
#include "geometry/geometry_entry_dialog.h"

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/numerics.h"

namespace quellor {

namespace {

void explainUnreadAnswer(Console& console, const QuantityReading& reading,
                         const GeometryEntry& entry) {
  blankRows(console, 22, 24);
  console.moveTo(22, 1);
  console.writeLine(reading.problem);
  console.writeLine(answerHint(entry));
}

}  // namespace

double enterGeometryValue(const EntryContext& context, const GeometryEntry& entry,
                          const EntryLimits& limits, double& value) {
  Console& console = context.console;
  blankRows(console, 22, 24);
  for (;;) {
    const std::string answer = askForValue(context, entry.prompt, entry.mask, roundToFloat(value));
    double candidate = value;
    if (!answer.empty()) {
      const QuantityReading reading = readGeometryAnswer(entry, answer);
      if (!reading.value) {
        explainUnreadAnswer(console, reading, entry);
        continue;
      }
      candidate = *reading.value;
    }
    if (isWithinLimits(candidate, limits.lowLimit, limits.highLimit)) {
      value = candidate;
      console.moveTo(entry.screenRow, entry.screenColumn);
      writeUsing(console, entry.mask, {roundToFloat(candidate)}, false);
      return candidate;
    }
    explainRefusal(
        console, {entry.name, limits.lowLimit, limits.highLimit, limits.referenceValue, limits.unit,
                  limits.isFrom1899 ? " from Vandrel's Diary (November 1899) was "
                                    : " of a typical small coil is "});
  }
}

double enterGeometryValue(const EntryContext& context, GeometryEntries& entries,
                          GeometryEntryId id) {
  const GeometryEntry& entry = geometryEntry(id);
  return enterGeometryValue(context, entry, entryLimits(entry, context.parameters, entries),
                            entries[id]);
}

char askToploadKind(Console& console, GeometryEntries& entries) {
  blankRows(console, 22, 24);
  for (;;) {
    clearRows(console, 20, 21);
    console.moveTo(20, 1);
    const std::string answer = console.readLine("Topload: Toroid, Sphere or None (T/S/N)");
    const char letter = answerLetter(answer, std::string(1, entries.toploadLetter));
    if (letter == 'T' || letter == 'S' || letter == 'N') {
      entries.toploadLetter = letter;
      console.moveTo(ToploadKindRow, 64);
      console.write("      ");
      console.moveTo(ToploadKindRow, 64);
      console.write(toploadWord(letter));
      return letter;
    }
  }
}

}  // namespace quellor
