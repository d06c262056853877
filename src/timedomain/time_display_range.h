// The range of a time display (a Vind(t) or VC2(t) chart and its table).
#pragma once

#include <cstdint>

namespace quellor {

// The 71 points of a time display: the first time and the step, in usec.
struct TimeDisplayRange {
  std::int16_t startMicroseconds = 0;
  float stepMicroseconds = 0;
};

// The range a time display shows when none has been run: B, 0 to 28 usec.
inline constexpr TimeDisplayRange defaultTimeDisplayRange{0, 0.4f};

}  // namespace quellor
