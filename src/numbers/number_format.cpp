// Plain number texts, display masks and the reading of number texts. Every
// digit comes from a locale-free decimal string (std::to_chars/from_chars) and
// is rounded on that string, so the screen never depends on printf or a locale.
#include "numbers/number_format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "console/console.h"
#include "numbers/numerics.h"

namespace quellor {

namespace {

// A magnitude as a decimal digit string: value = 0.digits x 10^pointPosition.
// No leading or trailing zeros in digits; an empty digit string is zero.
// pointPosition is the number of digits before the decimal point in
// positional form (0 or negative for magnitudes below 1).
struct DecimalDigits {
  std::string digits;
  int pointPosition = 0;
  bool isNegative = false;  // held apart from the digits; zero is never negative
};

void dropTrailingZeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.pointPosition = 0;
}

// The value to at most 16 significant digits, rounded to nearest, with the
// trailing zeros dropped. Infinity stands as the largest float, as an
// overflowed result is shown everywhere else; NaN (never produced by parsing
// or storing) shows as zero rather than as garbage digits.
DecimalDigits decimalDigitsOf(double value) {
  DecimalDigits number;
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
  if (text[exponentDigitsAt] == '+') ++exponentDigitsAt;
  std::from_chars(text.data() + exponentDigitsAt, text.data() + text.size(), exponent);
  number.pointPosition = exponent + 1;
  dropTrailingZeros(number);
  return number;
}

// Keeps the first keptDigits significant digits (none, or a negative count,
// when the rounding place lies at or above the first digit). Half away from
// zero on the digit string: a first dropped digit of 5 or more raises the
// magnitude by one unit in the last kept place, carrying as far as needed.
// The sign is untouched, so a negative value that rounds to zero stays negative.
void roundHalfAwayFromZero(DecimalDigits& number, int keptDigits) {
  if (number.digits.empty() || keptDigits >= static_cast<int>(number.digits.size())) return;
  if (keptDigits < 0) {
    number.digits.clear();
    number.pointPosition = 0;
    return;
  }
  const auto kept = static_cast<std::size_t>(keptDigits);
  const bool roundsUp = number.digits[kept] >= '5';
  number.digits.resize(kept);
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

// The digit of the given positional place: place 1 is the first digit before
// the point, place 0 the first after it, -1 the next, and so on downwards.
char digitAtPlace(const DecimalDigits& number, int place) {
  const int index = number.pointPosition - place;  // 0-based into digits
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

void appendExponent(std::string& text, int exponent) {
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text += '0';
  char buffer[12];
  const std::to_chars_result converted = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  text.append(buffer, converted.ptr);
}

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

// ---------------------------------------------------------------------------
// Mask fields

enum class FieldKind { Numeric, FixedText, WholeText };

struct MaskField {
  FieldKind kind = FieldKind::Numeric;
  int integerPositions = 0;  // numeric
  int decimalPlaces = 0;     // numeric
  bool hasPoint = false;     // numeric
  int width = 0;             // fixed-width text
  std::size_t length = 0;    // characters of the mask the field occupies
};

constexpr std::size_t MaxNumericFieldLength = 24;

// The number of bytes of the UTF-8 character starting at text[at], so that a
// literal multi-byte character is copied whole (never split by an escape).
std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  return std::min(length, text.size() - at);
}

// The field that starts at mask[at], if one does.
bool readFieldAt(std::string_view mask, std::size_t at, MaskField& field) {
  const char c = mask[at];
  const bool startsWithPoint = c == '.' && at + 1 < mask.size() && mask[at + 1] == '#';
  if (c == '#' || startsWithPoint) {
    field = MaskField{};
    std::size_t i = at;
    while (i < mask.size() && mask[i] == '#' && i - at < MaxNumericFieldLength) {
      ++field.integerPositions;
      ++i;
    }
    if (i < mask.size() && mask[i] == '.' && i - at < MaxNumericFieldLength) {
      field.hasPoint = true;
      ++i;
      while (i < mask.size() && mask[i] == '#' && i - at < MaxNumericFieldLength) {
        ++field.decimalPlaces;
        ++i;
      }
    }
    field.length = i - at;
    return true;
  }
  if (c == '!' || c == '&') {
    field = MaskField{};
    field.kind = c == '!' ? FieldKind::FixedText : FieldKind::WholeText;
    field.width = 1;
    field.length = 1;
    return true;
  }
  if (c == '\\') {
    std::size_t i = at + 1;
    while (i < mask.size() && mask[i] == ' ') ++i;
    if (i < mask.size() && mask[i] == '\\') {
      field = MaskField{};
      field.kind = FieldKind::FixedText;
      field.length = i - at + 1;
      field.width = static_cast<int>(field.length);
      return true;
    }
  }
  return false;
}

// Integer part and decimals of a number laid out in a field of P positions:
// the sign, a single 0 when there is no integer digit and a position is free,
// the integer digits, then the point and exactly Q decimals. Leading blanks
// make the integer part P wide; when it is wider there are none.
std::string layOutNumber(const DecimalDigits& number, int integerDigits, const MaskField& field) {
  const int signWidth = number.isNegative ? 1 : 0;
  const int spare = field.integerPositions - (integerDigits + signWidth);
  const bool showsLeadingZero = integerDigits == 0 && spare >= 1;
  std::string text;
  const int blanks = spare - (showsLeadingZero ? 1 : 0);
  if (blanks > 0) text.append(static_cast<std::size_t>(blanks), ' ');
  if (number.isNegative) text += '-';
  if (showsLeadingZero) text += '0';
  for (int place = integerDigits; place >= 1; --place) text += digitAtPlace(number, place);
  if (field.hasPoint) {
    text += '.';
    for (int place = 0; place > -field.decimalPlaces; --place) text += digitAtPlace(number, place);
  }
  return text;
}

// Mask overflow: a number wider than its field is shown after a percent sign,
// in full when it is at most four characters too wide, otherwise as a mantissa
// laid out in the field's positions followed by an exponent.
std::string formatNumericField(double value, const MaskField& field) {
  const DecimalDigits exact = decimalDigitsOf(value);
  DecimalDigits rounded = exact;
  roundHalfAwayFromZero(rounded, rounded.pointPosition + field.decimalPlaces);
  const int integerDigits = rounded.digits.empty() ? 0 : std::max(rounded.pointPosition, 0);
  const int signWidth = rounded.isNegative ? 1 : 0;
  const int excess = integerDigits + signWidth - field.integerPositions;
  if (excess <= 0) return layOutNumber(rounded, integerDigits, field);
  if (excess <= 4) return '%' + layOutNumber(rounded, integerDigits, field);

  int mantissaDigits = std::max(field.integerPositions - 1, 0);
  if (mantissaDigits == 0 && field.decimalPlaces == 0) mantissaDigits = 1;
  DecimalDigits mantissa = exact;
  roundHalfAwayFromZero(mantissa, mantissaDigits + field.decimalPlaces);
  // Shift the point so that the first significant digit leads the mantissa.
  const int exponent = mantissa.pointPosition - mantissaDigits;
  mantissa.pointPosition = mantissaDigits;
  std::string text = '%' + layOutNumber(mantissa, mantissaDigits, field);
  appendExponent(text, exponent);
  return text;
}

// The first width characters of the text, padded with blanks to that width.
std::string formatTextField(std::string_view text, int width) {
  std::string out;
  std::size_t at = 0;
  int shown = 0;
  while (shown < width && at < text.size()) {
    const std::size_t length = characterLength(text, at);
    out.append(text.substr(at, length));
    at += length;
    ++shown;
  }
  out.append(static_cast<std::size_t>(width - shown), ' ');
  return out;
}

double numberOf(const UsingItem& item) {
  if (const float* f = std::get_if<float>(&item)) return static_cast<double>(*f);
  if (const std::int16_t* i = std::get_if<std::int16_t>(&item)) return static_cast<double>(*i);
  // A text given to a numeric field: no caller does this; read it as typed.
  return parseNumber(std::get<std::string>(item));
}

std::string textOf(const UsingItem& item) {
  if (const std::string* s = std::get_if<std::string>(&item)) return *s;
  // A number given to a text field: no caller does this; show its plain text.
  if (const float* f = std::get_if<float>(&item)) return formatPlainValue(static_cast<double>(*f));
  return formatPlainValue(static_cast<double>(std::get<std::int16_t>(item)));
}

std::string formatField(const MaskField& field, const UsingItem& item) {
  switch (field.kind) {
    case FieldKind::Numeric:
      return formatNumericField(numberOf(item), field);
    case FieldKind::FixedText:
      return formatTextField(textOf(item), field.width);
    case FieldKind::WholeText:
      return textOf(item);
  }
  return {};
}

// ---------------------------------------------------------------------------
// Number texts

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

std::string formatPlain(float value) { return formatPlainValue(static_cast<double>(value)); }

std::string formatPlain(std::int16_t value) { return formatPlainValue(static_cast<double>(value)); }

std::string formatUsing(std::string_view mask, const std::vector<UsingItem>& items) {
  std::string out;
  std::size_t nextItem = 0;
  std::size_t firstItemOfPass = 0;
  std::size_t at = 0;
  MaskField field;
  for (;;) {
    if (at >= mask.size()) {
      // The mask starts again while items remain. A pass that placed no item
      // means the mask has no field: its literal text is printed once, since
      // restarting it for the items would never end.
      if (nextItem >= items.size() || nextItem == firstItemOfPass) break;
      firstItemOfPass = nextItem;
      at = 0;
    }
    if (mask[at] == '_') {
      // The escaped character prints as itself; the underscore does not print.
      ++at;
      if (at >= mask.size()) continue;
      const std::size_t length = characterLength(mask, at);
      out.append(mask.substr(at, length));
      at += length;
      continue;
    }
    if (readFieldAt(mask, at, field)) {
      // Literal text after the last field that receives an item is dropped.
      if (nextItem >= items.size()) break;
      out += formatField(field, items[nextItem]);
      ++nextItem;
      at += field.length;
      continue;
    }
    const std::size_t length = characterLength(mask, at);
    out.append(mask.substr(at, length));
    at += length;
  }
  return out;
}

void writeNumber(Console& console, float value) { console.write(formatPlain(value)); }

void writeNumber(Console& console, std::int16_t value) { console.write(formatPlain(value)); }

void writeUsing(Console& console, std::string_view mask, const std::vector<UsingItem>& items,
                bool endLine) {
  console.writeCharacters(formatUsing(mask, items));
  if (endLine) console.newLine();
}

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
