#include "numbers/floating_charconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quellor::floating_charconv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [at, last) begins with the lower-case word, in any case.
bool startsWithWord(const char* at, const char* last, const char* word) {
  const std::size_t length = std::strlen(word);
  if (static_cast<std::size_t>(last - at) < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (lower(at[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

std::to_chars_result toScientificChars(char* first, char* last, double value, int precision) {
  // The longest text: sign, digit, point, the digits, "e+308", the end.
  char buffer[400];
  if (precision < 0) precision = 6;
  if (precision > 350) return {last, std::errc::value_too_large};
  int length = 0;
  if (std::isinf(value)) {
    length = std::snprintf(buffer, sizeof buffer, "%s", value < 0 ? "-inf" : "inf");
  } else if (std::isnan(value)) {
    length = std::snprintf(buffer, sizeof buffer, "%s", std::signbit(value) ? "-nan" : "nan");
  } else {
    length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buffer, static_cast<std::size_t>(length));
  return {first + length, std::errc{}};
}

namespace {

// The significant digits of a finite nonzero magnitude and the power of ten
// of the first: value = d.ddd x 10^exponent.
struct ShortestDigits {
  std::string digits;
  int exponent = 0;
};

bool readsBackAs(const std::string& digits, int exponent, double magnitude) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += '.' + digits.substr(1);
  text += 'e' + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr) == magnitude;
}

// The decimal one unit in the last digit away, up or down; "" when it has
// fewer digits (a carry into a new digit, or a borrow out of the first).
ShortestDigits neighbour(ShortestDigits number, int direction) {
  std::string& digits = number.digits;
  std::size_t i = digits.size();
  while (i > 0) {
    --i;
    if (direction > 0 && digits[i] != '9') {
      ++digits[i];
      return number;
    }
    if (direction < 0 && digits[i] != '0') {
      --digits[i];
      if (i == 0 && digits[0] == '0') break;
      return number;
    }
    digits[i] = direction > 0 ? '0' : '9';
  }
  return {};
}

// The correctly rounded decimal of 1 + precision significant digits.
ShortestDigits roundedDigits(double magnitude, int precision) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
  ShortestDigits rounded;
  const char* at = buffer;
  for (; *at != 'e'; ++at) {
    if (*at != '.') rounded.digits += *at;
  }
  rounded.exponent = std::atoi(at + 1);
  return rounded;
}

// The correctly rounded decimal of each length, from one digit up, is the
// nearest of that length; the first length at which it or, where the double's
// reading interval is lopsided (at a power of two), the neighbour on the other
// side reads back is the shortest.
ShortestDigits shortestDigits(double magnitude) {
  for (int precision = 0; precision <= 16; ++precision) {
    const ShortestDigits nearest = roundedDigits(magnitude, precision);
    if (readsBackAs(nearest.digits, nearest.exponent, magnitude)) return nearest;
    for (const int direction : {1, -1}) {
      const ShortestDigits other = neighbour(nearest, direction);
      if (!other.digits.empty() && readsBackAs(other.digits, other.exponent, magnitude)) {
        return other;
      }
    }
  }
  // 17 significant digits always read back.
  return roundedDigits(magnitude, 16);
}

std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
  if (text.size() > static_cast<std::size_t>(last - first))
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

}  // namespace

std::to_chars_result toShortestChars(char* first, char* last, double value) {
  if (std::isinf(value)) return copyOut(first, last, value < 0 ? "-inf" : "inf");
  if (std::isnan(value)) return copyOut(first, last, std::signbit(value) ? "-nan" : "nan");
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0.0) return copyOut(first, last, sign + "0");

  // Trailing zeros are no significant digits.
  ShortestDigits number = shortestDigits(std::fabs(value));
  while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
  const std::string& digits = number.digits;
  const int count = static_cast<int>(digits.size());
  const int exponent = number.exponent;

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += '.' + digits.substr(1);
  scientific += exponent < 0 ? "e-" : "e+";
  const int power = exponent < 0 ? -exponent : exponent;
  if (power < 10) scientific += '0';
  scientific += std::to_string(power);

  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 < count) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    // A whole number: its exact digits, as the library writes them, where a
    // double beyond 2^53 differs from the shortest digits padded with zeros
    // (the length, and so the choice of form, is the same).
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
    fixed = buffer;
  }
  return copyOut(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::from_chars_result fromGeneralChars(const char* first, const char* last, double& value) {
  const char* at = first;
  const bool isNegative = at != last && *at == '-';
  if (isNegative) ++at;
  if (startsWithWord(at, last, "inf")) {
    const char* end = at + (startsWithWord(at, last, "infinity") ? 8 : 3);
    value = isNegative ? -HUGE_VAL : HUGE_VAL;
    return {end, std::errc{}};
  }
  if (startsWithWord(at, last, "nan")) {
    const char* end = at + 3;
    // "nan(chars)": letters, digits and underscores in the brackets.
    if (end != last && *end == '(') {
      const char* close = end + 1;
      while (close != last &&
             (isDigit(*close) || (lower(*close) >= 'a' && lower(*close) <= 'z') || *close == '_')) {
        ++close;
      }
      if (close != last && *close == ')') end = close + 1;
    }
    value = isNegative ? -std::nan("") : std::nan("");
    return {end, std::errc{}};
  }

  // The longest prefix in the general form: digits, a point, digits, then an
  // exponent only when digits follow its letter (and sign).
  const char* digitsStart = at;
  bool hasDigits = false;
  bool hasNonzeroDigit = false;
  while (at != last && isDigit(*at)) {
    hasDigits = true;
    hasNonzeroDigit = hasNonzeroDigit || *at != '0';
    ++at;
  }
  if (at != last && *at == '.') {
    ++at;
    while (at != last && isDigit(*at)) {
      hasDigits = true;
      hasNonzeroDigit = hasNonzeroDigit || *at != '0';
      ++at;
    }
  }
  if (!hasDigits) return {first, std::errc::invalid_argument};
  if (at != last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    if (exponent != last && isDigit(*exponent)) {
      at = exponent;
      while (at != last && isDigit(*at)) ++at;
    }
  }

  // strtod on a copy that holds exactly the accepted text: it rounds to
  // nearest, ties to even, as from_chars does.
  const std::string text = (isNegative ? "-" : "") + std::string(digitsStart, at);
  errno = 0;
  const double parsed = std::strtod(text.c_str(), nullptr);
  if (std::isinf(parsed) || (parsed == 0.0 && hasNonzeroDigit)) {
    return {at, std::errc::result_out_of_range};
  }
  value = parsed;
  return {at, std::errc{}};
}

}  // namespace quellor::floating_charconv
