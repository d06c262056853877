// The geometry entries asked on rows 20 to 24, in the layout of the parameter
// entry dialog: prompt, present value, and the three lines of a refusal.
#include "geometry/geometry_entry_dialog.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/numerics.h"

namespace quellor {

namespace {

void explainUnreadAnswer(Console& console, std::string_view problem, std::string_view hint) {
  blankRows(console, 22, 24);
  console.moveTo(22, 1);
  console.writeLine(problem);
  console.writeLine(hint);
}

// The answer, or the value in force for an empty one, held to the limits:
// stored in value and printed in its cell when it is taken, refused with its
// reason on rows 22 to 24 when it is not.
bool takeAnswer(Console& console, const GeometryEntry& entry, const EntryLimits& limits,
                const std::string& answer, double& value) {
  double candidate = value;
  if (!answer.empty()) {
    const QuantityReading reading = readGeometryAnswer(entry, answer);
    if (!reading.value) {
      explainUnreadAnswer(console, reading.problem, answerHint(entry));
      return false;
    }
    candidate = *reading.value;
  }
  if (isWithinLimits(candidate, limits.lowLimit, limits.highLimit)) {
    value = candidate;
    console.moveTo(entry.screenRow, entry.screenColumn);
    writeUsing(console, entry.mask, {roundToFloat(candidate)}, false);
    return true;
  }
  // Blanked first: the reason and hint of an answer refused before may be
  // longer than the lines of the range.
  blankRows(console, 22, 24);
  explainRefusal(console,
                 {entry.name, limits.lowLimit, limits.highLimit, limits.referenceValue, limits.unit,
                  limits.isFrom1899 ? " from Vandrel's Diary (November 1899) was "
                                    : " of a typical small coil is "});
  return false;
}

// A strap in its cell and after "Present value is ": width x thickness.
constexpr std::string_view StrapMask = "##.### x .#### in";

void writeStrap(Console& console, const GeometryEntries& entries, bool isLineEnded) {
  writeUsing(console, StrapMask,
             {roundToFloat(entries.strapWidthInches), roundToFloat(entries.strapThicknessInches)},
             isLineEnded);
}

// dp's prompt, as askForValue asks it, with the strap in force as the present
// value.
std::string askForStrap(const EntryContext& context, const GeometryEntry& dp,
                        const GeometryEntries& entries) {
  Console& console = context.console;
  clearRows(console, 20, 21);
  console.moveTo(21, 1);
  if (context.ShowPresentValue) {
    console.write("Present value is ");
    writeStrap(console, entries, true);
  }
  console.moveTo(20, 1);
  console.write(dp.prompt);
  return console.readLine("");
}

// A strap's two sizes, each held to its limits; refused as a size of its own.
bool takeStrap(const EntryContext& context, GeometryEntries& entries, const std::string& answer) {
  Console& console = context.console;
  const StrapReading reading = readStrapAnswer(answer);
  if (!reading.widthInches) {
    explainUnreadAnswer(console, reading.problem, strapAnswerHint());
    return false;
  }
  for (const auto& [entry, size] : {std::pair{&strapWidthEntry(), *reading.widthInches},
                                    std::pair{&strapThicknessEntry(), *reading.thicknessInches}}) {
    const EntryLimits limits = entryLimits(*entry, context.parameters, entries);
    if (!isWithinLimits(size, limits.lowLimit, limits.highLimit)) {
      blankRows(console, 22, 24);
      explainRefusal(console, {entry->name, limits.lowLimit, limits.highLimit,
                               limits.referenceValue, limits.unit, " of a typical strap is "});
      return false;
    }
  }
  entries.strapWidthInches = *reading.widthInches;
  entries.strapThicknessInches = *reading.thicknessInches;
  return true;
}

}  // namespace

double enterGeometryValue(const EntryContext& context, const GeometryEntry& entry,
                          const EntryLimits& limits, double& value) {
  blankRows(context.console, 22, 24);
  for (;;) {
    const std::string answer = askForValue(context, entry.prompt, entry.mask, roundToFloat(value));
    if (takeAnswer(context.console, entry, limits, answer, value)) return value;
  }
}

double enterGeometryValue(const EntryContext& context, GeometryEntries& entries,
                          GeometryEntryId id) {
  const GeometryEntry& entry = geometryEntry(id);
  return enterGeometryValue(context, entry, entryLimits(entry, context.parameters, entries),
                            entries[id]);
}

void showPrimaryConductor(Console& console, const GeometryEntries& entries) {
  const GeometryEntry& dp = geometryEntry(GeometryEntryId::dp);
  console.moveTo(dp.screenRow, dp.screenColumn);
  if (entries.isStrapPrimary()) {
    writeStrap(console, entries, false);
  } else {
    writeUsing(console, dp.mask, {roundToFloat(entries[GeometryEntryId::dp])}, false);
  }
}

void enterPrimaryConductor(const EntryContext& context, GeometryEntries& entries) {
  Console& console = context.console;
  const GeometryEntry& dp = geometryEntry(GeometryEntryId::dp);
  const EntryLimits limits = entryLimits(dp, context.parameters, entries);
  blankRows(console, 22, 24);
  for (;;) {
    const bool wasStrap = entries.isStrapPrimary();
    const std::string answer = wasStrap ? askForStrap(context, dp, entries)
                                        : askForValue(context, dp.prompt, dp.mask,
                                                      roundToFloat(entries[GeometryEntryId::dp]));
    const bool isStrap = isStrapAnswer(answer) || (answer.empty() && wasStrap);
    if (isStrap && (answer.empty() || takeStrap(context, entries, answer))) {
      console.moveTo(dp.screenRow, dp.screenColumn);
      console.write(std::string(StrapMask.size(), ' '));
      showPrimaryConductor(console, entries);
      return;
    }
    if (isStrap) continue;
    // A tube after a strap: the strap's longer cell blanked first.
    if (wasStrap) {
      console.moveTo(dp.screenRow, dp.screenColumn);
      console.write(std::string(StrapMask.size(), ' '));
    }
    if (takeAnswer(console, dp, limits, answer, entries[GeometryEntryId::dp])) {
      entries.strapWidthInches = 0;
      entries.strapThicknessInches = 0;
      return;
    }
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
      console.moveTo(ToploadKindRow, 64);
      console.write("      ");
      console.moveTo(ToploadKindRow, 64);
      console.write(toploadWord(letter));
      return letter;
    }
  }
}

}  // namespace quellor
