// VC2(t), computed directly from the two damped modes of the transient
// solution. Writes only through the Console; results go into the time table.
#include "timedomain/vc2_screen.h"

#include <cmath>

#include "app/design_state.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/numerics.h"
#include "oscillator/characteristic_roots.h"
#include "timedomain/vind_screen.h"

namespace quellor {

namespace {

// VC2(t) = A1 e^(-alpha1 t) cos(omega1 t + Phi1) + A2 e^(-alpha2 t) cos(omega2 t + Phi2)
struct Vc2Terms {
  float A1kilovolts = 0, A2kilovolts = 0;
  float Phi1 = 0, Phi2 = 0;  // rad
};

// VC2 is the charge of C2 over C2, the integral of the secondary current:
// integrating a damped mode divides its amplitude by |-alpha + i omega|, and the
// angle psi carries its phase over from a sine to the cosine above.
Vc2Terms vc2Terms(const DesignState& state) {
  const OscillatorSolution& solution = state.solution;
  const double K1 = solution.K1;
  const double K2 = solution.K2;
  const double alpha1 = solution.alpha1;
  const double alpha2 = solution.alpha2;
  const double omega1 = solution.omega1;
  const double omega2 = solution.omega2;
  const double C2 = state.figures.C2farads;
  const double phiD = solution.phiD;
  const double phiS = solution.phiS;
  Vc2Terms terms;
  terms.A1kilovolts = roundToFloat(-K1 / (std::sqrt(alpha1 * alpha1 + omega1 * omega1) * C2));
  terms.A2kilovolts = roundToFloat(-K2 / (std::sqrt(alpha2 * alpha2 + omega2 * omega2) * C2));
  const double theta1 = vectorAngle(solution.omega1, solution.alpha1);
  const double phi1 = roundToFloat(-2.0 * theta1 - phiD - phiS);
  const double theta2 = vectorAngle(solution.omega2, solution.alpha2);
  const double phi2 = roundToFloat(-2.0 * theta2 - phiD + phiS);
  const double psi1 = vectorAngle(-solution.alpha1, solution.omega1);
  terms.Phi1 = roundToFloat(phi1 + psi1);
  const double psi2 = vectorAngle(-solution.alpha2, solution.omega2);
  terms.Phi2 = roundToFloat(phi2 + psi2);
  return terms;
}

float vc2At(const DesignState& state, const Vc2Terms& terms, float seconds) {
  const OscillatorSolution& solution = state.solution;
  const double s = seconds;
  const double A1 = terms.A1kilovolts;
  const double A2 = terms.A2kilovolts;
  const double Phi1 = terms.Phi1;
  const double Phi2 = terms.Phi2;
  const double alpha1 = solution.alpha1;
  const double alpha2 = solution.alpha2;
  const double omega1 = solution.omega1;
  const double omega2 = solution.omega2;
  const float first = roundToFloat(A1 * std::exp(-alpha1 * s) * std::cos(omega1 * s + Phi1));
  const double firstTerm = first;
  return roundToFloat(firstTerm + A2 * std::exp(-alpha2 * s) * std::cos(omega2 * s + Phi2));
}

}  // namespace

void computeVc2Table(DesignState& state, Console& console, float firstTimeMicroseconds) {
  console.moveTo(13, 1);
  console.writeLine(" T(usec)   VC2(t) (KV) for voltage peaks");
  console.writeLine(" -------   -----------");
  TimeTable& table = state.timeTable;
  table.vc2Peak = 0;
  table.vc2TimeStep = state.chartTimeStep;
  const Vc2Terms terms = vc2Terms(state);
  RunningPeakTable peaks;
  float t = firstTimeMicroseconds;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    const double tValue = t;
    const float vc2 = vc2At(state, terms, roundToFloat(tValue / 1000000.0));
    const float magnitude = std::fabs(vc2);
    showRunningPeak(peaks, console, magnitude, " ###.#      ######", {t, vc2});
    table.vc2[i] = vc2;
    if (magnitude > table.vc2Peak) {
      table.vc2Peak = magnitude;
      table.vc2PeakTime = t;
    }
    t = nextTime(t, state.chartTimeStep);
  }
}

ScreenId showVc2Screen(DesignState& state, Console& console) {
  console.clearScreen();
  console.writeLine("    Voltage across C2 during the spark time");
  console.writeLine("");
  writeTimeRangeOptions(console, "   Z  -  Zoom Mode");
  if (askTimeRange(state, console, state.vc2RangeLetter) == TimeRangeChoice::Quit) {
    return ScreenId::Quit;
  }
  computeVc2Table(state, console, static_cast<float>(state.chartStartTime));
  drawTimeChart(state, console, TimeChartMode::Vc2);
  return ScreenId::AnalysisMenu;
}

}  // namespace quellor
