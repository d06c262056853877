// The program's core on one design: the analysis chain of the master
// oscillator, then Vind, VC2 and the spark search as the screens call them.
#include "tools/accuracy/program_model.h"

#include "exact/exact_check.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/master_oscillator.h"
#include "oscillator/spark_duration_search.h"

namespace quellor {

ProgramModel::ProgramModel(const std::vector<RowValue>& changes)
    : parameters_(buildParameterTable()) {
  for (const RowValue& change : changes) {
    parameters_.row(change.row).currentValue = change.value;
  }
  analysis_ = analyseMasterOscillator(parameters_);
  // The VC2 screen finds its terms once per run and evaluates every point with them.
  vc2Terms_ = vc2Terms(analysis_.solution, analysis_.figures.C2farads);
  spectrumConstants_ = prepareSpectrum(analysis_.solution);
}

float ProgramModel::rowValue(std::int16_t row) const { return parameters_.row(row).currentValue; }

exact::LumpedCircuit ProgramModel::circuit() const { return lumpedCircuitOf(analysis_.figures); }

bool ProgramModel::isOscillatory() const { return analysis_.solution.oscillatory; }

float ProgramModel::spectrum(float kilohertz) const {
  return spectrumAt(spectrumConstants_, analysis_.figures.Mhenries, kilohertz);
}

float ProgramModel::vind(float seconds) const {
  return vindAt(analysis_.solution, analysis_.figures.Mhenries, seconds).vind;
}

float ProgramModel::vc2(float seconds) const {
  return vc2At(analysis_.solution, vc2Terms_, seconds);
}

ProgramModel::SparkSearch ProgramModel::searchSpark() const {
  SparkSearch search;
  const SparkSearchResult result = searchSparkDuration(
      analysis_.solution, analysis_.figures.Mhenries, rowValue(Row::Tss), rowValue(Row::Tse),
      rowValue(Row::Tsst), [&search](float timeMicroseconds, float vind) {
        search.points.push_back({timeMicroseconds, vind});
      });
  search.bestTimeMicroseconds = result.bestTime;
  search.bestVind = result.bestVind;
  return search;
}

}  // namespace quellor
