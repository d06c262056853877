// The recap that a save of the 1899 design ends with, written out by hand
// from the recap's rule (the name, blanks to column 15, the value in plain
// form, its unit), and the CR LF line ends of a saved file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quellor::testing_support {

// From the blank line before "----[ Recap of Component Values ]----" to
// "----[ EOF ]----", without line ends: the 1899 values, the resonator's kind
// line as given ("" before any resonator analysis) and V0 as typed.
std::vector<std::string> referenceRecapLines(std::string_view kindLine,
                                             std::string_view V0kilovolts = "70");

// The lines as a saved file holds them, each ended by CR LF.
std::string crlfText(const std::vector<std::string>& lines);

}  // namespace quellor::testing_support
