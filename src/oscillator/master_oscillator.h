// The chain of the master-oscillator analysis for a design, and the check that
// all of it can be shown. Pure: no I/O.
#pragma once

#include <vector>

#include "oscillator/oscillator_records.h"
#include "oscillator/spark_duration_search.h"
#include "params/parameter_table.h"

namespace quellor {

// Circuit figures from the rows' current values, their characteristic
// polynomial, its roots and the transient solution.
MasterOscillatorAnalysis analyseMasterOscillator(const ParameterTable& parameters);

// The same chain from figures already computed, as the component entries
// leave them: the figures, their polynomial, its roots and the solution.
// The exact check takes |Vind| at the best Tspark over the search range given
// (the rows' own at start-up, 9 to 12 usec by 0.1, when none is).
MasterOscillatorAnalysis solveMasterOscillator(const CircuitFigures& figures,
                                               const SparkSearchRange& searchRange = {9.0f, 12.0f,
                                                                                      0.1f});

// The model's Vind(t) (vindAt on its solution, at the 32-bit seconds the
// program evaluates) against the exact Vind(t) of the circuit it draws.
exact::ExactCircuitCheck checkModelAgainstExactCircuit(const CircuitFigures& figures,
                                                       const OscillatorSolution& solution,
                                                       const SparkSearchRange& searchRange);
// The same with the search's times (seconds) given one by one.
exact::ExactCircuitCheck checkModelAgainstExactCircuitAtTimes(
    const CircuitFigures& figures, const OscillatorSolution& solution,
    const std::vector<double>& searchSeconds);

// True when every circuit figure, polynomial coefficient, root and solution
// field is finite, and so is Vind at the firing.
bool isAnalysisFinite(const MasterOscillatorAnalysis& analysis);

}  // namespace quellor
