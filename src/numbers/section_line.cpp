// Writing and reading the lines of a values file's own sections.
#include "numbers/section_line.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace quellor {

namespace {

// The recap's zone: the value's sign position stands in column 15.
constexpr std::size_t NameZoneWidth = 14;
// The recap's own heading and end line, which the sections follow.
constexpr std::string_view RecapHeading = "----[ Recap of Component Values ]----";
constexpr std::string_view RecapEnd = "----[ EOF ]----";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of digits at the start of the text.
std::size_t digitRun(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && isDigit(text[length])) ++length;
  return length;
}

}  // namespace

std::string sectionNameZone(std::string_view name) {
  std::string text(name);
  if (text.size() < NameZoneWidth) text.append(NameZoneWidth - text.size(), ' ');
  return text;
}

std::string sectionValueText(double value) {
  std::array<char, 64> digits{};
  const double magnitude = value < 0 ? -value : value;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  return std::string(value < 0 ? "-" : " ") + std::string(digits.data(), result.ptr);
}

std::optional<double> readSectionValue(std::string_view text) {
  // The shape first, by hand: the conversion below would also take "inf",
  // "nan", a second sign or a hexadecimal form, none of which the program
  // ever writes.
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  const std::size_t wholeDigits = digitRun(text.substr(at));
  at += wholeDigits;
  std::size_t fractionDigits = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    fractionDigits = digitRun(text.substr(at));
    at += fractionDigits;
  }
  if (wholeDigits + fractionDigits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponentDigits = digitRun(text.substr(at));
    if (exponentDigits == 0) return std::nullopt;
    at += exponentDigits;
  }
  if (at != text.size()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string_view trimmedSectionText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string sectionNumberLine(std::string_view name, double value, std::string_view unit) {
  return sectionNameZone(name) + sectionValueText(value) + " " + std::string(unit) + "\r\n";
}

std::string sectionWordLine(std::string_view name, std::string_view word) {
  return sectionNameZone(name) + " " + std::string(word) + "\r\n";
}

std::optional<SectionLineParts> splitSectionLine(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  return SectionLineParts{line.substr(0, blank), trimmedSectionText(line.substr(blank))};
}

std::optional<double> readValueInUnit(std::string_view rest, std::string_view unit) {
  const std::size_t unitStart = rest.find(' ');
  if (unitStart == std::string_view::npos) return std::nullopt;
  if (trimmedSectionText(rest.substr(unitStart)) != unit) return std::nullopt;
  return readSectionValue(rest.substr(0, unitStart));
}

bool skipPastTheRecap(std::istream& input) {
  std::string line;
  bool isInRecap = false;
  while (std::getline(input, line)) {
    const std::string_view text = trimmedSectionText(line);
    if (text == RecapHeading) isInRecap = true;
    if (isInRecap && text == RecapEnd) return true;
  }
  return false;
}

}  // namespace quellor
