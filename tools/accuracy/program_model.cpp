// The program's core on one design: rows, figures, roots, transient solution.
#include "tools/accuracy/program_model.h"

#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/spark_duration_search.h"
#include "oscillator/transient_solution.h"
#include "oscillator/vind_evaluation.h"
#include "params/parameter_table.h"

namespace quellor {

ProgramModel::ProgramModel(const std::vector<RowValue>& changes) {
  buildParameterTable(state_);
  for (const RowValue& change : changes)
    state_.parameters.row(change.row).currentValue = change.value;
  computeCircuitFigures(state_);
  characteristicPolynomial(state_);
  findCharacteristicRoots(state_);
  state_.solution = solveTransient(state_);
}

float ProgramModel::rowValue(std::int16_t row) const {
  return state_.parameters.row(row).currentValue;
}

LumpedCircuit ProgramModel::circuit() const {
  LumpedCircuit c;
  c.C1farads = double(rowValue(Row::C1)) / 1e6;
  c.L1henries = double(rowValue(Row::L1)) / 1e6;
  c.R1ohms = rowValue(Row::R1);
  c.Mhenries = double(rowValue(Row::M)) / 1e6;
  c.L2henries = double(rowValue(Row::L2)) / 1e3;
  c.C2farads = double(rowValue(Row::C2)) / 1e12;
  c.R2ohms = rowValue(Row::R2);
  c.V0kilovolts = rowValue(Row::V0);
  return c;
}

bool ProgramModel::isOscillatory() const { return state_.solution.oscillatory; }
float ProgramModel::f1hertz() const { return state_.solution.f1; }
float ProgramModel::f2hertz() const { return state_.solution.f2; }

float ProgramModel::vind(float seconds) const { return vindAt(state_, seconds).vind; }

float ProgramModel::vc2(float seconds) const {
  (void)seconds;
  return 0;  // TODO
}

ProgramModel::SparkSearch ProgramModel::searchSpark() const {
  SparkSearch search;
  const SparkSearchResult result =
      searchSparkDuration(state_, rowValue(Row::Tss), rowValue(Row::Tse), rowValue(Row::Tsst),
                          [&search](float timeMicroseconds, float vind) {
                            search.points.push_back({timeMicroseconds, vind});
                          });
  search.bestTimeMicroseconds = result.bestTime;
  search.bestVind = result.bestVind;
  return search;
}

}  // namespace quellor
