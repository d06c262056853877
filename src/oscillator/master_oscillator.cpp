// The chain of the master-oscillator analysis, from the component entries to the
// closing remarks, and the refusal of values the model cannot solve.
#include "oscillator/master_oscillator.h"

#include <cmath>
#include <initializer_list>

#include "app/design_state.h"
#include "app/introduction_screen.h"
#include "console/console.h"
#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/spark_duration_search.h"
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

// Below the secondary drawing, in the dialog rows.
void refuseUnsolvableValues(Console& console) {
  console.moveTo(20, 1);
  for (int i = 0; i < 4; ++i) console.writeLine(BlankLine);
  console.moveTo(20, 1);
  console.writeLine("No finite solution can be computed for these circuit values.");
  console.writeLine("Change the coupling or the tuning of the two circuits.");
  console.readLine("Press ENTER and enter other values.");
}

}  // namespace

bool isAnalysisFinite(const DesignState& state) {
  const CircuitFigures& f = state.figures;
  const CharacteristicPolynomial& p = state.polynomial;
  const QuarticRoots& z = state.roots;
  const OscillatorSolution& s = state.solution;
  const VindSample atFiring = vindAt(state, 0.0f);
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

void runOscillatorAnalysis(DesignState& state, Console& console) {
  for (;;) {
    enterCircuitComponents(state, console);
    showSecondaryScreen(state, console);
    findCharacteristicRoots(state);
    transientSolution(state, console);
    if (isAnalysisFinite(state)) break;
    // A design inside every limit can still defeat 32-bit arithmetic (modes
    // too close together or too far apart to be told apart): no figure of it
    // may reach a screen or a file.
    refuseUnsolvableValues(console);
    showIntroductionScreen(console);
  }
  sparkDurationSearch(state, console);
}

}  // namespace quellor
