// Plain number texts, as the screens print a bare number and the values file
// stores one. Pure: no I/O.
#pragma once

#include <cstdint>
#include <string>

namespace quellor {

// " 5 ", "-2.5 ", " .05 ", " 1.234568E+07 ": sign position, at most seven
// significant digits, one trailing blank.
std::string formatPlain(float value);
std::string formatPlain(std::int16_t value);

}  // namespace quellor
