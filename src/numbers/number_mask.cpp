// Display masks. Every digit comes from the locale-free decimal string and is
// rounded half away from zero on that string, so the screen never depends on
// printf or a locale.
#include "numbers/number_mask.h"

#include <algorithm>
#include <cstddef>

#include "numbers/decimal_digits.h"
#include "numbers/number_parse.h"
#include "numbers/plain_number.h"

namespace quellor {

namespace {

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
  if (const float* f = std::get_if<float>(&item)) return formatPlain(*f);
  return formatPlain(std::get<std::int16_t>(item));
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

}  // namespace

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

}  // namespace quellor
