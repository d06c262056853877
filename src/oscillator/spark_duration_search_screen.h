// The offer to search a range of spark durations for the one that maximises
// |Vind|, with its range entries and running display.
#pragma once

#include <string>

#include "exact/exact_circuit.h"
#include "oscillator/oscillator_records.h"
#include "params/entry_dialog.h"
#include "params/parameter_table.h"

namespace quellor {

// The search question with its remembered answer (sparkSearchAnswer, "Y" or
// "N"); on "Y" the three range entries, the running display and the optimum,
// which becomes the current Tspark. Returns to the caller.
// With exactCircuit given (the exact circuit in force) the search is over the
// exact circuit's Vind, and row 9 says so above the range entries.
void askSparkDurationSearch(const EntryContext& entry, const OscillatorSolution& solution,
                            float Mhenries, std::string& sparkSearchAnswer,
                            const exact::ExactSolution* exactCircuit = nullptr);

}  // namespace quellor
