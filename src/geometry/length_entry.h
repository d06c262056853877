// Lengths typed at the geometry entries: inch and foot marks, fractions,
// compound lengths, metric units and, for a wire, its gauge. Pure: no I/O.
#pragma once

#include <string_view>

#include "numbers/quantity_entry.h"

namespace quellor {

// The answer in unitShown ("feet" or "inches"), or why it was refused. A bare
// number is in unitShown; in, inch, inches and " are inches, ft, foot, feet and
// ' feet, and mm, cm and m metric. With takesWireGauge a gauge (#26, 26 AWG,
// AWG 26, 4/0 AWG) gives the wire's bare copper diameter.
QuantityReading readLength(std::string_view answer, std::string_view unitShown,
                           bool takesWireGauge);

// The bare diameter of American wire gauge n, in metres: 0.127 mm x
// 92^((36 - n) / 39); 0 is n = 0, 00 (2/0) n = -1, down to 0000 (4/0) n = -3.
double wireGaugeDiameterMetres(int gauge);

// The line under a refusal that says what a length may be written as.
std::string_view lengthEntryHint(bool takesWireGauge);

}  // namespace quellor
