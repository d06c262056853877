// Writing and reading the geometry section of a values file.
#include "geometry/geometry_section.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "numbers/section_line.h"

namespace quellor {

namespace {

constexpr std::string_view Newline = "\r\n";
constexpr std::string_view ToploadName = "Topload";

// One "name value unit" line into the entries; false for anything else.
bool readLine(std::string_view line, GeometryEntries& entries,
              std::array<bool, GeometryEntryCount + 1>& isSeen) {
  const std::optional<SectionLineParts> parts = splitSectionLine(line);
  if (!parts) return false;
  if (parts->name == ToploadName) {
    for (const char letter : {'T', 'S', 'N'}) {
      if (parts->rest == toploadWord(letter)) {
        entries.toploadLetter = letter;
        isSeen[GeometryEntryCount] = true;
        return true;
      }
    }
    return false;
  }
  for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
    const GeometryEntry& entry = geometryEntry(static_cast<GeometryEntryId>(i));
    if (parts->name != entry.name) continue;
    const std::optional<double> value = readValueInUnit(parts->rest, entry.unit);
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
    text += sectionNumberLine(entry.name, entries.values[i], entry.unit);
  }
  text += sectionWordLine(ToploadName, toploadWord(entries.toploadLetter));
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
  if (!skipPastTheRecap(input)) return std::nullopt;
  while (std::getline(input, line)) {
    const std::string_view text = trimmedSectionText(line);
    if (line.size() > LongestLine) return std::nullopt;
    if (!isInSection) {
      if (text.empty()) continue;
      if (text != GeometryHeadingLine) return std::nullopt;
      isInSection = true;
      continue;
    }
    if (text == GeometryEndLine) {
      // A section saved before the base's height above the ground was asked
      // has no hg: the primary lay on the floor, as the figures then took it.
      constexpr auto hgIndex = static_cast<std::size_t>(GeometryEntryId::hg);
      if (!isSeen[hgIndex]) {
        entries[GeometryEntryId::hg] = std::max(0.0, entries[GeometryEntryId::hb]);
        isSeen[hgIndex] = true;
      }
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
