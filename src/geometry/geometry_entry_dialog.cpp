// The geometry entries asked on rows 20 to 24, in the layout of the parameter
// entry dialog: prompt, present value, and the three lines of a refusal.
#include "geometry/geometry_entry_dialog.h"

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/number_parse.h"
#include "numbers/numerics.h"

namespace quellor {

namespace {

void clearRefusalRows(Console& console) {
  // The third blank row is not ended, so that row 24 never scrolls the screen.
  console.moveTo(22, 1);
  console.writeLine(BlankLine);
  console.writeLine(BlankLine);
  console.write(BlankLine);
}

void explainRejection(Console& console, const GeometryEntry& entry, const EntryLimits& limits) {
  console.moveTo(22, 1);
  console.write("Reasonable values for parameter ");
  console.write(entry.name);
  console.write(" range from");
  writeNumber(console, limits.lowLimit);
  console.write(" to");
  writeNumber(console, limits.highLimit);
  console.write(limits.unit);
  console.writeLine(".");
  console.write("The value for ");
  console.write(entry.name);
  console.write(limits.isFrom1899 ? " from Vandrel's Diary (November 1899) was "
                                  : " of a typical small coil is ");
  writeNumber(console, limits.referenceValue);
  console.write(limits.unit);
  console.newLine();
  console.write("Re-enter your choice for ");
  console.write(entry.name);
  console.write(" in ");
  console.write(limits.unit);
  console.write(" ... ");
}

void explainUnknownUnit(Console& console) {
  clearRefusalRows(console);
  console.moveTo(22, 1);
  console.writeLine("A length takes in, ft, mm, cm or m after the number, or no unit at all.");
}

}  // namespace

double enterGeometryValue(Console& console, GeometryEntries& entries,
                          const ParameterTable& parameters, bool ShowPresentValue,
                          GeometryEntryId id) {
  const GeometryEntry& entry = geometryEntry(id);
  const EntryLimits limits = entryLimits(entry, parameters, entries);
  clearRefusalRows(console);
  for (;;) {
    clearRows(console, 20, 21);
    console.moveTo(21, 1);
    if (ShowPresentValue) {
      console.write("Present value is ");
      writeUsing(console, entry.mask, {roundToFloat(entries[id])}, true);
    }
    console.moveTo(20, 1);
    console.write(entry.prompt);
    const std::string answer = console.readLine("");
    double candidate = entries[id];
    if (!answer.empty()) {
      if (entry.isLength) {
        const std::optional<double> length = parseLength(answer, entry.unit);
        if (!length) {
          explainUnknownUnit(console);
          continue;
        }
        candidate = *length;
      } else {
        candidate = parseNumber(answer);
      }
    }
    // Compared as the parameter rows are, against the limits' stored floats;
    // a NaN (never produced by the parser) would fail both tests.
    if (static_cast<double>(limits.lowLimit) <= candidate &&
        candidate <= static_cast<double>(limits.highLimit)) {
      entries[id] = candidate;
      console.moveTo(entry.screenRow, entry.screenColumn);
      writeUsing(console, entry.mask, {roundToFloat(candidate)}, false);
      return candidate;
    }
    explainRejection(console, entry, limits);
  }
}

char askToploadKind(Console& console, GeometryEntries& entries) {
  clearRefusalRows(console);
  for (;;) {
    clearRows(console, 20, 21);
    console.moveTo(20, 1);
    const std::string answer = console.readLine("Topload: Toroid, Sphere or None (T/S/N)");
    const char letter = answerLetter(answer, std::string(1, entries.toploadLetter));
    if (letter == 'T' || letter == 'S' || letter == 'N') {
      entries.toploadLetter = letter;
      console.moveTo(3, 64);
      console.write("      ");
      console.moveTo(3, 64);
      console.write(toploadWord(letter));
      return letter;
    }
  }
}

}  // namespace quellor
