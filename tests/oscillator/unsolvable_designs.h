// Designs inside every limit whose solution is not finite in 32-bit
// arithmetic, with the keys that enter them.
#pragma once

#include <vector>

namespace quellor::testing_support {

struct UnsolvableDesign {
  const char* why;
  const char* keys;  // C1, L1, R1, M, L2, C2, (C2 question), R2, V0, BPS, any key
  float C1, L1, R1, M, L2, C2, R2;
};
inline const std::vector<UnsolvableDesign> unsolvableDesigns{
    // Tuned circuits, coupling 1.4E-04: a2^2 - 4 a0 rounds below zero, so the
    // approximate frequencies are the square roots of negative numbers.
    {"weakly coupled, tuned", ".005\n100\n.1\n1\n500\n1\n\n10\n\n\nx", .005f, 100, .1f, 1, 500, 1,
     10},
    // Coupling 0.98990 between a 1 uH primary and a 4000 mH secondary: 4 a0 is
    // lost beside a2^2, omega2a is 0 and mode 2's residue divides by it.
    {"tightly coupled, far apart", ".001\n1\n100\n1980\n4000\n4000\n\n10\n\n\nx", .001f, 1, 100,
     1980, 4000, 4000, 10},
};

}  // namespace quellor::testing_support
