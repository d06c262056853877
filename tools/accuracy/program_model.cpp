// The program's core on one design: the analysis chain of the master
// oscillator, then Vind, VC2 and the spark search as the screens call them.
#include "tools/accuracy/program_model.h"

#include "numbers/numerics.h"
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

exact::LumpedCircuit ProgramModel::circuit() const {
  exact::LumpedCircuit c;
  c.C1farads = double(rowValue(Row::C1)) / 1e6;
  c.L1henries = double(rowValue(Row::L1)) / 1e6;
  c.R1ohms = double(rowValue(Row::R1));
  c.Mhenries = double(rowValue(Row::M)) / 1e6;
  c.L2henries = double(rowValue(Row::L2)) / 1e3;
  c.C2farads = double(rowValue(Row::C2)) / 1e12;
  c.R2ohms = double(rowValue(Row::R2));
  c.V0kilovolts = double(rowValue(Row::V0));
  return c;
}

bool ProgramModel::isOscillatory() const { return analysis_.solution.oscillatory; }

float ProgramModel::spectrum(float kilohertz) const {
  return spectrumAt(spectrumConstants_, analysis_.figures.Mhenries, kilohertz);
}

// The chart's peak lines take f2 and f1 to KHz as 32-bit floats.
float ProgramModel::lowPeakKilohertz() const {
  return roundToFloat(double(analysis_.solution.f2) / 1000.0);
}
float ProgramModel::highPeakKilohertz() const {
  return roundToFloat(double(analysis_.solution.f1) / 1000.0);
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
