// The program's own core, run on one design without a screen: the same
// functions the analysis and its screens call, nothing re-derived here.
#pragma once

#include <cstdint>
#include <vector>

#include "exact/exact_circuit.h"
#include "oscillator/oscillator_records.h"
#include "oscillator/vind_evaluation.h"
#include "params/parameter_table.h"
#include "spectrum/spectrum_evaluation.h"

namespace quellor {

// One parameter row set to a value in the row's own unit.
struct RowValue {
  std::int16_t row = 0;
  float value = 0;
};

struct SparkSearchPoint {
  float timeMicroseconds = 0;
  float vind = 0;  // KV
};

class ProgramModel {
 public:
  // The 1899 design with the given rows changed, analysed as the program does.
  explicit ProgramModel(const std::vector<RowValue>& changes);

  // The component values of the analysis in double precision, for the exact
  // solution of the very same circuit.
  exact::LumpedCircuit circuit() const;
  float rowValue(std::int16_t row) const;

  // False when the roots do not give two oscillating modes and the program
  // falls back to its undamped approximation ("Oscillations are doubtful").
  bool isOscillatory() const;

  // The program's own check of its Vind against the exact circuit, made by
  // the analysis over the first energy transfer.
  const exact::ExactCircuitCheck& exactCheck() const { return analysis_.exactCheck; }

  // The spectrum magnitude at a frequency in KHz, on the program's scale.
  float spectrum(float kilohertz) const;

  float vind(float seconds) const;  // KV
  float vc2(float seconds) const;   // KV

  // The spark-duration search over the rows' own range (Tss, Tse, Tsst), with
  // every time it evaluated.
  struct SparkSearch {
    float bestTimeMicroseconds = 0;
    float bestVind = 0;
    std::vector<SparkSearchPoint> points;
  };
  SparkSearch searchSpark() const;

 private:
  ParameterTable parameters_;
  MasterOscillatorAnalysis analysis_;
  Vc2Terms vc2Terms_;
  SpectrumConstants spectrumConstants_;
};

}  // namespace quellor
