// Results of the last Vind(t) and VC2(t) runs, voltages in KV, times in usec.
#pragma once

#include <array>

namespace quellor {

inline constexpr int TimeTablePoints = 71;  // indices 0 to 70

struct TimeTable {
  std::array<float, TimeTablePoints> vind{};
  std::array<float, TimeTablePoints> envelope{};
  float vindTimeStep = 0;
  float vindFirstTime = 0;  // usec, the time of point 0 of the last Vind(t) run
  float vindMax = 0;
  float vindMaxTime = 0;
  float envelopeMax = 0;
  float envelopeMaxTime = 0;
  // Non-zero only once Vind(t) has been computed for the current design.
  float usefulPeak = 0;
  float usefulPeakTime = 0;
  std::array<float, TimeTablePoints> vc2{};
  float vc2TimeStep = 0;
  float vc2FirstTime = 0;  // usec, the time of point 0 of the last VC2(t) run
  // Non-zero only once VC2(t) has been computed for the current design.
  float vc2Peak = 0;
  float vc2PeakTime = 0;
};

}  // namespace quellor
