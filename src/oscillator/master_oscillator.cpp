// The master-oscillator chain, and the check that a design can be shown.
// Pure: no I/O.
#include "oscillator/master_oscillator.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "numbers/numerics.h"
#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/spark_duration_search.h"
#include "oscillator/transient_solution.h"
#include "oscillator/vind_evaluation.h"

namespace quellor {

namespace {

// Every float field of each record, listed once. The size checks below fail the
// build when a field is added to a record and not to its list, so no new
// figure can escape the finiteness check.
constexpr float CircuitFigures::*CircuitFloats[] = {
    &CircuitFigures::C1farads,  &CircuitFigures::L1henries,   &CircuitFigures::R1ohms,
    &CircuitFigures::QPri,      &CircuitFigures::Fop,         &CircuitFigures::Mhenries,
    &CircuitFigures::L2henries, &CircuitFigures::L1L2,        &CircuitFigures::k,
    &CircuitFigures::C2farads,  &CircuitFigures::L2C2,        &CircuitFigures::Fos,
    &CircuitFigures::R2ohms,    &CircuitFigures::C1C2,        &CircuitFigures::R1R2,
    &CircuitFigures::kc,        &CircuitFigures::V0kilovolts, &CircuitFigures::breaksPerSecond,
    &CircuitFigures::powerKW,   &CircuitFigures::powerShown};
// powerUnit, the one field that is not a number, follows the floats.
static_assert(sizeof(CircuitFigures) ==
              std::size(CircuitFloats) * sizeof(float) + sizeof(std::string));

constexpr float CharacteristicPolynomial::*PolynomialFloats[] = {
    &CharacteristicPolynomial::delta, &CharacteristicPolynomial::a3, &CharacteristicPolynomial::a2,
    &CharacteristicPolynomial::a1, &CharacteristicPolynomial::a0};
// Five floats make 20 bytes. A sixth float in the record makes it 24 and stops the build until the
// list has it too. Only the size is compared, so a field listed twice in place of another would
// pass.
static_assert(sizeof(CharacteristicPolynomial) == std::size(PolynomialFloats) * sizeof(float));

constexpr float QuarticRoots::*RootFloats[] = {&QuarticRoots::reA, &QuarticRoots::imA,
                                               &QuarticRoots::reB, &QuarticRoots::imB};
static_assert(sizeof(QuarticRoots) == std::size(RootFloats) * sizeof(float));

// 23 floats, 92 bytes, with 4 more for the flag and its padding: 96 in all. A second bool beside
// the flag would fit into that padding and leave the size unchanged, so the check notices added
// floats, not added flags.
constexpr float OscillatorSolution::*SolutionFloats[] = {
    &OscillatorSolution::omega1,       &OscillatorSolution::omega2,
    &OscillatorSolution::alpha1,       &OscillatorSolution::alpha2,
    &OscillatorSolution::omega1a,      &OscillatorSolution::omega2a,
    &OscillatorSolution::f1,           &OscillatorSolution::f2,
    &OscillatorSolution::K1,           &OscillatorSolution::K2,
    &OscillatorSolution::A1,           &OscillatorSolution::A2,
    &OscillatorSolution::phiD,         &OscillatorSolution::phiS,
    &OscillatorSolution::phi1,         &OscillatorSolution::phi2,
    &OscillatorSolution::sinPhi1,      &OscillatorSolution::cosPhi1,
    &OscillatorSolution::sinPhi2,      &OscillatorSolution::cosPhi2,
    &OscillatorSolution::mode1InPhase, &OscillatorSolution::mode1Quadrature,
    &OscillatorSolution::omegaDiff};
// The flag `oscillatory` comes first and takes one float's room with its padding.
static_assert(sizeof(OscillatorSolution) ==
              alignof(float) + std::size(SolutionFloats) * sizeof(float));

// Count is deduced from the list, and Record must match both arguments, so a list belonging to
// another record does not compile. NaN and both infinities count as not finite.
template <typename Record, std::size_t Count>
bool allFinite(const Record& record, float Record::*const (&fields)[Count]) {
  for (float Record::*const field : fields) {
    if (!std::isfinite(record.*field)) return false;
  }
  return true;
}

}  // namespace

// The rows are read here only; the search range serves the exact check and has no part in the
// model's own solution.
MasterOscillatorAnalysis analyseMasterOscillator(const ParameterTable& parameters) {
  return solveMasterOscillator(computeCircuitFigures(parameters), sparkSearchRangeOf(parameters));
}

// Each stage reads what earlier ones stored, so the order is fixed: figures, polynomial, roots,
// solution, and the check last because it evaluates the finished solution. No stage's result is
// tested on the way; isAnalysisFinite does that on the completed record.
MasterOscillatorAnalysis solveMasterOscillator(const CircuitFigures& figures,
                                               const SparkSearchRange& searchRange) {
  MasterOscillatorAnalysis analysis;
  analysis.figures = figures;
  analysis.polynomial = characteristicPolynomial(analysis.figures);
  analysis.roots = findCharacteristicRoots(analysis.polynomial);
  analysis.solution = transientSolution(analysis.figures, analysis.polynomial, analysis.roots);
  // Solved from the component figures alone, so errors in the model's polynomial or roots cannot
  // reach it.
  analysis.exactSolution = exact::solveCircuitExactly(lumpedCircuitOf(analysis.figures));
  analysis.exactCheck =
      checkModelAgainstExactCircuit(analysis.figures, analysis.solution, searchRange);
  return analysis;
}

// Turns the range into its list of instants and passes it on; a caller that already holds such a
// list can use the AtTimes form directly.
exact::ExactCircuitCheck checkModelAgainstExactCircuit(const CircuitFigures& figures,
                                                       const OscillatorSolution& solution,
                                                       const SparkSearchRange& searchRange) {
  return checkModelAgainstExactCircuitAtTimes(figures, solution, sparkSearchSeconds(searchRange));
}

exact::ExactCircuitCheck checkModelAgainstExactCircuitAtTimes(
    const CircuitFigures& figures, const OscillatorSolution& solution,
    const std::vector<double>& searchSeconds) {
  const float Mhenries = figures.Mhenries;
  // The instants arrive in double precision but the model is evaluated at 32-bit seconds, so each
  // is rounded first: 0.1 becomes about 0.1000000015. The solution is captured by reference, so
  // this function object must not be kept beyond the call.
  const exact::TimeFunction modelVind = [&solution, Mhenries](double seconds) {
    return double(vindAt(solution, Mhenries, roundToFloat(seconds)).vind);
  };
  // These terms do not depend on time, so they are formed once and shared by every evaluation of
  // modelVc2.
  const Vc2Terms terms = vc2Terms(solution, figures.C2farads);
  const exact::TimeFunction modelVc2 = [&solution, &terms](double seconds) {
    return double(vc2At(solution, terms, roundToFloat(seconds)));
  };
  // The exact side gets the same stored 32-bit component values, widened, so rounding of the
  // components does not appear as a model error.
  return exact::checkAgainstExactCircuit(lumpedCircuitOf(figures), modelVind, modelVc2,
                                         searchSeconds);
}

// Looks at the model's side only. The exact solution and its check are left out, so a design whose
// exact check could not be measured can still pass, and circuitWaveforms then stays with the
// model.
bool isAnalysisFinite(const MasterOscillatorAnalysis& analysis) {
  // Finite fields do not guarantee a finite result: 1e20 times 1e20 already exceeds the float
  // limit of about 3.4e38. The waveform is therefore evaluated as well, at the instant zero.
  const VindSample atFiring = vindAt(analysis.solution, analysis.figures.Mhenries, 0.0f);
  return allFinite(analysis.figures, CircuitFloats) &&
         allFinite(analysis.polynomial, PolynomialFloats) &&
         allFinite(analysis.roots, RootFloats) && allFinite(analysis.solution, SolutionFloats) &&
         std::isfinite(atFiring.vind) && std::isfinite(atFiring.envelope);
}

}  // namespace quellor
