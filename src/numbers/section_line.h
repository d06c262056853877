// The "name value unit" lines of the sections a values file holds after its
// end line, in the style of the recap: the name, blanks up to column 14, the
// value from column 15 with its sign position, the unit. Values are written
// with the fewest digits that read back to the same double, so that a section
// reads back exactly what was saved. Pure: no I/O.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace quellor {

// The name padded with blanks to the recap's 14-column zone.
std::string sectionNameZone(std::string_view name);

// A blank or a minus sign, then the shortest digits that read back exactly.
std::string sectionValueText(double value);

// The whole text as such a value, by one rule stricter than a typed answer's,
// since such a line is the program's own and anything else in it is damage:
// an optional minus, digits with at most one decimal point and at least one
// digit, an optional exponent (e or E, an optional sign, digits); nothing
// before or after it, and a finite value. Nothing for any other text.
std::optional<double> readSectionValue(std::string_view text);

// The text without blanks and tabs at either end, nor a carriage return at
// its end (a CR LF line read by getline).
std::string_view trimmedSectionText(std::string_view text);

// One line of a section, ended by CR LF: "name value unit", or "name word"
// (the word, for a letter, in the value's place after its sign position).
std::string sectionNumberLine(std::string_view name, double value, std::string_view unit);
std::string sectionWordLine(std::string_view name, std::string_view word);

// A line's name, up to its first blank, and the rest, trimmed; nothing when
// the line has no blank.
struct SectionLineParts {
  std::string_view name;
  std::string_view rest;
};
std::optional<SectionLineParts> splitSectionLine(std::string_view line);

// The rest of a "name value unit" line: the value, when the value is followed
// by a blank and exactly `unit`; nothing otherwise.
std::optional<double> readValueInUnit(std::string_view rest, std::string_view unit);

// What a values file holds of one section after its end line: the entries
// when the whole section reads, and whether its heading was there at all, so
// that a section that is there but damaged is told from a file without one.
template <typename Entries>
struct SectionReading {
  std::optional<Entries> entries;
  bool isHeadingFound = false;
  bool isDamaged() const { return isHeadingFound && !entries; }
};

// Reads the input up to and with the recap's end line, after the recap's
// heading, so that what follows is read next; false when the input ends first.
bool skipPastTheRecap(std::istream& input);

}  // namespace quellor
