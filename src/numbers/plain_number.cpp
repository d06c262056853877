// Plain number texts: seven significant digits, rounded half away from zero on
// the decimal digits, fixed or exponential by the place of the last digit.
#include "numbers/plain_number.h"

#include "numbers/decimal_digits.h"

namespace quellor {

namespace {

std::string formatPlainValue(double value) {
  DecimalDigits number = decimalDigitsOf(value);
  roundHalfAwayFromZero(number, 7);
  std::string text(number.isNegative ? "-" : " ");
  if (number.digits.empty()) return text + "0 ";
  const std::string& digits = number.digits;
  const int e = number.pointPosition;
  const int lastDigitPower = e - static_cast<int>(digits.size());
  if (lastDigitPower >= -7 && lastDigitPower <= 7 && e <= 7) {
    if (e >= 1) {
      for (int i = 0; i < e; ++i) {
        text += i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
      }
      if (static_cast<int>(digits.size()) > e) {
        text += '.';
        text.append(digits, static_cast<std::size_t>(e));
      }
    } else {
      // No zero before the point: one half is ".5".
      text += '.';
      text.append(static_cast<std::size_t>(-e), '0');
      text += digits;
    }
  } else {
    text += digits[0];
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1);
    }
    appendExponent(text, e - 1);
  }
  return text + ' ';
}

}  // namespace

std::string formatPlain(float value) { return formatPlainValue(static_cast<double>(value)); }

std::string formatPlain(std::int16_t value) { return formatPlainValue(static_cast<double>(value)); }

}  // namespace quellor
