// The model measured against the exact solution of the same lumped circuit,
// after every analysis. Pure: no I/O.
#pragma once

#include "oscillator/oscillator_records.h"
#include "reference/exact_circuit.h"

namespace quellor {

// Above this share of the exact peak, the model's Vind is too far from the
// circuit it draws to go unmentioned.
inline constexpr double exactCheckWarningShare = 0.05;

// The component values the model itself works with, widened to double: the
// exact solution is that of the very circuit the model draws.
exact::LumpedCircuit lumpedCircuitOf(const CircuitFigures& figures);

// The model's Vind(t) (vindAt on its solution) against the exact Vind(t)
// over the first energy transfer.
ExactCircuitCheck checkAgainstExactCircuit(const exact::LumpedCircuit& circuit,
                                           const OscillatorSolution& solution, float Mhenries);

// True when the check was made and its largest error exceeds 5 %.
bool isModelFarFromExact(const ExactCircuitCheck& check);

}  // namespace quellor
