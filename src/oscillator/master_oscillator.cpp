// The master-oscillator chain, and the check that a design can be shown.
// Pure: no I/O.
#include "oscillator/master_oscillator.h"

#include <cmath>
#include <initializer_list>

#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/exact_check.h"
#include "oscillator/transient_solution.h"
#include "oscillator/vind_evaluation.h"

namespace quellor {

namespace {

bool allFinite(std::initializer_list<float> values) {
  for (const float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

MasterOscillatorAnalysis analyseMasterOscillator(const ParameterTable& parameters) {
  MasterOscillatorAnalysis analysis;
  analysis.figures = computeCircuitFigures(parameters);
  analysis.polynomial = characteristicPolynomial(analysis.figures);
  analysis.roots = findCharacteristicRoots(analysis.polynomial);
  analysis.solution = transientSolution(analysis.figures, analysis.polynomial, analysis.roots);
  analysis.exactCheck = checkAgainstExactCircuit(lumpedCircuitOf(parameters), analysis.solution,
                                                 analysis.figures.Mhenries);
  return analysis;
}

bool isAnalysisFinite(const MasterOscillatorAnalysis& analysis) {
  const CircuitFigures& f = analysis.figures;
  const CharacteristicPolynomial& p = analysis.polynomial;
  const QuarticRoots& z = analysis.roots;
  const OscillatorSolution& s = analysis.solution;
  const VindSample atFiring = vindAt(s, f.Mhenries, 0.0f);
  return allFinite(
             {f.C1farads,  f.L1henries, f.R1ohms, f.QPri,     f.Fop,         f.Mhenries,
              f.L2henries, f.L1L2,      f.k,      f.C2farads, f.L2C2,        f.Fos,
              f.R2ohms,    f.C1C2,      f.R1R2,   f.kc,       f.V0kilovolts, f.breaksPerSecond,
              f.powerKW,   f.powerShown}) &&
         allFinite({p.delta, p.a3, p.a2, p.a1, p.a0, z.reA, z.imA, z.reB, z.imB}) &&
         allFinite({s.omega1,       s.omega2,
                    s.alpha1,       s.alpha2,
                    s.omega1a,      s.omega2a,
                    s.f1,           s.f2,
                    s.K1,           s.K2,
                    s.A1,           s.A2,
                    s.phiD,         s.phiS,
                    s.phi1,         s.phi2,
                    s.sinPhi1,      s.cosPhi1,
                    s.sinPhi2,      s.cosPhi2,
                    s.mode1InPhase, s.mode1Quadrature,
                    s.omegaDiff}) &&
         allFinite({atFiring.vind, atFiring.envelope});
}

}  // namespace quellor
