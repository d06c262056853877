// The supply entries asked on rows 20 to 24, in the layout of the parameter
// entry dialog: prompt, present value, and the refusal below.
#include "supply/supply_entry_dialog.h"

#include <string>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/numerics.h"

namespace quellor {

namespace {

// The problem on row 22, and under it what the entry takes.
void explainProblem(Console& console, std::string_view problem, std::string_view hint = "") {
  blankRows(console, 22, 24);
  console.moveTo(22, 1);
  console.writeLine(problem);
  if (!hint.empty()) console.writeLine(hint);
}

}  // namespace

double enterSupplyValue(const EntryContext& context, SupplyEntries& entries, SupplyEntryId id) {
  Console& console = context.console;
  const SupplyEntry& entry = supplyEntry(id);
  const SupplyLimits limits = supplyLimits(entry, context.parameters);
  blankRows(console, 22, 24);
  for (;;) {
    const std::string answer =
        askForValue(context, entry.prompt, entry.mask, roundToFloat(entries[id]));
    double candidate = entries[id];
    if (!answer.empty()) {
      const SupplyReading reading = readSupplyAnswer(id, answer, entries);
      if (!reading.value) {
        explainProblem(console, reading.problem, reading.hint);
        continue;
      }
      candidate = *reading.value;
    }
    if (!isWithinLimits(candidate, limits.lowLimit, limits.highLimit)) {
      // Blanked first: a reason and hint refused before may be longer.
      blankRows(console, 22, 24);
      explainRefusal(console, {entry.name, limits.lowLimit, limits.highLimit, limits.referenceValue,
                               entry.unit,
                               limits.isFrom1899 ? " from Vandrel's Diary (November 1899) was "
                                                 : " of the typical neon supply is "});
      continue;
    }
    // A kept value is held to the same rules as a typed one: a synchronous
    // speed of 60 Hz is no longer one once the mains are 50 Hz.
    if (const std::string_view problem = supplyValueProblem(id, candidate, entries);
        !problem.empty()) {
      explainProblem(console, problem);
      continue;
    }
    if (id == SupplyEntryId::C1want) {
      SupplyEntries withCandidate = entries;
      withCandidate[id] = candidate;
      if (const std::string_view problem = bankProblem(withCandidate); !problem.empty()) {
        explainProblem(console, problem);
        continue;
      }
    }
    entries[id] = candidate;
    showSupplyValue(console, id, candidate);
    return candidate;
  }
}

void showSupplyValue(Console& console, SupplyEntryId id, double value) {
  const SupplyEntry& entry = supplyEntry(id);
  console.moveTo(entry.screenRow, SupplyCellColumn);
  writeUsing(console, entry.mask, {roundToFloat(value)}, false);
}

void showSupplyWord(Console& console, std::int16_t cellRow, std::string_view word) {
  // Blanked as wide as the longest word, "Microwave oven" and "Pole/potential".
  console.moveTo(cellRow, SupplyCellColumn);
  console.write(BlankLine.substr(0, 14));
  console.moveTo(cellRow, SupplyCellColumn);
  console.write(word);
}

char askSupplyLetter(Console& console, const LetterQuestion& question, char& letter) {
  blankRows(console, 22, 24);
  for (;;) {
    clearRows(console, 20, 21);
    console.moveTo(20, 1);
    // The letter in force in brackets, as the program's other questions show
    // what Enter keeps.
    const std::string prompt = std::string(question.prompt) + " [" + letter + "]";
    const char answer = answerLetter(console.readLine(prompt), std::string(1, letter));
    if (answer != ' ' && question.letters.find(answer) != std::string_view::npos) {
      letter = answer;
      showSupplyWord(console, question.cellRow, question.wordOf(answer));
      return answer;
    }
  }
}

}  // namespace quellor
