// The supply in a saved values file: a section of its own after the report's
// end line (and after the coil geometry's, when the file holds one), so that
// the report and its recap stay as they are and a reader that stops at the
// end line never sees it. Pure: no I/O of its own.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/section_line.h"
#include "params/parameter_table.h"
#include "supply/supply_entries.h"

namespace quellor {

inline constexpr std::string_view SupplyHeadingLine = "----[ Supply ]----";
inline constexpr std::string_view SupplyEndLine = "----[ End of Supply ]----";

// The section's lines, each ended by CR LF: the heading, one "name value unit"
// line per entry in the style of the recap, the transformer's kind, the gap's
// kind and whether it is synchronous, and the end line.
std::string supplySectionText(const SupplyEntries& entries);

// The section read from a whole values file: past the recap's heading and its
// end line, blank lines and other whole sections ("----[ Name ]----" to
// "----[ End of Name ]----") passed over, then the heading, the lines in any
// order and the section's end line. No entries when there is no section, or
// when any line of it is damaged, unknown, repeated, out of its entry's limits
// or missing, or a value is one the screen would refuse: a half-read supply is
// never used. The reading says whether the heading was there.
SectionReading<SupplyEntries> readSupplySection(std::istream& input,
                                                const ParameterTable& parameters);

}  // namespace quellor
