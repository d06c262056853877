// Writing and reading the geometry section of a values file.
#include "geometry/geometry_section.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "numbers/section_line.h"

namespace quellor {

namespace {

constexpr std::string_view Newline = "\r\n";
constexpr std::string_view ToploadName = "Topload";

// What the section has read so far: each entry, the topload, and a strap's
// width and thickness, which only a primary of strap has.
struct SeenLines {
  std::array<bool, GeometryEntryCount + 1> entries{};
  bool isStrapWidthSeen = false;
  bool isStrapThicknessSeen = false;
};

// One "name value unit" line into the entries; false for anything else.
bool readLine(std::string_view line, GeometryEntries& entries, SeenLines& seen) {
  auto& isSeen = seen.entries;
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
  struct StrapSize {
    const GeometryEntry& entry;
    double& inches;
    bool& isSeenHere;
  };
  for (const StrapSize& size :
       {StrapSize{strapWidthEntry(), entries.strapWidthInches, seen.isStrapWidthSeen},
        StrapSize{strapThicknessEntry(), entries.strapThicknessInches,
                  seen.isStrapThicknessSeen}}) {
    if (parts->name != size.entry.name) continue;
    const std::optional<double> value = readValueInUnit(parts->rest, size.entry.unit);
    if (!value) return false;
    size.inches = *value;
    size.isSeenHere = true;
    return true;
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

// A strap is read whole or not at all: both sizes within their limits, the
// thickness no more than the width. A section without either is a tube's.
bool isStrapSound(const GeometryEntries& entries, const SeenLines& seen,
                  const ParameterTable& parameters) {
  if (seen.isStrapWidthSeen != seen.isStrapThicknessSeen) return false;
  if (!seen.isStrapWidthSeen) return true;
  for (const auto& [entry, value] :
       {std::pair{&strapWidthEntry(), entries.strapWidthInches},
        std::pair{&strapThicknessEntry(), entries.strapThicknessInches}}) {
    const EntryLimits limits = entryLimits(*entry, parameters, entries);
    if (!isWithinLimits(value, limits.lowLimit, limits.highLimit)) return false;
  }
  return entries.strapThicknessInches <= entries.strapWidthInches;
}

}  // namespace

std::string geometrySectionText(const GeometryEntries& entries) {
  std::string text;
  text.append(GeometryHeadingLine).append(Newline);
  for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
    const auto id = static_cast<GeometryEntryId>(i);
    const GeometryEntry& entry = geometryEntry(id);
    text += sectionNumberLine(entry.name, entries.values[i], entry.unit);
    // A strap's sizes follow the primary's conductor; a tube has none.
    if (id == GeometryEntryId::dp && entries.isStrapPrimary()) {
      for (const auto& [size, value] :
           {std::pair{&strapWidthEntry(), entries.strapWidthInches},
            std::pair{&strapThicknessEntry(), entries.strapThicknessInches}}) {
        text += sectionNumberLine(size->name, value, size->unit);
      }
    }
  }
  text += sectionWordLine(ToploadName, toploadWord(entries.toploadLetter));
  text.append(GeometryEndLine).append(Newline);
  return text;
}

SectionReading<GeometryEntries> readGeometrySection(std::istream& input,
                                                    const ParameterTable& parameters) {
  std::string line;
  bool isInSection = false;
  const auto nothing = [&isInSection] {
    return SectionReading<GeometryEntries>{.entries = std::nullopt, .isHeadingFound = isInSection};
  };
  GeometryEntries entries = typicalSmallCoil();
  SeenLines seen;
  std::array<bool, GeometryEntryCount + 1>& isSeen = seen.entries;
  // No line of a section is long; a longer one is damage, not geometry.
  constexpr std::size_t LongestLine = 200;
  // The report and the recap before the section are passed over line by line.
  if (!skipPastTheRecap(input)) return nothing();
  while (std::getline(input, line)) {
    const std::string_view text = trimmedSectionText(line);
    if (line.size() > LongestLine) return nothing();
    if (!isInSection) {
      if (text.empty()) continue;
      if (text != GeometryHeadingLine) return nothing();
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
      for (const bool isLineSeen : isSeen) {
        if (!isLineSeen) return nothing();
      }
      // Each value within the limits the screen would have held it to.
      for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
        const EntryLimits limits =
            entryLimits(geometryEntry(static_cast<GeometryEntryId>(i)), parameters, entries);
        if (!isWithinLimits(entries.values[i], limits.lowLimit, limits.highLimit)) {
          return nothing();
        }
      }
      if (!isStrapSound(entries, seen, parameters)) return nothing();
      entries.isPartOfDesign = true;
      return {.entries = entries, .isHeadingFound = true};
    }
    if (!readLine(text, entries, seen)) return nothing();
  }
  return nothing();
}

}  // namespace quellor
