// The lumped coupled-circuit figures of the master oscillator, from the
// parameter rows. Pure: no I/O.
#pragma once

#include "exact/exact_circuit.h"
#include "numbers/units.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"

namespace quellor {

// Each fills its group of the figures from the rows' current values and the
// figures stored before it; every field is rounded once when stored. The
// component entries compute each group as soon as its rows are known.

// C1, L1, R1, QPri, Fop
void computePrimaryFigures(const ParameterTable& parameters, CircuitFigures& figures);
// M, L2, L1L2, k
void computeCoupling(const ParameterTable& parameters, CircuitFigures& figures);
// C2, L2C2, Fos
void computeSecondaryFrequency(const ParameterTable& parameters, CircuitFigures& figures);
// R2, C1C2, R1R2, kc
void computeCriticalCoupling(const ParameterTable& parameters, CircuitFigures& figures);
// V0
void computeSupply(const ParameterTable& parameters, CircuitFigures& figures);
// BPS, the power and its unit
void computePower(const ParameterTable& parameters, CircuitFigures& figures);

// All of the above in order, from the current rows.
CircuitFigures computeCircuitFigures(const ParameterTable& parameters);

// The component values the model itself works with, widened to double: the
// exact solution is that of the very circuit the model draws.
exact::LumpedCircuit lumpedCircuitOf(const CircuitFigures& figures);

// True while the coupling can be built: k below 0.99.
bool isCouplingRealizable(const CircuitFigures& figures);

}  // namespace quellor
