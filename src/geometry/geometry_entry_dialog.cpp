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

// Rows 22 to 24 are blanked first, so no line of an earlier, longer refusal stays beside this one.
void explainUnknownUnit(Console& console) {
  blankRows(console, 22, 24);
  console.moveTo(22, 1);
  console.writeLine("A length takes in, ft, mm, cm or m after the number, or no unit at all.");
}

}  // namespace

// Each pass of the loop ends in one of three ways: an unreadable length or a value outside the
// limits puts its explanation on the lower rows and asks again, and a value within them is stored
// and returned. Until then `entries` is unchanged.
double enterGeometryValue(const EntryContext& context, GeometryEntries& entries,
                          GeometryEntryId id) {
  Console& console = context.console;
  const GeometryEntry& entry = geometryEntry(id);
  const EntryLimits limits = entryLimits(entry, context.parameters, entries);
  // Done once, ahead of the loop: each retry clears just rows 20 and 21, so the reason for a
  // refusal stays readable while the prompt is asked again.
  blankRows(console, 22, 24);
  for (;;) {
    clearRows(console, 20, 21);
    // Row 21 is written before row 20 so that the cursor is left behind the prompt, where the
    // answer is typed.
    console.moveTo(21, 1);
    if (context.ShowPresentValue) {
      console.write("Present value is ");
      writeUsing(console, entry.mask, {roundToFloat(entries[id])}, true);
    }
    console.moveTo(20, 1);
    console.write(entry.prompt);
    const std::string answer = console.readLine("");
    // Enter alone keeps this value, but it still goes through the limits test below, so a present
    // value outside the limits is refused like a typed one.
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
    explainRefusal(
        console, {entry.name, limits.lowLimit, limits.highLimit, limits.referenceValue, limits.unit,
                  limits.isFrom1899 ? " from Vandrel's Diary (November 1899) was "
                                    : " of a typical small coil is "});
  }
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
      console.moveTo(3, 64);
      // Six blanks wipe the former word, so that a shorter one leaves none of its letters behind.
      console.write("      ");
      console.moveTo(3, 64);
      console.write(toploadWord(letter));
      return letter;
    }
  }
}

}  // namespace quellor
