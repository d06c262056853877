// The reading of typed and stored number texts. Pure: no I/O.
#pragma once

#include <string_view>

namespace quellor {

// The value of a typed or stored number text (12abc is 12, abc is 0, &H1F 31).
// Never NaN: beyond the double range the result is infinity with its sign, and
// a magnitude too small for any double is 0. Exponents and digit strings of any
// length are read in one pass.
double parseNumber(std::string_view text);

// A parsed number as a stored 32-bit value: nearest float, and a magnitude
// beyond the float range becomes the largest float with its sign, so that no
// text ever produces infinity and every range check can refuse it.
float toStoredFloat(double parsed);

}  // namespace quellor
