// Timings of what the program computes, on the 1899 reference design: one
// Vind, one spectrum point, the resonator figures, whole 71-point runs, the
// widest spark-duration search, the master-oscillator chain and the typical
// run in process (keys from memory, the screen in memory, no terminal); and
// the geometry figures of a small coil.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "comparison/exact_comparison.h"
#include "console/console.h"
#include "console/keys_and_frames.h"
#include "exact/exact_check.h"
#include "geometry/geometry_figures.h"
#include "geometry/primary_path.h"
#include "geometry/secondary_resonance.h"
#include "oscillator/circuit_waveforms.h"
#include "oscillator/master_oscillator.h"
#include "oscillator/spark_duration_search.h"
#include "oscillator/vind_evaluation.h"
#include "params/parameter_table.h"
#include "resonator/resonator_line.h"
#include "spectrum/spectrum_evaluation.h"
#include "timedomain/time_table_computation.h"

namespace quellor {
namespace {

const MasterOscillatorAnalysis& referenceAnalysis() {
  static const MasterOscillatorAnalysis analysis = analyseMasterOscillator(buildParameterTable());
  return analysis;
}

void vindAtOneTime(benchmark::State& state) {
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  float seconds = 1e-6f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vindAt(analysis.solution, analysis.figures.Mhenries, seconds));
    seconds = seconds < 1e-4f ? seconds + 1e-8f : 1e-6f;
  }
}
BENCHMARK(vindAtOneTime);

void spectrumAtOneFrequency(benchmark::State& state) {
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  const SpectrumConstants constants = prepareSpectrum(analysis.solution);
  float frequencyKHz = 5.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(spectrumAt(constants, analysis.figures.Mhenries, frequencyKHz));
    frequencyKHz = frequencyKHz < 355.0f ? frequencyKHz + 0.1f : 5.0f;
  }
}
BENCHMARK(spectrumAtOneFrequency);

void resonatorFigures(benchmark::State& state) {
  const ParameterTable table = buildParameterTable();
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  const ResonatorCoil coil{table.row(Row::D).currentValue, table.row(Row::s).currentValue,
                           table.row(Row::n).currentValue, table.row(Row::dw).currentValue,
                           table.row(Row::F).currentValue};
  for (auto _ : state) {
    ResonatorFigures figures = lineFigures(coil);
    const float VbaseKilovolts = baseVoltageKilovolts(ResonatorKind::Classical, 1000.0f,
                                                      figures.Rbase, analysis.figures.R2ohms);
    computeResonatorCoupling(figures, analysis.figures.R1ohms, analysis.figures.L1L2);
    computeStepUp(figures, VbaseKilovolts);
    benchmark::DoNotOptimize(figures);
  }
}
BENCHMARK(resonatorFigures);

// Every figure of the geometry screen for one design: the small coil of 4.5 by
// 20.1 inches with a 10-turn flat spiral and a 16 x 4 inch toroid.
void geometryFiguresOfOneDesign(benchmark::State& state) {
  const double inch = 0.0254;
  CoilGeometry geometry;
  geometry.secondary = {4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch, 1 * inch};
  geometry.primary = {3.5 * inch, 0.5 * inch, 0.25 * inch, 10, 0};
  geometry.topload = {ToploadKind::Toroid, 16 * inch, 4 * inch, 0};
  for (auto _ : state) benchmark::DoNotOptimize(computeGeometryFigures(geometry, 0.05e-6));
}
BENCHMARK(geometryFiguresOfOneDesign)->Unit(benchmark::kMicrosecond);

// The distributed model of the secondary alone: a bare winding 163 mm by
// 1.41 m standing 0.5 m above the floor, and the small coil with its toroid.
void secondaryResonanceOfABareWinding(benchmark::State& state) {
  const SecondaryCoil coil{0.1633, 1.41 / 1950, 1950, 0.00064, 0, 0.5};
  for (auto _ : state) benchmark::DoNotOptimize(secondaryResonance(coil, {}));
}
BENCHMARK(secondaryResonanceOfABareWinding)->Unit(benchmark::kMicrosecond);

// The primary along its conductor: L1 of the small coil's 10-turn flat
// spiral, and of a 30-turn one from 4 in at 0.3 in pitch.
void primaryPathInductanceOfASpiral(benchmark::State& state) {
  const double inch = 0.0254;
  const PrimaryCoil spiral{3.5 * inch, 0.5 * inch, 0.25 * inch, 10, 0};
  for (auto _ : state) benchmark::DoNotOptimize(primaryPathInductance(spiral));
}
BENCHMARK(primaryPathInductanceOfASpiral)->Unit(benchmark::kMicrosecond);

void primaryPathInductanceOfThirtyTurns(benchmark::State& state) {
  const double inch = 0.0254;
  const PrimaryCoil spiral{4 * inch, 0.3 * inch, 0.2 * inch, 30, 0};
  for (auto _ : state) benchmark::DoNotOptimize(primaryPathInductance(spiral));
}
BENCHMARK(primaryPathInductanceOfThirtyTurns)->Unit(benchmark::kMicrosecond);

// The measured strap spiral: 15 turns of 2 in by 0.030 in strap on edge.
void primaryPathInductanceOfAStrapSpiral(benchmark::State& state) {
  const double inch = 0.0254;
  PrimaryCoil strap{3.015 * inch, 0.53 * inch, 0, 15, 0};
  strap.conductor = PrimaryConductor::Strap;
  strap.strapWidthMetres = 2 * inch;
  strap.strapThicknessMetres = 0.03 * inch;
  for (auto _ : state) benchmark::DoNotOptimize(primaryPathInductance(strap));
}
BENCHMARK(primaryPathInductanceOfAStrapSpiral)->Unit(benchmark::kMillisecond);

void secondaryResonanceWithAToroid(benchmark::State& state) {
  const double inch = 0.0254;
  const SecondaryCoil coil{4.5 * inch, 0.0201 * inch, 1000, 0.018 * inch, 1 * inch, 1 * inch};
  const Topload toroid{ToploadKind::Toroid, 16 * inch, 4 * inch, 0};
  for (auto _ : state) benchmark::DoNotOptimize(secondaryResonance(coil, toroid));
}
BENCHMARK(secondaryResonanceWithAToroid)->Unit(benchmark::kMicrosecond);

void masterOscillatorChain(benchmark::State& state) {
  const ParameterTable table = buildParameterTable();
  for (auto _ : state) benchmark::DoNotOptimize(analyseMasterOscillator(table));
}
BENCHMARK(masterOscillatorChain);

// The part of the chain that measures Vind against the exact circuit.
void exactCheck(benchmark::State& state) {
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        checkModelAgainstExactCircuit(analysis.figures, analysis.solution, {9.0f, 12.0f, 0.1f}));
  }
}
BENCHMARK(exactCheck);

// Every figure of the comparison screen (E), range B.
void exactComparison(benchmark::State& state) {
  const ParameterTable table = buildParameterTable();
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        compareWithExactCircuit(table, analysis, defaultTimeDisplayRange, defaultTimeDisplayRange));
  }
}
BENCHMARK(exactComparison);

// Range B of the Vind(t) screen: 0 to 28 usec.
void vindTableRun(benchmark::State& state) {
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  TimeTable table;
  for (auto _ : state) {
    computeVindTable(analysis.solution, analysis.figures.Mhenries, 0.0f, 0.4f, false, table,
                     [](float, const VindSample&) {});
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(vindTableRun);

void vc2TableRun(benchmark::State& state) {
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  TimeTable table;
  for (auto _ : state) {
    computeVc2Table(analysis.solution, analysis.figures.C2farads, 0.0f, 0.4f, table,
                    [](float, float) {});
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(vc2TableRun);

// Range A of the spectrum screen: 5 to 355 KHz.
void spectrumRun(benchmark::State& state) {
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  SpectrumTable table;
  for (auto _ : state) {
    runSpectrum(table, analysis.solution, analysis.figures.Mhenries, 0.0f, 5.0f,
                [](std::int16_t, float, float) {});
    findSpectrumMax(table);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(spectrumRun);

// 0.1 to 9999 usec by 0.01: about a million evaluations of Vind.
void widestSparkDurationSearch(benchmark::State& state) {
  const MasterOscillatorAnalysis& analysis = referenceAnalysis();
  std::int64_t evaluations = 0;
  for (auto _ : state) {
    const SparkSearchResult result = searchSparkDuration(
        analysis.solution, analysis.figures.Mhenries, 0.1f, 9999.0f, 0.01f, [](float, float) {});
    evaluations += result.evaluations;
    benchmark::DoNotOptimize(result);
  }
  state.counters["evaluations"] =
      benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(widestSparkDurationSearch)->Unit(benchmark::kMillisecond);

// The same charts with the exact circuit in force (A, or --exact): each pairs
// with its model's timing above.
CircuitWaveforms exactWaveforms() { return circuitWaveforms(referenceAnalysis(), true); }

void exactVindAtOneTime(benchmark::State& state) {
  const CircuitWaveforms waveforms = exactWaveforms();
  float seconds = 1e-6f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vindAt(waveforms, seconds));
    seconds = seconds < 1e-4f ? seconds + 1e-8f : 1e-6f;
  }
}
BENCHMARK(exactVindAtOneTime);

void exactVindTableRun(benchmark::State& state) {
  const CircuitWaveforms waveforms = exactWaveforms();
  TimeTable table;
  for (auto _ : state) {
    computeVindTable(waveforms, 0.0f, 0.4f, false, table, [](float, const VindSample&) {});
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(exactVindTableRun);

void exactVc2TableRun(benchmark::State& state) {
  const CircuitWaveforms waveforms = exactWaveforms();
  TimeTable table;
  for (auto _ : state) {
    computeVc2Table(waveforms, 0.0f, 0.4f, table, [](float, float) {});
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(exactVc2TableRun);

void exactSpectrumRun(benchmark::State& state) {
  const SpectrumSource source = spectrumSource(exactWaveforms());
  SpectrumTable table;
  for (auto _ : state) {
    runSpectrum(table, source, 0.0f, 5.0f, [](std::int16_t, float, float) {});
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(exactSpectrumRun);

void exactWidestSparkDurationSearch(benchmark::State& state) {
  const CircuitWaveforms waveforms = exactWaveforms();
  std::int64_t evaluations = 0;
  for (auto _ : state) {
    const SparkSearchResult result =
        searchSparkDuration(waveforms, 0.1f, 9999.0f, 0.01f, [](float, float) {});
    evaluations += result.evaluations;
    benchmark::DoNotOptimize(result);
  }
  state.counters["evaluations"] =
      benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(exactWidestSparkDurationSearch)->Unit(benchmark::kMillisecond);

// Keys from memory, all there from the start; the end of them ends the input.
class ReplayedKeys : public KeysAndFrames {
 public:
  explicit ReplayedKeys(const std::string& keys) {
    for (const char c : keys) keys_.emplace_back(1, c);
  }
  std::string pollKey() override {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void waitForInput(const ScreenGrid&) override {
    if (keys_.empty()) throw InputClosed();
  }

 private:
  std::deque<std::string> keys_;
};

// N to the load question, the nine reference values, a key after the power
// summary, no search; T with range B; S with the default name; X.
const std::string TypicalRunKeys = "N\r\r\r\r\r\r\r\r\r\r\r \r\rT\r\rS\r\rX\r";

void typicalRunInProcess(benchmark::State& state) {
  for (auto _ : state) {
    ReplayedKeys keys(TypicalRunKeys);
    Console console(keys);
    DesignState design;
    runProgram(design, console);
    benchmark::DoNotOptimize(console.grid());
  }
}
BENCHMARK(typicalRunInProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quellor

int main(int argc, char** argv) {
  // The typical run saves its values file: into a folder of its own.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quellor-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder);
  return 0;
}
