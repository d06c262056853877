// The decimal digit string of a value and its rounding on the digits.
#include "numbers/decimal_digits.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace quellor {

namespace {

// The point is counted from the front of the digits, so dropping zeros at the back leaves the
// value alone: "1200" with the point at 4 becomes "12" with the point still at 4.
void dropTrailingZeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  // Gives zero a single form, whatever the digits were before.
  if (number.digits.empty()) number.pointPosition = 0;
}

}  // namespace

// For example, 1234.5 is converted to "1.234500000000000e+03"; the digits without the point become
// "12345", and exponent 3 gives point position 4, that is 0.12345 x 10^4.
DecimalDigits decimalDigitsOf(double value) {
  DecimalDigits number;
  // Returning before the sign is read keeps a minus zero from being marked negative.
  if (std::isnan(value) || value == 0.0) return number;
  if (std::isinf(value)) value = std::copysign(static_cast<double>(FLT_MAX), value);
  number.isNegative = value < 0.0;
  // "d.ddddddddddddddde+XXX": one digit, a point, 15 digits, the exponent.
  char buffer[40];
  const std::to_chars_result converted = std::to_chars(
      buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 15);
  const std::string_view text(buffer, static_cast<std::size_t>(converted.ptr - buffer));
  const std::size_t exponentAt = text.find('e');
  for (std::size_t i = 0; i < exponentAt; ++i) {
    if (text[i] != '.') number.digits += text[i];
  }
  int exponent = 0;
  std::size_t exponentDigitsAt = exponentAt + 1;
  // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
  if (text[exponentDigitsAt] == '+') ++exponentDigitsAt;
  std::from_chars(text.data() + exponentDigitsAt, text.data() + text.size(), exponent);
  number.pointPosition = exponent + 1;
  dropTrailingZeros(number);
  return number;
}

void roundHalfAwayFromZero(DecimalDigits& number, int keptDigits) {
  if (number.digits.empty() || keptDigits >= static_cast<int>(number.digits.size())) return;
  // The value is less than a tenth of the rounding unit and can only become zero: 0.004 at one
  // decimal has point position -2, so -1 digits are kept.
  if (keptDigits < 0) {
    number.digits.clear();
    number.pointPosition = 0;
    return;
  }
  const auto kept = static_cast<std::size_t>(keptDigits);
  const bool roundsUp = number.digits[kept] >= '5';
  number.digits.resize(kept);
  // Nines turn to zeros until a digit can take the carry: "1296" kept to 3 becomes "130", then
  // "13". With none left, "9996" at point 1 becomes "1000" at point 2, so 9.996 gives 10. With
  // nothing kept, 0.06 at one decimal becomes 0.1 the same way.
  if (roundsUp) {
    std::size_t i = kept;
    while (i > 0 && number.digits[i - 1] == '9') {
      number.digits[i - 1] = '0';
      --i;
    }
    if (i == 0) {
      // All nines (or nothing kept): the carry gives a new leading 1.
      number.digits.insert(number.digits.begin(), '1');
      number.pointPosition += 1;
    } else {
      number.digits[i - 1] = static_cast<char>(number.digits[i - 1] + 1);
    }
  }
  dropTrailingZeros(number);
}

// For 12.5, held as "125" with the point at 2, place 2 gives '1', place 1 gives '2' and place 0
// gives '5'. Places outside the digits read as '0', which supplies the zeros that were dropped.
char digitAtPlace(const DecimalDigits& number, int place) {
  const int index = number.pointPosition - place;  // 0-based into digits
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

// The sign is written by hand because std::to_chars never writes a plus.
void appendExponent(std::string& text, int exponent) {
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text += '0';
  char buffer[12];
  const std::to_chars_result converted = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  text.append(buffer, converted.ptr);
}

}  // namespace quellor
