// The chain of the master-oscillator analysis for a design, and the check that
// all of it can be shown. Pure: no I/O.
#pragma once

#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"

namespace quellor {

// Circuit figures from the rows' current values, their characteristic
// polynomial, its roots and the transient solution.
MasterOscillatorAnalysis analyseMasterOscillator(const ParameterTable& parameters);

// The same chain from figures already computed, as the component entries
// leave them: the figures, their polynomial, its roots and the solution.
MasterOscillatorAnalysis solveMasterOscillator(const CircuitFigures& figures);

// The model's Vind(t) (vindAt on its solution, at the 32-bit seconds the
// program evaluates) against the exact Vind(t) of the circuit it draws.
exact::ExactCircuitCheck checkModelAgainstExactCircuit(const CircuitFigures& figures,
                                                       const OscillatorSolution& solution);

// True when every circuit figure, polynomial coefficient, root and solution
// field is finite, and so is Vind at the firing.
bool isAnalysisFinite(const MasterOscillatorAnalysis& analysis);

}  // namespace quellor
