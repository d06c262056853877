// The coil's geometry in a saved values file: a section of its own after the
// report's end line, so that the report and its recap stay as they are and a
// reader that stops at the end line never sees it. Pure: no I/O of its own.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/geometry_entries.h"
#include "numbers/section_line.h"
#include "params/parameter_table.h"

namespace quellor {

inline constexpr std::string_view GeometryHeadingLine = "----[ Coil Geometry ]----";
inline constexpr std::string_view GeometryEndLine = "----[ End of Coil Geometry ]----";

// The section's lines, each ended by CR LF: the heading, one "name value unit"
// line per entry in the style of the recap (the name, blanks up to column 14,
// the value from column 15 with its sign position, the unit), the topload's
// kind, and the end line. A primary of strap has its width wp and thickness tp
// on two lines after dp's; a tube has neither, as before straps were known. Values are written with
// the fewest digits that read back to the same number.
std::string geometrySectionText(const GeometryEntries& entries);

// The section read from a whole values file: past the recap's heading and its
// end line, blank lines skipped, then the heading, the lines in any order and
// the section's end line; wp and tp both or neither (a tube). No entries when there is no
// section, or when any line of it is damaged, unknown, out of its entry's limits or missing: a
// half-read geometry is never used. The reading says whether the heading was there.
SectionReading<GeometryEntries> readGeometrySection(std::istream& input,
                                                    const ParameterTable& parameters);

}  // namespace quellor
