// Display masks: a mask's literal text with each value formatted through the
// next field, as the screens and the values file print tables. Pure: no I/O.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quellor {

// One value given to a mask: numbers for numeric fields, texts for text fields.
using UsingItem = std::variant<float, std::int16_t, std::string>;

// The mask's literal text with each item formatted through the next field.
std::string formatUsing(std::string_view mask, const std::vector<UsingItem>& items);

}  // namespace quellor
