// The floating-point conversions the number formatting relies on, printed for
// a fixed list of test values, so that two builds (the native one and the
// WebAssembly one, each with its own standard library) can be compared line
// by line: every character and every parsed value must agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quellor::charconv_values {

// Doubles of every kind the program meets: random bit patterns over the
// whole range, values of the magnitudes of circuit figures, floats widened to
// double, halfway cases, subnormals, the ends of the range. Fixed by `count`.
std::vector<double> testValues(int count);
// Decimal texts as the number parser builds them ("0.<digits>E<scale>"),
// including ones beyond the double range at both ends.
std::vector<std::string> testTexts(int count);

// One line per value and per text, through std::to_chars and std::from_chars
// of the build that compiles this file.
void printConversions(int count);

}  // namespace quellor::charconv_values
