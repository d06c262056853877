// The points of the Vind(t) and VC2(t) charts and their maxima. Pure: no I/O.
#include "timedomain/time_table_computation.h"

#include <cmath>
#include <cstddef>

#include "numbers/numerics.h"

namespace quellor {

// Samples Vind with its envelope, or VC2, at the 71 points of a chart and records the largest
// magnitudes with their times. A run first clears its maxima and stores its start and step, then
// carries one float time from point to point through nextTime, which adds in double and rounds
// back to float. The callback gets a point before it is stored, so the table is complete only when
// the run returns. The Vind and VC2 runs write separate fields, so repeating one leaves the
// other's results alone.
float nextTime(float timeMicroseconds, float stepMicroseconds) {
  const double t = double(timeMicroseconds);
  const double step = double(stepMicroseconds);
  return roundToFloat(t + step);
}

void computeVindTable(const CircuitWaveforms& waveforms, float firstTimeMicroseconds,
                      float timeStepMicroseconds, bool isNegativeSeen, TimeTable& table,
                      const std::function<void(float, const VindSample&)>& onPoint) {
  table.vindMax = 0;
  table.envelopeMax = 0;
  table.usefulPeak = 0;
  table.vindTimeStep = timeStepMicroseconds;
  table.vindFirstTime = firstTimeMicroseconds;
  float t = firstTimeMicroseconds;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    const double tValue = double(t);
    // The time goes in as seconds, rounded once to float: 0.4 usec becomes 4e-7.
    const VindSample sample = vindAt(waveforms, roundToFloat(tValue / 1000000.0));
    const float vind = sample.vind;
    const float envelope = sample.envelope;
    const float magnitude = std::fabs(vind);
    if (onPoint) onPoint(t, sample);
    table.vind[i] = vind;
    table.envelope[i] = envelope;
    // Strict comparisons: of equal values the earliest point keeps its time.
    if (magnitude > table.vindMax) {
      table.vindMax = magnitude;
      table.vindMaxTime = t;
    }
    if (envelope > table.envelopeMax) {
      table.envelopeMax = envelope;
      table.envelopeMaxTime = t;
    }
    // The first swing that matters is the first negative one; the point where
    // Vind first turns negative already counts.
    if (vind < 0) isNegativeSeen = true;
    // With samples 5, 3, -2, -4 and isNegativeSeen false, vindMax is 5 but usefulPeak is 4; with
    // it true from the start both are 5.
    if (isNegativeSeen && magnitude > table.usefulPeak) {
      table.usefulPeak = magnitude;
      table.usefulPeakTime = t;
    }
    // The table keeps only the first time and the step, so exact point times come back only by
    // repeating this addition; first + i x step can differ in the last bits.
    t = nextTime(t, timeStepMicroseconds);
  }
}

void computeVindTable(const OscillatorSolution& solution, float Mhenries,
                      float firstTimeMicroseconds, float timeStepMicroseconds, bool isNegativeSeen,
                      TimeTable& table,
                      const std::function<void(float, const VindSample&)>& onPoint) {
  computeVindTable(CircuitWaveforms{solution, Mhenries}, firstTimeMicroseconds,
                   timeStepMicroseconds, isNegativeSeen, table, onPoint);
}

void computeVc2Table(const CircuitWaveforms& waveforms, float firstTimeMicroseconds,
                     float timeStepMicroseconds, TimeTable& table,
                     const std::function<void(float, float)>& onPoint) {
  table.vc2Peak = 0;
  table.vc2TimeStep = timeStepMicroseconds;
  table.vc2FirstTime = firstTimeMicroseconds;
  // The terms do not depend on time, so one evaluation serves the whole run.
  const Vc2Terms terms = vc2Terms(waveforms.model, waveforms.C2farads);
  float t = firstTimeMicroseconds;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    const double tValue = double(t);
    const float seconds = roundToFloat(tValue / 1000000.0);
    // Both sources get the same float-rounded seconds, so a model run and an exact run sample the
    // same instants.
    const float vc2 = waveforms.exact != nullptr
                          ? roundToFloat(exact::exactVc2At(*waveforms.exact, double(seconds)))
                          : vc2At(waveforms.model, terms, seconds);
    const float magnitude = std::fabs(vc2);
    if (onPoint) onPoint(t, vc2);
    table.vc2[i] = vc2;
    // A NaN fails this comparison, so it is stored as a point but cannot become the peak.
    if (magnitude > table.vc2Peak) {
      table.vc2Peak = magnitude;
      table.vc2PeakTime = t;
    }
    t = nextTime(t, timeStepMicroseconds);
  }
}

void computeVc2Table(const OscillatorSolution& solution, float C2farads,
                     float firstTimeMicroseconds, float timeStepMicroseconds, TimeTable& table,
                     const std::function<void(float, float)>& onPoint) {
  // The 0 fills the place of Mhenries, which the VC2 run does not read.
  computeVc2Table(CircuitWaveforms{solution, 0, C2farads}, firstTimeMicroseconds,
                  timeStepMicroseconds, table, onPoint);
}

}  // namespace quellor
