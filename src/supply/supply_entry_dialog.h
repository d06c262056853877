// The dialogs of the supply screen on rows 20 to 24: each number asked as the
// parameter entry dialog asks a design value, with a unit if wished, and the
// letter questions of the transformer's and the gap's kinds.
#pragma once

#include <string_view>

#include "params/entry_dialog.h"
#include "supply/supply_entries.h"

namespace quellor {

class Console;

// Asks for the entry until a value within its limits, and one it can hold, is
// given; stores it in `entries` in the entry's unit, prints it in its cell and
// returns it. With the context's ShowPresentValue the value in force is shown
// under the prompt; C1want is held to the C1 row's limits in the context's
// table. A value outside the limits gets the three lines of a refusal, an
// answer the entry cannot read or hold the one line that says why.
double enterSupplyValue(const EntryContext& context, SupplyEntries& entries, SupplyEntryId id);

// A letter question on row 20 until one of `letters` is given; Enter alone
// keeps `letter`, the one in force, shown in brackets. The letter's word is printed in its cell
// on `cellRow`.
struct LetterQuestion {
  std::string_view prompt;
  std::string_view letters;
  std::int16_t cellRow;
  std::string_view (*wordOf)(char letter);
};
char askSupplyLetter(Console& console, const LetterQuestion& question, char& letter);

// An entry's value in its cell, and a letter's word in its cell, as the
// dialogs above print them.
void showSupplyValue(Console& console, SupplyEntryId id, double value);
void showSupplyWord(Console& console, std::int16_t cellRow, std::string_view word);

}  // namespace quellor
