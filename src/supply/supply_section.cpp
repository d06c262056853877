// Writing and reading the supply section of a values file.
#include "supply/supply_section.h"

#include <array>
#include <cstddef>

#include "numbers/section_line.h"

namespace quellor {

namespace {

// Added here to the heading and end line only; the helpers' number and word lines are appended as
// they come.
constexpr std::string_view Newline = "\r\n";

// The letter lines: a name and the word of each letter it may hold.
struct LetterLine {
  std::string_view name;
  std::string_view letters;
  std::string_view (*wordOf)(char letter);
  // A pointer to member, so that one table serves both the writer and the reader.
  char SupplyEntries::*letter;
};
// The order here is the order of writing, and a line's index plus SupplyEntryCount is its place in
// `isSeen`.
constexpr std::array<LetterLine, 3> LetterLines{{
    {"Transformer", "NOMP", transformerWord, &SupplyEntries::transformerLetter},
    {"Gap", "SR", gapWord, &SupplyEntries::gapLetter},
    {"Synchronous", "YN", synchronousWord, &SupplyEntries::synchronousLetter},
}};
// Numbers take the first places, by SupplyEntryId, and the letters follow.
constexpr std::size_t LineCount = SupplyEntryCount + LetterLines.size();

// A heading of a section of this kind: "----[ " a name " ]----".
constexpr std::string_view HeadingStart = "----[ ";
constexpr std::string_view HeadingEnd = " ]----";
bool isSectionHeading(std::string_view text) {
  // Strictly longer, so the name has at least one character. It also keeps "----[ ]----", where
  // start and end would share a space, from passing.
  return text.size() > HeadingStart.size() + HeadingEnd.size() && text.starts_with(HeadingStart) &&
         text.ends_with(HeadingEnd);
}
// "----[ End of Name ]----" for the heading "----[ Name ]----".
std::string endLineOf(std::string_view heading) {
  // Needs a text that isSectionHeading() accepted, or the unsigned subtraction would wrap. "----[
  // Coil ]----" has 16 characters, and 16 - 6 - 6 leaves the 4 of the name.
  const std::string_view name =
      heading.substr(HeadingStart.size(), heading.size() - HeadingStart.size() - HeadingEnd.size());
  return std::string(HeadingStart) + "End of " + std::string(name) + std::string(HeadingEnd);
}

// One line into the entries; false for anything else, or a line seen before.
bool readLine(std::string_view line, SupplyEntries& entries, std::array<bool, LineCount>& isSeen) {
  // The order of lines is free, as each is found by its name. A false result makes the caller give
  // up the whole section.
  const std::optional<SectionLineParts> parts = splitSectionLine(line);
  if (!parts) return false;
  for (std::size_t i = 0; i < LetterLines.size(); ++i) {
    const LetterLine& letterLine = LetterLines[i];
    if (parts->name != letterLine.name) continue;
    for (const char letter : letterLine.letters) {
      // The file holds the word, so each letter's word is compared to find the letter. A repeated
      // line fails for every letter and ends in the false below.
      if (parts->rest != letterLine.wordOf(letter) || isSeen[SupplyEntryCount + i]) continue;
      entries.*letterLine.letter = letter;
      isSeen[SupplyEntryCount + i] = true;
      return true;
    }
    return false;
  }
  for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
    const SupplyEntry& entry = supplyEntry(static_cast<SupplyEntryId>(i));
    // A second line for the same entry is passed over here and falls through to the final false.
    if (parts->name != entry.name || isSeen[i]) continue;
    const std::optional<double> value = readValueInUnit(parts->rest, entry.unit);
    if (!value) return false;
    entries.values[i] = *value;
    isSeen[i] = true;
    return true;
  }
  return false;
}

// Every value within its limits and one the screen would take.
bool isEveryValueTaken(const SupplyEntries& entries, const ParameterTable& parameters) {
  // Run after the last line, because a value may be judged against others, such as a synchronous
  // speed against the mains, which may stand further down.
  for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
    const auto id = static_cast<SupplyEntryId>(i);
    const SupplyLimits limits = supplyLimits(supplyEntry(id), parameters);
    const double value = entries.values[i];
    if (!isWithinLimits(value, limits.lowLimit, limits.highLimit)) return false;
    if (!supplyValueProblem(id, value, entries).empty()) return false;
  }
  return true;
}

}  // namespace

// `isPartOfDesign` is not written; a complete section sets it on reading.
std::string supplySectionText(const SupplyEntries& entries) {
  std::string text;
  text.append(SupplyHeadingLine).append(Newline);
  for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
    const SupplyEntry& entry = supplyEntry(static_cast<SupplyEntryId>(i));
    text += sectionNumberLine(entry.name, entries.values[i], entry.unit);
  }
  for (const LetterLine& letterLine : LetterLines) {
    text += sectionWordLine(letterLine.name, letterLine.wordOf(entries.*letterLine.letter));
  }
  text.append(SupplyEndLine).append(Newline);
  return text;
}

SectionReading<SupplyEntries> readSupplySection(std::istream& input,
                                                const ParameterTable& parameters) {
  bool isInSection = false;
  // Captures by reference, so it reports the state at the moment of the call: heading not found
  // before the section, found but damaged within it.
  const auto nothing = [&isInSection] {
    return SectionReading<SupplyEntries>{.entries = std::nullopt, .isHeadingFound = isInSection};
  };
  if (!skipPastTheRecap(input)) return nothing();
  // No line of a section is long; a longer one is damage, not a supply.
  constexpr std::size_t LongestLine = 200;
  std::string line;
  std::string otherSectionEnd;  // while inside another section, its end line
  // Starting values only: every number and letter must be seen before the entries are returned.
  SupplyEntries entries = typicalNeonSupply();
  std::array<bool, LineCount> isSeen{};
  while (std::getline(input, line)) {
    if (line.size() > LongestLine) return nothing();
    const std::string_view text = trimmedSectionText(line);
    // Inside another section everything is skipped up to its own end line, even a supply heading.
    if (!otherSectionEnd.empty()) {
      if (text == otherSectionEnd) otherSectionEnd.clear();
      continue;
    }
    if (!isInSection) {
      if (text.empty()) continue;
      if (text == SupplyHeadingLine) {
        isInSection = true;
      } else if (isSectionHeading(text) && !text.starts_with("----[ End of ")) {
        // An end line without its beginning is excluded above and counts as damage, like any stray
        // text between sections.
        otherSectionEnd = endLineOf(text);
      } else {
        return nothing();
      }
      continue;
    }
    if (text == SupplyEndLine) {
      // One missing line rejects the section, so a typical value never passes for one from the
      // file.
      for (const bool seen : isSeen) {
        if (!seen) return nothing();
      }
      if (!isEveryValueTaken(entries, parameters)) return nothing();
      entries.isPartOfDesign = true;
      return {.entries = entries, .isHeadingFound = true};
    }
    if (!readLine(text, entries, isSeen)) return nothing();
  }
  // The input ran out before the supply's end line, with or without its heading.
  return nothing();
}

}  // namespace quellor
