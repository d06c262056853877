// Typed quantities with their units, as a builder writes them on the bench:
// "4.5in", "3 1/2", "1/4 in", "3 ft 6 in", "3' 6\"", "20nF". Every answer is
// read whole or refused with the reason; nothing is taken from a prefix and
// the rest dropped. Pure: no I/O.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quellor {

// A word (or a mark such as " and ') an answer may write after a number, and
// the size of that unit in a common base (metres for lengths, farads for
// capacitances). Words are matched without regard to case.
struct QuantityUnit {
  std::string_view word;
  double size;
};

struct QuantityRules {
  std::span<const QuantityUnit> units;
  // The size, in the same base, of the unit a number without a word is taken in,
  // and in which the reading is returned.
  double bareUnitSize = 1;
  // Several numbers each with its own unit, summed: "3 ft 6 in". Only lengths
  // are written so.
  bool takesCompound = false;
};

// The value in the bare unit, or the reason for refusing the answer: one line
// of at most 79 characters that quotes what was not understood.
struct QuantityReading {
  std::optional<double> value;
  std::string problem;
};

// Numbers: an optional sign on the first, digits with an optional point and
// an optional exponent (1e2); a fraction of whole numbers (1/4) or a whole
// number and such a fraction (3 1/2). An empty answer is refused too: the
// dialogs keep the value in force on Enter alone before they ask for a reading.
QuantityReading readQuantity(std::string_view answer, const QuantityRules& rules);

// The same answer cut short for a message: at most `width` characters, the
// cut marked with "...".
std::string quotedForMessage(std::string_view text, std::size_t width = 16);

}  // namespace quellor
