// Reading a typed quantity in two steps: the answer cut into tokens (numbers,
// words, marks, the fraction bar), then the tokens read as terms of a number
// and its unit. Anything left over refuses the whole answer.
#include "numbers/quantity_entry.h"

#include <cctype>
#include <cstddef>
#include <vector>

#include "numbers/number_parse.h"

namespace quellor {

namespace {

// Kinds are told apart by characters alone. Other takes whatever is no number, letter run or
// slash, so it covers unit marks as well as a sign or point without digits; only the rules later
// decide which marks are units.
enum class TokenKind { Number, Word, Slash, Other };

// The text is a view into the answer, so a token is valid only as long as the answer's characters
// are. spanOf relies on all tokens sharing that one buffer.
struct Token {
  TokenKind kind;
  std::string_view text;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// std::isalpha is undefined for negative values other than EOF, hence the cast before a char is
// passed to it.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Digits with at most one point, at least one digit; an exponent only where a
// digit follows the e (after its sign), so that "1em" is not read as 1e.
std::size_t numberLength(std::string_view text, std::size_t at) {
  std::size_t end = at;
  // A sign is accepted on any number here; readQuantity refuses it on later terms.
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  bool hasDigit = false;
  bool hasPoint = false;
  while (end < text.size() && (isDigit(text[end]) || (text[end] == '.' && !hasPoint))) {
    hasPoint = hasPoint || text[end] == '.';
    hasDigit = hasDigit || isDigit(text[end]);
    ++end;
  }
  // A lone sign or point is no number: 0 makes tokensOf try the other kinds.
  if (!hasDigit) return 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    // A separate index leaves end untouched when no exponent digits follow: "1em" gives length 1,
    // and "em" becomes a word.
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && isDigit(text[exponent])) {
      while (exponent < text.size() && isDigit(text[exponent])) ++exponent;
      end = exponent;
    }
  }
  return end - at;
}

std::vector<Token> tokensOf(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    // Numbers are tried first so that a sign or leading point stays with its digits: "-.5" is one
    // token.
    if (const std::size_t length = numberLength(text, at); length > 0) {
      tokens.push_back({TokenKind::Number, text.substr(at, length)});
      at += length;
      continue;
    }
    if (isLetter(text[at])) {
      std::size_t end = at;
      while (end < text.size() && isLetter(text[end])) ++end;
      tokens.push_back({TokenKind::Word, text.substr(at, end - at)});
      at = end;
      continue;
    }
    // A mark is a word of one character; every other character is kept
    // alone so that the refusal can name it.
    const TokenKind kind = text[at] == '/' ? TokenKind::Slash : TokenKind::Other;
    tokens.push_back({kind, text.substr(at, 1)});
    ++at;
  }
  return tokens;
}

// Digits only, so a sign, point or exponent fails; fraction parts must pass this.
bool isWholeNumber(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

bool isSameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The pointer leads into the rules' own table, so the same word in another case yields the same
// address, which the repeat check in readQuantity compares.
const QuantityUnit* findUnit(std::string_view word, const QuantityRules& rules) {
  for (const QuantityUnit& unit : rules.units) {
    if (isSameWord(word, unit.word)) return &unit;
  }
  return nullptr;
}

// A unit is a word or one of the marks the rules list.
bool isUnitToken(const Token& token, const QuantityRules& rules) {
  // Even an unlisted word counts as a unit, so that readQuantity can refuse it by name.
  if (token.kind == TokenKind::Word) return true;
  return token.kind == TokenKind::Other && findUnit(token.text, rules) != nullptr;
}

QuantityReading refusal(std::string problem) { return {std::nullopt, std::move(problem)}; }

std::string quoted(std::string_view text) { return "\"" + quotedForMessage(text) + "\""; }

// The tokens from `first` to before `end` as the answer wrote them.
std::string_view spanOf(const std::vector<Token>& tokens, std::size_t first, std::size_t end) {
  // Needs end greater than first. The blanks between the tokens are kept as typed.
  const char* start = tokens[first].text.data();
  const char* stop = tokens[end - 1].text.data() + tokens[end - 1].text.size();
  return {start, static_cast<std::size_t>(stop - start)};
}

}  // namespace

// A longer text needs a width of at least 3, since width - 3 is unsigned. At 16, a text of 20
// characters keeps 13 and gains the dots.
std::string quotedForMessage(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  return std::string(text.substr(0, width - 3)) + "...";
}

QuantityReading readQuantity(std::string_view answer, const QuantityRules& rules) {
  const std::vector<Token> tokens = tokensOf(answer);
  if (tokens.empty()) return refusal("No number was given.");
  double total = 0;
  std::size_t termCount = 0;
  bool hasBareTerm = false;
  std::vector<const QuantityUnit*> unitsUsed;
  std::size_t at = 0;
  while (at < tokens.size()) {
    const std::size_t termStart = at;
    const Token& first = tokens[at];
    // Tested before the general case below, so an unknown mark is called not understood, while a
    // slash, a word or a listed mark is told that its number is missing.
    if (first.kind == TokenKind::Other && !isUnitToken(first, rules)) {
      return refusal(quoted(first.text) + " is not understood here: type a number and its unit.");
    }
    if (first.kind != TokenKind::Number) {
      return refusal(quoted(first.text) + " has no number before it.");
    }
    if (termCount > 0 && (first.text.front() == '+' || first.text.front() == '-')) {
      return refusal("Only the first number may have a sign: " + quoted(first.text) + ".");
    }
    double magnitude = parseNumber(first.text);
    ++at;
    // A fraction, alone (1/4) or after a whole number (3 1/2).
    const bool isFraction = at < tokens.size() && tokens[at].kind == TokenKind::Slash;
    // Two tokens of lookahead tell "3 1/2" from "3 ft" or "3 6 in", where the second number starts
    // a term of its own.
    const bool isMixed = !isFraction && at + 1 < tokens.size() &&
                         tokens[at].kind == TokenKind::Number &&
                         tokens[at + 1].kind == TokenKind::Slash;
    if (isFraction || isMixed) {
      // In "1/4" the numerator is the number just passed, token 0, with the denominator at 2; in
      // "3 1/2" they are tokens 1 and 3.
      const std::size_t numeratorAt = isFraction ? at - 1 : at;
      const std::size_t denominatorAt = numeratorAt + 2;
      const std::string_view wholePart = isMixed ? first.text : std::string_view{};
      std::string_view sign;
      std::string_view numerator = tokens[numeratorAt].text;
      // The sign is set aside because isWholeNumber takes digits only. In a mixed number the
      // numerator keeps its sign, so "3 -1/2" is refused.
      if (isFraction && (numerator.front() == '+' || numerator.front() == '-')) {
        sign = numerator.substr(0, 1);
        numerator.remove_prefix(1);
      }
      if (isMixed && (wholePart.front() == '+' || wholePart.front() == '-')) {
        sign = wholePart.substr(0, 1);
      }
      // For "1/" there is no denominator token, so the quoted span stops at the last one.
      const std::size_t end = denominatorAt < tokens.size() ? denominatorAt + 1 : tokens.size();
      const std::string_view written = spanOf(tokens, termStart, end);
      const bool isWholeMixed =
          !isMixed || isWholeNumber(sign.empty() ? wholePart : wholePart.substr(1));
      // The bounds test must come first: it guards the later reads of the denominator token.
      if (denominatorAt >= tokens.size() || tokens[denominatorAt].kind != TokenKind::Number ||
          !isWholeNumber(numerator) || !isWholeNumber(tokens[denominatorAt].text) ||
          !isWholeMixed) {
        return refusal(quoted(written) + ": a fraction is written 1/4 or 3 1/2.");
      }
      const double denominator = parseNumber(tokens[denominatorAt].text);
      if (denominator == 0) return refusal(quoted(written) + " divides by zero.");
      const double fraction = parseNumber(numerator) / denominator;
      const double whole = isMixed ? parseNumber(wholePart) : 0;
      // The fraction enlarges the size before the sign is applied: "-3 1/2" is -(3 + 0.5) = -3.5,
      // not -2.5. Taking the sign from the text also makes "-0 1/2" come out as -0.5.
      const double size = (whole < 0 ? -whole : whole) + fraction;
      magnitude = sign == "-" ? -size : size;
      at = denominatorAt + 1;
    }
    const QuantityUnit* unit = nullptr;
    if (at < tokens.size() && isUnitToken(tokens[at], rules)) {
      unit = findUnit(tokens[at].text, rules);
      if (unit == nullptr) {
        return refusal(quoted(tokens[at].text) + " is not a unit taken here.");
      }
      // Runs before the compound test below, so "3 ft 6 ft" is reported as a repeated unit even
      // where only one number is taken.
      for (const QuantityUnit* used : unitsUsed) {
        if (used == unit) return refusal(quoted(tokens[at].text) + " is given twice.");
      }
      unitsUsed.push_back(unit);
      ++at;
    }
    const std::string_view written = spanOf(tokens, termStart, at);
    // These checks wait until the term is read to its end, so that the message can quote it
    // together with its unit.
    if (termCount > 0) {
      const std::string_view before = spanOf(tokens, 0, termStart);
      if (!rules.takesCompound) {
        return refusal("One number is taken: " + quoted(written) + " follows " + quoted(before) +
                       ".");
      }
      if (unit == nullptr) {
        return refusal(quoted(written) + " after " + quoted(before) + " has no unit.");
      }
      // Reached when this term has a unit but an earlier one had none, as in "3 6 in".
      if (hasBareTerm) {
        return refusal(quoted(before) + " before " + quoted(written) + " has no unit.");
      }
    }
    hasBareTerm = hasBareTerm || unit == nullptr;
    // Goes through the common base into the bare unit, whose size must not be 0. With inches bare
    // (0.0254) and feet 0.3048, "3 ft 6 in" adds 36 and 6 to give 42.
    total += unit == nullptr ? magnitude : magnitude * unit->size / rules.bareUnitSize;
    ++termCount;
  }
  return {total, {}};
}

}  // namespace quellor
