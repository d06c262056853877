// Number texts read as typed: blanks dropped, the longest fitting prefix
// taken, decimal digits converted once by std::from_chars so that no locale
// can change the decimal point.
#include "numbers/number_parse.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

#include "numbers/numerics.h"

namespace quellor {

namespace {

bool isIgnoredInNumber(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char toCapital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char capital = toCapital(c);
  if (capital >= 'A' && capital <= 'F') return capital - 'A' + 10;
  return 99;
}

// &H followed by hexadecimal digits, &O or & alone by octal ones; the
// digits run up to the first character that is not one (blanks included).
double parseRadixInteger(std::string_view text) {
  std::size_t at = 1;  // after the '&'
  int radix = 8;
  if (at < text.size() && toCapital(text[at]) == 'H') {
    radix = 16;
    ++at;
  } else if (at < text.size() && toCapital(text[at]) == 'O') {
    ++at;
  }
  double value = 0.0;
  for (; at < text.size() && digitValue(text[at]) < radix; ++at) {
    value = value * radix + digitValue(text[at]);
  }
  return value;
}

// Beyond these powers of ten no decimal text can be a finite nonzero double
// (the largest is about 1.8e308, the smallest denormal about 4.9e-324, and a
// text with more significant digits only refines the digits, not the scale).
constexpr long long OverflowingPointPosition = 400;
constexpr long long UnderflowingPointPosition = -400;
constexpr long long ExponentCeiling = 1'000'000'000;

// A decimal number text as read: its significant digits and where the point
// and the exponent put them.
struct DecimalText {
  bool isNegative = false;
  std::string significant;      // without leading zeros
  long long pointPosition = 0;  // digits before the point, relative to significant
  long long exponent = 0;
  bool isExponentNegative = false;
};

// Blanks are dropped as they come; the rest must follow
// [sign] digits [. digits] [E|D [sign] digits], and the first misfit ends it.
DecimalText scanDecimalText(std::string_view text) {
  DecimalText number;
  bool sawDigit = false;
  bool sawPoint = false;
  bool sawSign = false;
  enum class Stage { Mantissa, ExponentSign, ExponentDigits } stage = Stage::Mantissa;

  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = toCapital(text[at]);
    if (isIgnoredInNumber(c)) continue;
    if (stage == Stage::Mantissa) {
      if ((c == '+' || c == '-') && !sawSign && !sawDigit && !sawPoint) {
        sawSign = true;
        number.isNegative = c == '-';
      } else if (c >= '0' && c <= '9') {
        sawDigit = true;
        if (c == '0' && number.significant.empty()) {
          if (sawPoint) --number.pointPosition;
        } else {
          number.significant += c;
          if (!sawPoint) ++number.pointPosition;
        }
      } else if (c == '.' && !sawPoint) {
        sawPoint = true;
      } else if ((c == 'E' || c == 'D') && sawDigit) {
        stage = Stage::ExponentSign;
      } else {
        break;
      }
    } else {
      if ((c == '+' || c == '-') && stage == Stage::ExponentSign) {
        number.isExponentNegative = c == '-';
        stage = Stage::ExponentDigits;
      } else if (c >= '0' && c <= '9') {
        stage = Stage::ExponentDigits;
        // Saturate: a thousand-digit exponent must neither overflow nor matter.
        if (number.exponent < ExponentCeiling) number.exponent = number.exponent * 10 + (c - '0');
      } else {
        break;
      }
    }
  }
  return number;
}

// The nearest double to the text read; infinity with its sign beyond the
// double range, 0 below it.
double decimalValue(DecimalText number) {
  std::string& significant = number.significant;
  while (!significant.empty() && significant.back() == '0') significant.pop_back();
  if (significant.empty()) return 0.0;
  const long long scale =
      number.pointPosition + (number.isExponentNegative ? -number.exponent : number.exponent);
  const double sign = number.isNegative ? -1.0 : 1.0;
  if (scale > OverflowingPointPosition) return sign * std::numeric_limits<double>::infinity();
  if (scale < UnderflowingPointPosition) return 0.0;

  // "0.<digits>E<scale>", which from_chars rounds correctly to the nearest double.
  std::string canonical = "0." + significant + 'E';
  char buffer[24];
  const std::to_chars_result converted = std::to_chars(buffer, buffer + sizeof buffer, scale);
  canonical.append(buffer, converted.ptr);
  double magnitude = 0.0;
  const std::from_chars_result parsed =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(), magnitude);
  if (parsed.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone on a range error: decide it here.
    return scale > 0 ? sign * std::numeric_limits<double>::infinity() : 0.0;
  }
  if (magnitude == 0.0) return 0.0;
  return sign * magnitude;
}

}  // namespace

double parseNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isIgnoredInNumber(text[start])) ++start;
  if (start < text.size() && text[start] == '&') return parseRadixInteger(text.substr(start));
  return decimalValue(scanDecimalText(text.substr(start)));
}

float toStoredFloat(double parsed) {
  if (std::isnan(parsed)) return 0.0f;
  if (parsed > static_cast<double>(FLT_MAX)) return FLT_MAX;
  if (parsed < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
  return roundToFloat(parsed);
}

}  // namespace quellor
