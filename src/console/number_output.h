// Numbers printed through the console: a plain number as one item under the
// item-fit rule, a mask character by character.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "numbers/number_mask.h"

namespace quellor {

class Console;

// formatPlain as one item under the item-fit rule; the line is not ended.
void writeNumber(Console& console, float value);
void writeNumber(Console& console, std::int16_t value);
// formatUsing character by character, with no item-fit check, then a line end
// when asked for.
void writeUsing(Console& console, std::string_view mask, const std::vector<UsingItem>& items,
                bool endLine);

}  // namespace quellor
