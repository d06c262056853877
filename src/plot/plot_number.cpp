// Nine significant digits, from the scientific form of std::to_chars (the
// one form every build of the program has, the page's included), laid out
// positionally so that a reader needs no exponent.
#include "plot/plot_number.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace quellor {

std::string plotNumber(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";
  // "d.dddddddde+XX": nine significant digits, correctly rounded.
  char buffer[40];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 8);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const bool isNegative = scientific.front() == '-';
  const std::string_view unsignedPart = scientific.substr(isNegative ? 1 : 0);
  const std::size_t exponentAt = unsignedPart.find('e');
  std::string digits;
  for (const char c : unsignedPart.substr(0, exponentAt)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  const std::string_view exponentText = unsignedPart.substr(exponentAt + 1);
  std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // The first digit stands for 10^exponent: digits before the point are
  // exponent + 1 (none, with leading zeros after the point, when negative).
  const int beforePoint = exponent + 1;
  std::string text = isNegative ? "-" : "";
  if (beforePoint <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-beforePoint), '0');
    text += digits;
  } else if (static_cast<std::size_t>(beforePoint) >= digits.size()) {
    text += digits;
    text.append(static_cast<std::size_t>(beforePoint) - digits.size(), '0');
  } else {
    const auto split = static_cast<std::size_t>(beforePoint);
    text += digits.substr(0, split);
    text += '.';
    text += digits.substr(split);
  }
  return text;
}

}  // namespace quellor
