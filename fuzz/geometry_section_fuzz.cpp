// Fuzz target: any bytes as a values file given to the geometry section's
// reader. A geometry it takes must hold only finite values within their
// entries' limits, a known topload and a strap's sizes both or neither, and must read back the same
// from the section this program would write for it. And the reading must be the one a small
// reference reader below gets from the same bytes, written apart from the reader from the rules of
// the section: where it starts, which lines it takes, what a value looks like, which lines must be
// there.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/geometry_section.h"
#include "params/parameter_table.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// ---------------------------------------------------------------------------
// The reference reader: the whole file in memory, one line at a time.
// ---------------------------------------------------------------------------

// The lines as a line reader gives them: split at each LF, a last piece
// without one counting as a line when it holds anything.
std::vector<std::string> linesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n') {
      lines.emplace_back(bytes.substr(start, at - start));
      start = at + 1;
    }
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

// Blanks and tabs off both ends, and CRs, blanks and tabs off the end.
std::string trim(const std::string& line) {
  std::size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
  std::size_t last = line.size();
  while (last > first &&
         (line[last - 1] == ' ' || line[last - 1] == '\t' || line[last - 1] == '\r')) {
    --last;
  }
  return line.substr(first, last - first);
}

// A value as the program writes one: a minus or nothing, digits with one
// point at most, an exponent; and finite.
std::optional<double> referenceValue(const std::string& text) {
  static const std::regex shape(R"(-?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  if (!std::regex_match(text, shape)) return std::nullopt;
  const double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// What the text says is the rest of the line after its first blank, trimmed.
bool splitAtFirstBlank(const std::string& text, std::string& first, std::string& rest) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return false;
  first = text.substr(0, blank);
  rest = trim(text.substr(blank));
  return true;
}

std::optional<quellor::GeometryEntries> referenceReading(std::string_view bytes,
                                                         const quellor::ParameterTable& table) {
  using quellor::GeometryEntryCount;
  const std::vector<std::string> lines = linesOf(bytes);
  // After the recap's heading, its end line; the section after that.
  std::size_t at = 0;
  while (at < lines.size() && trim(lines[at]) != "----[ Recap of Component Values ]----") ++at;
  while (at < lines.size() && trim(lines[at]) != "----[ EOF ]----") ++at;
  if (at == lines.size()) return std::nullopt;
  ++at;
  for (; at < lines.size(); ++at) {
    if (lines[at].size() > 200) return std::nullopt;
    const std::string text = trim(lines[at]);
    if (text.empty()) continue;
    if (text != quellor::GeometryHeadingLine) return std::nullopt;
    break;
  }
  if (at == lines.size()) return std::nullopt;
  quellor::GeometryEntries entries = quellor::typicalSmallCoil();
  std::vector<bool> isSeen(GeometryEntryCount, false);
  bool isToploadSeen = false;
  // A strap primary's width and thickness: both lines or neither.
  bool isWidthSeen = false;
  bool isThicknessSeen = false;
  for (++at; at < lines.size(); ++at) {
    if (lines[at].size() > 200) return std::nullopt;
    const std::string text = trim(lines[at]);
    if (text == quellor::GeometryEndLine) {
      // A section of the days before hg: the primary on the floor.
      const auto hg = static_cast<std::size_t>(quellor::GeometryEntryId::hg);
      const auto hb = static_cast<std::size_t>(quellor::GeometryEntryId::hb);
      if (!isSeen[hg]) {
        entries.values[hg] = entries.values[hb] > 0 ? entries.values[hb] : 0.0;
        isSeen[hg] = true;
      }
      for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
        if (!isSeen[i]) return std::nullopt;
      }
      if (!isToploadSeen) return std::nullopt;
      for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
        const quellor::EntryLimits limits = quellor::entryLimits(
            quellor::geometryEntry(static_cast<quellor::GeometryEntryId>(i)), table, entries);
        if (!quellor::isWithinLimits(entries.values[i], limits.lowLimit, limits.highLimit)) {
          return std::nullopt;
        }
      }
      if (isWidthSeen != isThicknessSeen) return std::nullopt;
      if (isWidthSeen) {
        const quellor::GeometryEntry& width = quellor::strapWidthEntry();
        const quellor::GeometryEntry& thickness = quellor::strapThicknessEntry();
        if (!quellor::isWithinLimits(entries.strapWidthInches, width.lowLimit, width.highLimit) ||
            !quellor::isWithinLimits(entries.strapThicknessInches, thickness.lowLimit,
                                     thickness.highLimit) ||
            entries.strapThicknessInches > entries.strapWidthInches) {
          return std::nullopt;
        }
      }
      entries.isPartOfDesign = true;
      return entries;
    }
    std::string name;
    std::string rest;
    if (!splitAtFirstBlank(text, name, rest)) return std::nullopt;
    if (name == "Topload") {
      if (rest == "Toroid") {
        entries.toploadLetter = 'T';
      } else if (rest == "Sphere") {
        entries.toploadLetter = 'S';
      } else if (rest == "None") {
        entries.toploadLetter = 'N';
      } else {
        return std::nullopt;
      }
      isToploadSeen = true;
      continue;
    }
    if (name == "wp" || name == "tp") {
      std::string valueText;
      std::string unit;
      if (!splitAtFirstBlank(rest, valueText, unit) || unit != "inches") return std::nullopt;
      const std::optional<double> value = referenceValue(valueText);
      if (!value) return std::nullopt;
      (name == "wp" ? entries.strapWidthInches : entries.strapThicknessInches) = *value;
      (name == "wp" ? isWidthSeen : isThicknessSeen) = true;
      continue;
    }
    bool isKnown = false;
    for (std::size_t i = 0; i < GeometryEntryCount && !isKnown; ++i) {
      const quellor::GeometryEntry& entry =
          quellor::geometryEntry(static_cast<quellor::GeometryEntryId>(i));
      if (name != entry.name) continue;
      isKnown = true;
      std::string valueText;
      std::string unit;
      if (!splitAtFirstBlank(rest, valueText, unit) || unit != entry.unit) return std::nullopt;
      const std::optional<double> value = referenceValue(valueText);
      if (!value) return std::nullopt;
      entries.values[i] = *value;
      isSeen[i] = true;
    }
    if (!isKnown) return std::nullopt;
  }
  return std::nullopt;
}

// A saved section changed by the bytes: the first four a mask of its lines
// to drop, then each three a character put into a line at a place. Raw bytes
// seldom make a whole section less one line, or one value with a character
// more; this way the fuzzer reaches such damage within seconds.
std::string damagedSavedSection(const std::uint8_t* data, std::size_t size) {
  quellor::GeometryEntries saved = quellor::typicalSmallCoil();
  // Half the time a primary of strap, whose two lines can be damaged too.
  if (size > 0 && (data[0] & 0x80) != 0) {
    saved.strapWidthInches = 2;
    saved.strapThicknessInches = 0.03;
  }
  std::vector<std::string> lines = linesOf(quellor::geometrySectionText(saved));
  std::uint32_t dropped = 0;
  std::size_t at = 0;
  for (; at < 4 && at < size; ++at) dropped |= std::uint32_t{data[at]} << (8 * at);
  for (; at + 2 < size; at += 3) {
    std::string& line = lines[data[at] % lines.size()];
    line.insert(data[at + 1] % (line.size() + 1), 1, static_cast<char>(data[at + 2]));
  }
  std::string text = "----[ Recap of Component Values ]----\r\n----[ EOF ]----\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < 32 && (dropped >> i & 1) != 0) continue;
    text += lines[i] + "\n";
  }
  return text;
}

// The reader and the reference agree on the bytes.
std::optional<quellor::GeometryEntries> checkedReading(const std::string& bytes,
                                                       const quellor::ParameterTable& table) {
  std::istringstream input(bytes);
  const std::optional<quellor::GeometryEntries> read =
      quellor::readGeometrySection(input, table).entries;
  const std::optional<quellor::GeometryEntries> expected = referenceReading(bytes, table);
  check(read.has_value() == expected.has_value());
  if (read) {
    check(read->values == expected->values && read->toploadLetter == expected->toploadLetter &&
          read->strapWidthInches == expected->strapWidthInches &&
          read->strapThicknessInches == expected->strapThicknessInches);
  }
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quellor::ParameterTable table = quellor::buildParameterTable();
  checkedReading(damagedSavedSection(data, size), table);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<quellor::GeometryEntries> read = checkedReading(bytes, table);
  if (!read) return 0;
  check(read->isPartOfDesign);
  check(read->toploadLetter == 'T' || read->toploadLetter == 'S' || read->toploadLetter == 'N');
  for (std::size_t i = 0; i < quellor::GeometryEntryCount; ++i) {
    const double value = read->values[i];
    const quellor::EntryLimits limits = quellor::entryLimits(
        quellor::geometryEntry(static_cast<quellor::GeometryEntryId>(i)), table, *read);
    check(std::isfinite(value));
    check(quellor::isWithinLimits(value, limits.lowLimit, limits.highLimit));
  }
  std::istringstream again("----[ Recap of Component Values ]----\r\n----[ EOF ]----\r\n" +
                           quellor::geometrySectionText(*read));
  const std::optional<quellor::GeometryEntries> reread =
      quellor::readGeometrySection(again, table).entries;
  check(reread && reread->values == read->values && reread->toploadLetter == read->toploadLetter &&
        reread->strapWidthInches == read->strapWidthInches &&
        reread->strapThicknessInches == read->strapThicknessInches);
  return 0;
}
