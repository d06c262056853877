// Vind at the spark duration: the entry that turns a chosen Tspark into the
// resonator's drive voltage Vbase, and the V(Ts) screen (letter V of the
// analysis menu) that runs it under its own title.
#pragma once

#include <string>

#include "console/screen_id.h"
#include "exact/exact_circuit.h"
#include "oscillator/oscillator_records.h"
#include "params/entry_dialog.h"
#include "params/parameter_table.h"

namespace quellor {

// Asks for Tspark (row 15) on rows 20 to 24, stores |Vind(Tspark)| in KV as
// Vbase (row 14, whatever its limits) and shows it at row 6, column 22, where
// the cursor is left; makes T the remembered drive-voltage letter. Returns the
// magnitude.
// With exactCircuit given (the exact circuit in force) Vind is the exact
// circuit's.
float sparkDurationEntry(const EntryContext& entry, const OscillatorSolution& solution,
                         float Mhenries, std::string& driveVoltageLetter,
                         const exact::ExactSolution* exactCircuit = nullptr);

// The screen under its title; row 4 says when Vind is the exact circuit's.
ScreenId showVindAtTspark(const EntryContext& entry, const OscillatorSolution& solution,
                          float Mhenries, std::string& driveVoltageLetter,
                          const exact::ExactSolution* exactCircuit = nullptr);

}  // namespace quellor
