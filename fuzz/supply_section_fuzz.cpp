// Fuzz target: any bytes as a values file given to the supply section's
// reader, beside a small reader of the same format written here apart from
// the program's. Both must take the same files and read the same values; a
// supply taken must hold only finite values within their entries' limits and
// known letters, and read back the same from the section the program writes.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "params/parameter_table.h"
#include "supply/supply_section.h"

namespace {

// Aborting, unlike assert, still stops the run in a build with NDEBUG, and the fuzzer records the
// input as a crash.
void check(bool condition) {
  if (!condition) std::abort();
}

// ---- The reference reader -------------------------------------------------

std::string stripped(const std::string& line) {
  std::size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
  std::size_t last = line.size();
  // A CR comes off the end only, so a line holding just a CR becomes empty, while a CR before
  // other text stays and spoils the match.
  while (last > first &&
         (line[last - 1] == ' ' || line[last - 1] == '\t' || line[last - 1] == '\r'))
    --last;
  return line.substr(first, last - first);
}

// A decimal number: an optional minus sign, digits with at most one point (at
// least one digit), an optional exponent with its own optional sign.
std::optional<double> decimal(const std::string& text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  std::size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  }
  // Counting digits on both sides of the point together lets "5." and ".5" through and refuses "-"
  // and ".".
  if (digits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++exponentDigits;
    // strtod would read "1e+" as 1 and stop there; here it is refused.
    if (exponentDigits == 0) return std::nullopt;
  }
  // The whole text must fit the form before strtod sees it, so "inf", "0x10" and "+5", which
  // strtod takes, are refused.
  if (at != text.size()) return std::nullopt;
  const double value = std::strtod(text.c_str(), nullptr);
  // A well-formed number can still overflow: "1e999" comes back from strtod as infinity.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

struct NumberLine {
  const char* name;
  const char* unit;
  float low;
  float high;
};
// The entries' names, units and limits, in the order the program keeps them.
constexpr std::array<NumberLine, 9> NumberLines{{
    {"Vout", "KV", 0.1f, 300},
    {"Iout", "mA", 1, 10000},
    {"f", "Hz", 50, 60},
    {"rpm", "rpm", 60, 30000},
    {"E", "electrodes", 1, 100},
    {"Ccap", "uF", 0.0001f, 100},
    {"Vcap", "KV", 0.1f, 500},
    {"margin", "times V0", 1, 10},
    {"C1want", "uF", 0.001f, 0.999f},
}};
const std::map<std::string, std::map<std::string, char>> LetterWords{
    {"Transformer",
     {{"Neon sign", 'N'}, {"Oil burner", 'O'}, {"Microwave oven", 'M'}, {"Pole/potential", 'P'}}},
    {"Gap", {{"Static", 'S'}, {"Rotary", 'R'}}},
    {"Synchronous", {{"Yes", 'Y'}, {"No", 'N'}}},
};

struct ReferenceSupply {
  std::array<double, 9> values{};
  std::map<std::string, char> letters;
};

// Tries 120 * hertz / poles for even pole counts, within half a turn per minute: at 60 Hz four
// poles give 1800, so 1800.5 passes and 1801 does not. At 1000 poles the speed is down to 7.2,
// well below the lowest rpm the limits let in, so the loop covers the range.
bool isSynchronousSpeed(double rpm, double hertz) {
  for (int poles = 2; poles <= 1000; poles += 2) {
    if (std::fabs(rpm - 120 * hertz / poles) <= 0.5) return true;
  }
  return false;
}

std::optional<ReferenceSupply> referenceRead(const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream input(file);
  for (std::string line; std::getline(input, line);) lines.push_back(line);
  // Both searches share one index, so an EOF line counts only after the recap heading. If either
  // line is missing, the index ends at lines.size() and the one test below catches both cases.
  std::size_t at = 0;
  while (at < lines.size() && stripped(lines[at]) != "----[ Recap of Component Values ]----") ++at;
  while (at < lines.size() && stripped(lines[at]) != "----[ EOF ]----") ++at;
  if (at == lines.size()) return std::nullopt;
  ++at;
  // Blank lines and other whole sections, then the heading.
  for (;; ++at) {
    // The length is that of the raw line, with its blanks and CR: 200 characters pass, 201 refuse
    // the file.
    if (at == lines.size() || lines[at].size() > 200) return std::nullopt;
    const std::string text = stripped(lines[at]);
    if (text.empty()) continue;
    if (text == "----[ Supply ]----") break;
    // The two marks take six characters each, so more than 12 means a name of at least one
    // character. An end line met here closes nothing and refuses the file.
    const bool isHeading = text.size() > 12 && text.rfind("----[ ", 0) == 0 &&
                           text.compare(text.size() - 6, 6, " ]----") == 0 &&
                           text.rfind("----[ End of ", 0) != 0;
    if (!isHeading) return std::nullopt;
    // Dropping the first six characters keeps the name and the closing mark: "----[ Gap ]----"
    // gives "----[ End of Gap ]----".
    const std::string end = "----[ End of " + text.substr(6);
    // Lines inside the other section are checked for length alone, so a supply heading among them
    // is passed over. The outer loop's increment then steps off the end line.
    for (++at;; ++at) {
      if (at == lines.size() || lines[at].size() > 200) return std::nullopt;
      if (stripped(lines[at]) == end) break;
    }
  }
  ReferenceSupply supply;
  std::array<bool, 9> isNumberSeen{};
  for (++at;; ++at) {
    if (at == lines.size() || lines[at].size() > 200) return std::nullopt;
    const std::string text = stripped(lines[at]);
    if (text == "----[ End of Supply ]----") break;
    const std::size_t blank = text.find(' ');
    // An empty line has no blank either, so blank lines are refused inside the section though
    // allowed before it. A tab does not separate the name.
    if (blank == std::string::npos) return std::nullopt;
    const std::string name = text.substr(0, blank);
    const std::string rest = stripped(text.substr(blank));
    if (const auto words = LetterWords.find(name); words != LetterWords.end()) {
      const auto word = words->second.find(rest);
      // A second line of the same name refuses the file, even when it repeats the same word.
      if (word == words->second.end() || supply.letters.count(name) != 0) return std::nullopt;
      supply.letters[name] = word->second;
      continue;
    }
    bool isKnown = false;
    for (std::size_t i = 0; i < NumberLines.size(); ++i) {
      if (name != NumberLines[i].name) continue;
      // Only the first blank divides value from unit, since a unit may hold blanks itself: "2.5
      // times V0" gives "2.5" and "times V0".
      const std::size_t unitAt = rest.find(' ');
      if (isNumberSeen[i] || unitAt == std::string::npos) return std::nullopt;
      if (stripped(rest.substr(unitAt)) != NumberLines[i].unit) return std::nullopt;
      const std::optional<double> value = decimal(rest.substr(0, unitAt));
      if (!value) return std::nullopt;
      supply.values[i] = *value;
      isNumberSeen[i] = isKnown = true;
    }
    if (!isKnown) return std::nullopt;
  }
  for (const bool seen : isNumberSeen) {
    if (!seen) return std::nullopt;
  }
  // Only names from LetterWords get into the map, so equal sizes mean that no letter line is
  // missing.
  if (supply.letters.size() != LetterWords.size()) return std::nullopt;
  // A value is within its limits when it rounds to a float within them.
  for (std::size_t i = 0; i < NumberLines.size(); ++i) {
    const double value = supply.values[i];
    // This must come before the cast: converting a double beyond float's range is undefined
    // behaviour.
    if (!(std::fabs(value) <= 1e30)) return std::nullopt;
    const auto stored = static_cast<float>(value);
    // The double 0.1 lies just below 0.1f and would fail a comparison in double; rounded to float
    // it equals the limit and passes.
    if (!(NumberLines[i].low <= stored && stored <= NumberLines[i].high)) return std::nullopt;
  }
  const double hertz = supply.values[2];
  // Compared as a double, so 55 is refused though within the limits, and so is 50.0000001, which
  // rounds to 50 as a float.
  if (hertz != 50 && hertz != 60) return std::nullopt;
  if (supply.values[4] != std::floor(supply.values[4])) return std::nullopt;
  // Indexing the map adds no entries here, because the size test above has shown all the letters
  // present. A static gap may have any speed.
  if (supply.letters["Gap"] == 'R' && supply.letters["Synchronous"] == 'Y' &&
      !isSynchronousSpeed(supply.values[3], hertz)) {
    return std::nullopt;
  }
  return supply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quellor::ParameterTable table = quellor::buildParameterTable();
  const std::string file(reinterpret_cast<const char*>(data), size);
  std::istringstream input(file);
  const std::optional<quellor::SupplyEntries> read =
      quellor::readSupplySection(input, table).entries;
  const std::optional<ReferenceSupply> reference = referenceRead(file);
  check(read.has_value() == reference.has_value());
  if (!read) return 0;
  // Exact equality: both readers must arrive at the same double and keep the entries in the same
  // order.
  check(read->values == reference->values);
  check(read->transformerLetter == reference->letters.at("Transformer"));
  check(read->gapLetter == reference->letters.at("Gap"));
  check(read->synchronousLetter == reference->letters.at("Synchronous"));
  check(read->isPartOfDesign);
  for (const double value : read->values) check(std::isfinite(value));
  // The section text is put after the recap heading and EOF line because a reading starts only
  // past them. The values must survive exactly, so the written digits have to be enough to give
  // back each double.
  std::istringstream again("----[ Recap of Component Values ]----\r\n----[ EOF ]----\r\n" +
                           quellor::supplySectionText(*read));
  const std::optional<quellor::SupplyEntries> reread =
      quellor::readSupplySection(again, table).entries;
  check(reread && reread->values == read->values &&
        reread->transformerLetter == read->transformerLetter &&
        reread->gapLetter == read->gapLetter &&
        reread->synchronousLetter == read->synchronousLetter);
  return 0;
}
