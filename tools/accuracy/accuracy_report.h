// The accuracy report: the program's model against the exact solution of the
// same circuit on a fixed set of designs. Pure: builds text, prints nothing.
#pragma once

#include <string>

namespace quellor {

// The whole report, lines ended by "\n"; the same text every run.
std::string accuracyReport();

}  // namespace quellor
