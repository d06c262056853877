// The Vind(t) and VC2(t) tables of a time chart: 71 points one step apart,
// with their maxima. Pure: no I/O; a per-point callback lets a screen show the
// points while they are computed.
#pragma once

#include <functional>

#include "oscillator/circuit_waveforms.h"
#include "oscillator/oscillator_records.h"
#include "oscillator/vind_evaluation.h"
#include "timedomain/time_table.h"

namespace quellor {

// The time of the next point of a run: the step added to a stored float, so
// that the points accumulate its rounding.
float nextTime(float timeMicroseconds, float stepMicroseconds);

// The 71 points of Vind and R(t) from the first time on, one step apart, into
// the Vind part of the table with its maxima and useful peak; the VC2 part is
// left alone. The useful peak counts from the first point where Vind is
// negative, or from the first point if isNegativeSeen. `onPoint` sees every
// time (usec) and its sample.
void computeVindTable(const CircuitWaveforms& waveforms, float firstTimeMicroseconds,
                      float timeStepMicroseconds, bool isNegativeSeen, TimeTable& table,
                      const std::function<void(float, const VindSample&)>& onPoint);

// The same from the model's solution.
void computeVindTable(const OscillatorSolution& solution, float Mhenries,
                      float firstTimeMicroseconds, float timeStepMicroseconds, bool isNegativeSeen,
                      TimeTable& table,
                      const std::function<void(float, const VindSample&)>& onPoint);

// The 71 points of VC2 from the first time on, one step apart, into the VC2
// part of the table with its peak. `onPoint` sees every time (usec) and its VC2 (KV).
void computeVc2Table(const CircuitWaveforms& waveforms, float firstTimeMicroseconds,
                     float timeStepMicroseconds, TimeTable& table,
                     const std::function<void(float, float)>& onPoint);

// The same from the model's solution.
void computeVc2Table(const OscillatorSolution& solution, float C2farads,
                     float firstTimeMicroseconds, float timeStepMicroseconds, TimeTable& table,
                     const std::function<void(float, float)>& onPoint);

}  // namespace quellor
