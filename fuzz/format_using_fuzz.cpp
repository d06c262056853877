// Fuzz target: masks built from random literal pieces and fields, given random
// numbers (NaN, infinities, the float range's ends, denormals, negative zero,
// halves) and texts, and formatPlain of the same numbers. Each output is read
// back field by field: literals and text fields must be exact, a numeric field
// must have the field's shape (or the overflow mark and one of its two forms),
// say the value to within half a unit of its last place, and never hold
// anything but blanks, a sign, digits, a point and an exponent.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "numbers/number_mask.h"
#include "numbers/plain_number.h"

namespace {

using quellor::UsingItem;

// What is being checked, shown when a check fails.
std::string checkedMask;
std::string checkedOutput;
std::vector<double> checkedNumbers;

void checkAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "check at line %d failed\nmask:   \"%s\"\noutput: \"%s\"\nnumbers:", line,
               checkedMask.c_str(), checkedOutput.c_str());
  for (const double number : checkedNumbers) std::fprintf(stderr, " %.17g", number);
  std::fprintf(stderr, "\n");
  std::abort();
}
#define check(condition) checkAt((condition), __LINE__)

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Literal pieces as they stand in a mask, and what they print. None starts
// with a character that could join the field before it ('#', '.', a digit, a
// blank after an overflowed field is allowed: a full overflow has no blank).
struct Literal {
  std::string_view inMask;
  std::string_view printed;
};
constexpr Literal Literals[] = {
    {" ", " "},
    {"  ", "  "},
    {"-", "-"},
    {"<-", "<-"},
    {" Khz->", " Khz->"},
    {"=", "="},
    {":", ":"},
    {"(", "("},
    {")", ")"},
    {"/", "/"},
    {"KV", "KV"},
    {"usec", "usec"},
    {"__", "_"},
    {"_#", "#"},
    {"_!", "!"},
    {"_&", "&"},
    {"_.", "."},
    {"_\\", "\\"},
    {"\xce\xbc", "\xce\xbc"},
    {"_\xe2\x94\x82", "\xe2\x94\x82"},
};

// The characters a text item is made of (UTF-8), so that its width is known.
constexpr std::string_view TextCharacters[] = {
    "A", "b", "7", " ", "-", "#", "%", "\xc2\xb5", "\xe2\x96\x88", "\\"};

enum class PieceKind { Literal, Numeric, FixedText, WholeText };

struct Piece {
  PieceKind kind = PieceKind::Literal;
  const Literal* literal = nullptr;
  int integerPositions = 0;
  bool hasPoint = false;
  int decimalPlaces = 0;
  int width = 0;  // fixed text
};

struct TextItem {
  std::vector<std::string_view> characters;
  std::string text() const {
    std::string out;
    for (const std::string_view c : characters) out += c;
    return out;
  }
};

float pickFloat(FuzzedDataProvider& data) {
  constexpr float Special[] = {
      std::numeric_limits<float>::quiet_NaN(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      FLT_MAX,
      -FLT_MAX,
      FLT_MIN,
      std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::denorm_min(),
      0.0f,
      -0.0f,
      0.5f,
      -0.5f,
      2.5f,
      5.25f,
      9.5f,
      99.5f,
      0.05f,
      999999.5f,
      9999999.0f,
      12345678.0f,
      1e-30f,
      -0.004f,
      15000000000.0f,
  };
  if (data.ConsumeBool()) return data.PickValueInArray(Special);
  return std::bit_cast<float>(data.ConsumeIntegral<std::uint32_t>());
}

// ---------------------------------------------------------------------------
// Reading a numeric field's text back

struct NumericText {
  bool isOverflow = false;
  bool hasExponent = false;
  std::string integerPart;  // blanks, sign and digits as shown
  std::string decimals;
  int exponent = 0;
};

// Reads one numeric field at out[at]; moves at past it.
NumericText readNumeric(std::string_view out, std::size_t& at, const Piece& field) {
  NumericText shown;
  if (at < out.size() && out[at] == '%') {
    shown.isOverflow = true;
    ++at;
  }
  const auto readIntegerPart = [&](bool allowsBlanks) {
    if (allowsBlanks) {
      while (at < out.size() && out[at] == ' ') shown.integerPart += out[at++];
    }
    if (at < out.size() && out[at] == '-') shown.integerPart += out[at++];
    while (at < out.size() && isDigit(out[at])) shown.integerPart += out[at++];
  };
  if (shown.isOverflow) {
    readIntegerPart(true);
  } else {
    // Exactly P characters: blanks, the sign, digits.
    for (int i = 0; i < field.integerPositions; ++i) {
      check(at < out.size());
      shown.integerPart += out[at++];
    }
  }
  if (field.hasPoint) {
    check(at < out.size() && out[at] == '.');
    ++at;
    for (int i = 0; i < field.decimalPlaces; ++i) {
      check(at < out.size() && isDigit(out[at]));
      shown.decimals += out[at++];
    }
  }
  if (shown.isOverflow && at + 1 < out.size() && out[at] == 'E' &&
      (out[at + 1] == '+' || out[at + 1] == '-')) {
    shown.hasExponent = true;
    const bool isNegative = out[at + 1] == '-';
    at += 2;
    std::string digits;
    while (at < out.size() && isDigit(out[at])) digits += out[at++];
    check(digits.size() == 2 || (digits.size() == 3 && digits[0] != '0'));
    shown.exponent = std::stoi(digits) * (isNegative ? -1 : 1);
  }
  return shown;
}

// Blanks first, then at most one minus sign, then digits.
struct IntegerPart {
  int blanks = 0;
  bool isNegative = false;
  std::string digits;
};
IntegerPart splitIntegerPart(const std::string& text) {
  IntegerPart part;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  part.blanks = static_cast<int>(i);
  if (i < text.size() && text[i] == '-') {
    part.isNegative = true;
    ++i;
  }
  for (; i < text.size(); ++i) {
    check(isDigit(text[i]));
    part.digits += text[i];
  }
  return part;
}

double pow10(int exponent) { return std::pow(10.0, exponent); }

void checkNumericField(const NumericText& shown, const Piece& field, double value) {
  const IntegerPart part = splitIntegerPart(shown.integerPart);
  const int P = field.integerPositions;
  const int Q = field.decimalPlaces;
  const bool isNaN = std::isnan(value);
  if (std::isinf(value)) value = std::copysign(static_cast<double>(FLT_MAX), value);
  // The minus sign exactly for a negative value (zero and negative zero are not).
  check(part.isNegative == (!isNaN && value < 0.0));
  const int S = part.isNegative ? 1 : 0;

  std::string number = part.isNegative ? "-" : "";
  number += part.digits.empty() ? "0" : part.digits;
  number += "." + shown.decimals;
  if (shown.hasExponent) number += "E" + std::to_string(shown.exponent);
  const double read = std::strtod(number.c_str(), nullptr);
  const double magnitude = std::fabs(value);
  const double halfUnit = 0.5 * pow10(-Q);

  if (!shown.isOverflow) {
    check(static_cast<int>(shown.integerPart.size()) == P);
    // A single 0 before the point when a position is free, and no other
    // leading zero.
    if (part.digits.empty()) check(P - S == 0);
    if (part.digits.size() > 1) check(part.digits[0] != '0');
  } else if (!shown.hasExponent) {
    // In full: at most four characters too wide, and too wide it is.
    check(part.blanks == 0);
    const int width = static_cast<int>(shown.integerPart.size());
    check(width > P && width <= P + 4);
    if (!part.digits.empty()) check(part.digits[0] != '0');
    // (A minus sign alone overflows a field without integer positions.)
    if (!isNaN && P - S >= 0) {
      check(magnitude + halfUnit * (1 + 1e-9) >= pow10(P - S) * (1 - 1e-15));
    }
  } else {
    // Exponential: the mantissa laid out in the field (only a sign that does
    // not fit in it makes it wider), its first digit the value's first
    // significant digit.
    int M = std::max(P - 1, 0);
    if (M == 0 && Q == 0) M = 1;
    check(static_cast<int>(shown.integerPart.size()) == std::max(P, M + S));
    if (M > 0) {
      check(static_cast<int>(part.digits.size()) == M && part.digits[0] != '0');
    } else {
      check(part.digits.empty() || part.digits == "0");
      check(!shown.decimals.empty() && shown.decimals[0] != '0');
    }
    if (!isNaN) {
      check(magnitude + halfUnit * (1 + 1e-9) >= pow10(P + 4 - S) * (1 - 1e-15));
      const double relative = 0.5 * pow10(-(M + Q - 1));
      check(std::fabs(read - value) <= magnitude * (relative * (1 + 1e-9) + 1e-15));
    }
    return;
  }
  if (isNaN) return;
  // Rounded at the field's last place from the value's 16 significant digits.
  check(std::fabs(read - value) <= halfUnit * (1 + 1e-9) + magnitude * 1e-15);
}

// ---------------------------------------------------------------------------
// formatPlain

void checkPlainFloat(float item) {
  const std::string text = quellor::formatPlain(item);
  checkedMask = "formatPlain";
  checkedOutput = text;
  check(text.size() >= 3 && text.back() == ' ');
  const double value = static_cast<double>(item);
  const bool isNaN = std::isnan(value);
  check(text[0] == ((!isNaN && value < 0.0) ? '-' : ' '));
  const std::string body = text.substr(1, text.size() - 2);
  std::string digits;  // significant digits, as shown
  int pointPosition = 0;
  const std::size_t exponentAt = body.find('E');
  if (body == "0") {
    check(isNaN || value == 0.0);
    return;
  }
  if (exponentAt == std::string::npos) {
    // Fixed: no leading zero, a point only before more digits, no trailing zero after it.
    const std::size_t point = body.find('.');
    check(body[0] != '0');
    if (point != std::string::npos) {
      check(point + 1 < body.size() && body.back() != '0');
      check(body.find('.', point + 1) == std::string::npos);
    }
    bool isLeading = true;
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (body[i] == '.') continue;
      check(isDigit(body[i]));
      if (point != std::string::npos && i > point && isLeading && body[i] == '0') {
        --pointPosition;
        continue;
      }
      isLeading = false;
      digits += body[i];
      if (point == std::string::npos || i < point) ++pointPosition;
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  } else {
    const std::string mantissa = body.substr(0, exponentAt);
    check(isDigit(mantissa[0]) && mantissa[0] != '0');
    if (mantissa.size() > 1) {
      check(mantissa[1] == '.' && mantissa.size() > 2 && mantissa.back() != '0');
    }
    for (const char c : mantissa) {
      if (c != '.') {
        check(isDigit(c));
        digits += c;
      }
    }
    const std::string exponent = body.substr(exponentAt + 1);
    check(exponent.size() >= 3 && (exponent[0] == '+' || exponent[0] == '-'));
    for (std::size_t i = 1; i < exponent.size(); ++i) check(isDigit(exponent[i]));
    check(exponent.size() == 3 || exponent[1] != '0');
    pointPosition = std::stoi(exponent) + 1;
  }
  check(!digits.empty() && digits.size() <= 7);
  // Fixed form exactly when the last digit's power and the point allow it.
  const int lastDigitPower = pointPosition - static_cast<int>(digits.size());
  const bool isFixed = lastDigitPower >= -7 && lastDigitPower <= 7 && pointPosition <= 7;
  check(isFixed == (exponentAt == std::string::npos));
  if (isNaN) return;
  const double expected =
      std::isinf(value) ? std::copysign(static_cast<double>(FLT_MAX), value) : value;
  const double read = std::strtod(text.c_str(), nullptr);
  // Seven significant digits: half a unit of the seventh.
  const double unit = pow10(pointPosition - 7);
  check(std::fabs(read - expected) <= 0.5 * unit * (1 + 1e-9) + std::fabs(expected) * 1e-15);
}

void checkPlainInteger(std::int16_t item) {
  const std::string text = quellor::formatPlain(item);
  const std::string expected =
      (item < 0 ? "-" : " ") + std::to_string(item < 0 ? -static_cast<int>(item) : item) + " ";
  check(text == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);

  // The mask: pieces with a literal between every two fields (two fields side
  // by side would read as one), and at least one field.
  std::vector<Piece> pieces;
  const int pieceCount = data.ConsumeIntegralInRange(1, 9);
  bool lastWasField = false;
  int fieldCount = 0;
  for (int i = 0; i < pieceCount || fieldCount == 0; ++i) {
    Piece piece;
    int kind = lastWasField ? 0 : data.ConsumeIntegralInRange(0, 4);
    if (i >= pieceCount && !lastWasField) kind = 1;  // the input ran out before a field
    if (kind == 0) {
      piece.literal =
          &Literals[data.ConsumeIntegralInRange<std::size_t>(0, std::size(Literals) - 1)];
      lastWasField = false;
    } else if (kind <= 2) {
      piece.kind = PieceKind::Numeric;
      piece.integerPositions = data.ConsumeIntegralInRange(0, 12);
      piece.hasPoint = piece.integerPositions == 0 || data.ConsumeBool();
      if (piece.hasPoint) {
        piece.decimalPlaces = data.ConsumeIntegralInRange(piece.integerPositions == 0 ? 1 : 0, 10);
      }
      lastWasField = true;
    } else if (kind == 3) {
      piece.kind = PieceKind::FixedText;
      piece.width = data.ConsumeIntegralInRange(1, 12);
      lastWasField = true;
    } else {
      piece.kind = PieceKind::WholeText;
      lastWasField = true;
    }
    if (piece.kind != PieceKind::Literal) ++fieldCount;
    pieces.push_back(piece);
  }
  // The mask may start again after its last piece: a literal between its
  // last field and its first one too.
  if (lastWasField && pieces.front().kind != PieceKind::Literal) {
    Piece literal;
    literal.literal = &Literals[0];
    pieces.push_back(literal);
  }
  std::string mask;
  for (const Piece& piece : pieces) {
    switch (piece.kind) {
      case PieceKind::Literal:
        mask += piece.literal->inMask;
        break;
      case PieceKind::Numeric:
        mask.append(static_cast<std::size_t>(piece.integerPositions), '#');
        if (piece.hasPoint) mask += '.';
        mask.append(static_cast<std::size_t>(piece.decimalPlaces), '#');
        break;
      case PieceKind::FixedText:
        // "!" for width 1, else a backslash, blanks and a backslash.
        if (piece.width == 1) {
          mask += '!';
        } else {
          mask += '\\';
          mask.append(static_cast<std::size_t>(piece.width - 2), ' ');
          mask += '\\';
        }
        break;
      case PieceKind::WholeText:
        mask += '&';
        break;
    }
  }

  // Usually one item per field; sometimes fewer (the output stops at the first
  // field without one) or more (the mask starts again).
  int itemCount = fieldCount;
  if (data.ConsumeIntegralInRange(0, 3) == 0)
    itemCount = data.ConsumeIntegralInRange(0, 3 * fieldCount);
  std::vector<UsingItem> items;
  std::vector<TextItem> texts;
  std::vector<double> numbers;
  std::size_t piece = 0;
  for (int i = 0; i < itemCount; ++i) {
    while (pieces[piece].kind == PieceKind::Literal) piece = (piece + 1) % pieces.size();
    if (pieces[piece].kind == PieceKind::Numeric) {
      if (data.ConsumeIntegralInRange(0, 3) == 0) {
        const auto integer = data.ConsumeIntegral<std::int16_t>();
        items.emplace_back(integer);
        numbers.push_back(integer);
        checkPlainInteger(integer);
      } else {
        const float value = pickFloat(data);
        items.emplace_back(value);
        numbers.push_back(static_cast<double>(value));
        checkPlainFloat(value);
      }
      texts.emplace_back();
    } else {
      TextItem text;
      const int length = data.ConsumeIntegralInRange(0, 16);
      for (int k = 0; k < length; ++k)
        text.characters.push_back(data.PickValueInArray(TextCharacters));
      items.emplace_back(text.text());
      texts.push_back(text);
      numbers.push_back(0);
    }
    piece = (piece + 1) % pieces.size();
  }

  const std::string out = quellor::formatUsing(mask, items);
  checkedMask = mask;
  checkedOutput = out;
  checkedNumbers = numbers;

  // Read it back piece by piece, the mask starting again while items remain.
  std::size_t at = 0;
  std::size_t nextItem = 0;
  for (std::size_t p = 0;; p = (p + 1) % pieces.size()) {
    if (p == 0 && nextItem > 0 && nextItem >= items.size()) break;
    const Piece& current = pieces[p];
    if (current.kind == PieceKind::Literal) {
      const std::string_view printed = current.literal->printed;
      check(out.compare(at, printed.size(), printed) == 0);
      at += printed.size();
      continue;
    }
    if (nextItem >= items.size()) break;
    if (current.kind == PieceKind::Numeric) {
      const NumericText shown = readNumeric(out, at, current);
      checkNumericField(shown, current, numbers[nextItem]);
    } else {
      std::string expected;
      const std::vector<std::string_view>& characters = texts[nextItem].characters;
      if (current.kind == PieceKind::WholeText) {
        expected = texts[nextItem].text();
      } else {
        for (int k = 0; k < current.width; ++k) {
          expected += k < static_cast<int>(characters.size())
                          ? characters[static_cast<std::size_t>(k)]
                          : std::string_view(" ");
        }
      }
      check(out.compare(at, expected.size(), expected) == 0);
      at += expected.size();
    }
    ++nextItem;
  }
  check(at == out.size());
  return 0;
}
