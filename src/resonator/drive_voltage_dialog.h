// The voltage that drives the resonator: typed in KV (V), found from a spark
// duration (T), or the useful peak of the last Vind(t) run (M).
#pragma once

#include <string>

#include "exact/exact_circuit.h"
#include "oscillator/oscillator_records.h"
#include "params/entry_dialog.h"
#include "params/parameter_table.h"
#include "timedomain/time_table.h"

namespace quellor {

// Explains the three ways on rows 18 to 21, asks on row 23 (M only while the
// time table holds a useful peak), carries out the way chosen and returns Vind
// in KV. Rows 14 and 15 are left holding Vind and the spark duration that goes
// with it (0 when Vind was typed); Vind is shown on row 6. The cursor is left
// on row 6 after V or T, at the start of row 7 after M.
// With exactCircuit given (the exact circuit in force) T takes the exact
// circuit's Vind.
float chooseDriveVoltage(const EntryContext& entry, const TimeTable& timeTable,
                         const OscillatorSolution& solution, float Mhenries,
                         std::string& driveVoltageLetter,
                         const exact::ExactSolution* exactCircuit = nullptr);

}  // namespace quellor
