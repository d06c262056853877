// Numbers as the screens and the values file show them: plain number texts,
// display masks, and the reading of typed number texts. Pure except for the
// two operations that print through a Console.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quellor {

class Console;

// One value given to a mask: numbers for numeric fields, texts for text fields.
using UsingItem = std::variant<float, std::int16_t, std::string>;

// " 5 ", "-2.5 ", " .05 ", " 1.234568E+07 ": sign position, at most seven
// significant digits, one trailing blank.
std::string formatPlain(float value);
std::string formatPlain(std::int16_t value);

// The mask's literal text with each item formatted through the next field.
std::string formatUsing(std::string_view mask, const std::vector<UsingItem>& items);

// formatPlain as one item under the item-fit rule; the line is not ended.
void writeNumber(Console& console, float value);
void writeNumber(Console& console, std::int16_t value);
// formatUsing character by character, with no item-fit check, then a line end
// when asked for.
void writeUsing(Console& console, std::string_view mask, const std::vector<UsingItem>& items,
                bool endLine);

// The value of a typed or stored number text (12abc is 12, abc is 0, &H1F 31).
// Never NaN: beyond the double range the result is infinity with its sign, and
// a magnitude too small for any double is 0. Exponents and digit strings of any
// length are read in one pass.
double parseNumber(std::string_view text);

// A parsed number as a stored 32-bit value: nearest float, and a magnitude
// beyond the float range becomes the largest float with its sign, so that no
// text ever produces infinity and every range check can refuse it.
float toStoredFloat(double parsed);

}  // namespace quellor
