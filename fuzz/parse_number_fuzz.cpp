// Fuzz target: any text given to parseNumber. The value must be what the
// accepted part of the text denotes, worked out here on its own (the decimal
// form through the C library's strtod, the &H and &O forms digit by digit),
// never NaN, and always storable as a finite float.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numbers/number_parse.h"

namespace {

bool isIgnored(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// &H hexadecimal, &O or & octal: the digits right after the form, up to the
// first character that is not one.
long double radixValue(std::string_view text) {
  std::size_t at = 1;
  int radix = 8;
  if (at < text.size() && capital(text[at]) == 'H') {
    radix = 16;
    ++at;
  } else if (at < text.size() && capital(text[at]) == 'O') {
    ++at;
  }
  long double value = 0;
  for (; at < text.size(); ++at) {
    const char c = capital(text[at]);
    int digit = 99;
    if (isDigit(c)) digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit >= radix) break;
    value = value * radix + digit;
  }
  return value;
}

// The decimal form: blanks dropped anywhere, letters as capitals, then the
// longest prefix of [sign] digits [. digits] [E|D [sign] digits]; D becomes E
// and an exponent letter without digits is dropped, for strtod.
double decimalValue(std::string_view text) {
  std::string squeezed;
  for (const char c : text) {
    if (!isIgnored(c)) squeezed += capital(c);
  }
  std::string accepted;
  std::size_t at = 0;
  if (at < squeezed.size() && (squeezed[at] == '+' || squeezed[at] == '-')) {
    accepted += squeezed[at++];
  }
  bool hasDigits = false;
  while (at < squeezed.size() && isDigit(squeezed[at])) {
    accepted += squeezed[at++];
    hasDigits = true;
  }
  if (at < squeezed.size() && squeezed[at] == '.') {
    accepted += squeezed[at++];
    while (at < squeezed.size() && isDigit(squeezed[at])) {
      accepted += squeezed[at++];
      hasDigits = true;
    }
  }
  if (!hasDigits) return 0.0;
  if (at < squeezed.size() && (squeezed[at] == 'E' || squeezed[at] == 'D')) {
    std::string exponent = "E";
    std::size_t k = at + 1;
    if (k < squeezed.size() && (squeezed[k] == '+' || squeezed[k] == '-'))
      exponent += squeezed[k++];
    bool hasExponentDigits = false;
    while (k < squeezed.size() && isDigit(squeezed[k])) {
      exponent += squeezed[k++];
      hasExponentDigits = true;
    }
    if (hasExponentDigits) accepted += exponent;
  }
  return std::strtod(accepted.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = quellor::parseNumber(text);
  if (std::isnan(value)) std::abort();
  if (!std::isfinite(quellor::toStoredFloat(value))) std::abort();

  std::size_t start = 0;
  while (start < text.size() && isIgnored(text[start])) ++start;
  if (start < text.size() && text[start] == '&') {
    const long double expected = radixValue(text.substr(start));
    if (value < 0) std::abort();
    // Each digit adds one rounding of the double sum: a few ulps per digit at
    // most. Around the double range's end either side of it is right.
    const long double largest = static_cast<long double>(DBL_MAX);
    if (expected > largest * 1.001L) {
      if (!std::isinf(value)) std::abort();
    } else if (expected < largest * 0.999L &&
               std::fabs(static_cast<long double>(value) - expected) > expected * 1e-12L) {
      std::abort();
    }
    return 0;
  }
  // Correctly rounded both ways: the same double, or the same infinity.
  if (value != decimalValue(text)) std::abort();
  return 0;
}
