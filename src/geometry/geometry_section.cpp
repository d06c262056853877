// Writing and reading the geometry section of a values file.
#include "geometry/geometry_section.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

#include "numbers/number_parse.h"

namespace quellor {

namespace {

constexpr std::string_view Newline = "\r\n";
constexpr std::string_view ToploadName = "Topload";
// The recap's own heading and end line, which the section follows.
constexpr std::string_view RecapHeading = "----[ Recap of Component Values ]----";
constexpr std::string_view RecapEnd = "----[ EOF ]----";
// The recap's zone: the value's sign position stands in column 15.
constexpr std::size_t NameZoneWidth = 14;

std::string nameZone(std::string_view name) {
  std::string text(name);
  if (text.size() < NameZoneWidth) text.append(NameZoneWidth - text.size(), ' ');
  return text;
}

// A blank or a minus sign, then the shortest digits that read back exactly.
std::string valueText(double value) {
  std::array<char, 64> digits{};
  const double magnitude = value < 0 ? -value : value;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  return std::string(value < 0 ? "-" : " ") + std::string(digits.data(), result.ptr);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// One "name value unit" line into the entries; false for anything else.
bool readLine(std::string_view line, GeometryEntries& entries,
              std::array<bool, GeometryEntryCount + 1>& isSeen) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return false;
  const std::string_view name = line.substr(0, blank);
  const std::string_view rest = trimmed(line.substr(blank));
  if (name == ToploadName) {
    for (const char letter : {'T', 'S', 'N'}) {
      if (rest == toploadWord(letter)) {
        entries.toploadLetter = letter;
        isSeen[GeometryEntryCount] = true;
        return true;
      }
    }
    return false;
  }
  for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
    const GeometryEntry& entry = geometryEntry(static_cast<GeometryEntryId>(i));
    if (name != entry.name) continue;
    const std::size_t unitStart = rest.find(' ');
    if (unitStart == std::string_view::npos) return false;
    if (trimmed(rest.substr(unitStart)) != entry.unit) return false;
    const std::optional<double> value = parseSectionNumber(rest.substr(0, unitStart));
    if (!value) return false;
    entries.values[i] = *value;
    isSeen[i] = true;
    return true;
  }
  return false;
}

}  // namespace

std::string geometrySectionText(const GeometryEntries& entries) {
  std::string text;
  text.append(GeometryHeadingLine).append(Newline);
  for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
    const GeometryEntry& entry = geometryEntry(static_cast<GeometryEntryId>(i));
    text.append(nameZone(entry.name))
        .append(valueText(entries.values[i]))
        .append(" ")
        .append(entry.unit)
        .append(Newline);
  }
  text.append(nameZone(ToploadName))
      .append(" ")
      .append(toploadWord(entries.toploadLetter))
      .append(Newline);
  text.append(GeometryEndLine).append(Newline);
  return text;
}

std::optional<GeometryEntries> readGeometrySection(std::istream& input,
                                                   const ParameterTable& parameters) {
  std::string line;
  bool isInSection = false;
  GeometryEntries entries = typicalSmallCoil();
  std::array<bool, GeometryEntryCount + 1> isSeen{};
  // No line of a section is long; a longer one is damage, not geometry.
  constexpr std::size_t LongestLine = 200;
  // The report and the recap before the section are passed over line by line.
  bool isInRecap = false;
  bool isPastRecap = false;
  while (std::getline(input, line)) {
    const std::string_view text = trimmed(line);
    if (!isPastRecap) {
      if (text == RecapHeading) isInRecap = true;
      if (isInRecap && text == RecapEnd) isPastRecap = true;
      continue;
    }
    if (line.size() > LongestLine) return std::nullopt;
    if (!isInSection) {
      if (text.empty()) continue;
      if (text != GeometryHeadingLine) return std::nullopt;
      isInSection = true;
      continue;
    }
    if (text == GeometryEndLine) {
      for (const bool seen : isSeen) {
        if (!seen) return std::nullopt;
      }
      // Each value within the limits the screen would have held it to.
      for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
        const EntryLimits limits =
            entryLimits(geometryEntry(static_cast<GeometryEntryId>(i)), parameters, entries);
        if (!isWithinLimits(entries.values[i], limits.lowLimit, limits.highLimit)) {
          return std::nullopt;
        }
      }
      entries.isPartOfDesign = true;
      return entries;
    }
    if (!readLine(text, entries, isSeen)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace quellor
