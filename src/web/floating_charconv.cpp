#include "web/floating_charconv.h"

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
