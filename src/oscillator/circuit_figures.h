// The lumped coupled-circuit figures of the master oscillator (pure, from the
// parameter rows) and the screens that ask for the components over the drawing
// and show the secondary circuit.
#pragma once

#include "oscillator/oscillator_records.h"

namespace quellor {

struct DesignState;
class Console;

// Each computes its group of CircuitFigures from the rows' current values and
// the figures stored before it; every field is rounded once when stored.
void computePrimaryFigures(DesignState& state);      // C1, L1, R1, QPri, Fop
void computeCoupling(DesignState& state);            // M, L2, L1L2, k
void computeSecondaryFrequency(DesignState& state);  // C2, L2C2, Fos
void computeCriticalCoupling(DesignState& state);    // R2, C1C2, R1R2, kc
void computeSupply(DesignState& state);              // V0
void computePower(DesignState& state);               // BPS, power and its unit

// All of the above in order, from the current rows, with no screen.
void computeCircuitFigures(DesignState& state);

// True while the coupling can be built: k below 0.99.
bool isCouplingRealizable(const CircuitFigures& figures);

// The component entries over the introduction drawing with their figures, the
// coupling check, the C2 question, the power summary and its key wait.
void enterCircuitComponents(DesignState& state, Console& console);

// Clears the screen, resets the result markers, draws the secondary circuit,
// forms the characteristic polynomial and shows k and kc.
void showSecondaryScreen(DesignState& state, Console& console);

}  // namespace quellor
