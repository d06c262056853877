// The one number text of the plots and the CSV tables: nine significant
// digits in plain decimal notation, enough for every float to read back as
// the same float. Pure: no I/O.
#pragma once

#include <string>

namespace quellor {

// The value rounded to nine significant digits (to nearest), written without
// an exponent and without trailing zeros: 0.4f gives "0.400000006", 28 gives
// "28", -3732.125 gives "-3732.125", 1e-05f gives "0.00000999999975". Nine
// digits tell every pair of floats apart, so parsing the text and rounding it
// to a float gives back the float that was written. A value that is not
// finite (no table of a finite solution holds one) gives "0".
std::string plotNumber(double value);

}  // namespace quellor
