// The component entries of the master oscillator over the introduction drawing.
#pragma once

#include "oscillator/oscillator_records.h"
#include "params/entry_dialog.h"
#include "params/parameter_table.h"

namespace quellor {

// Asks for C1 to V0 and BPS over the drawing, computing and drawing each group
// of figures as its rows are known; refuses an unrealizable coupling and asks
// M and L2 again; asks whether to change C2; ends with the power summary and
// its key wait. The figures are complete when it returns. With
// areValuesKnown every row in force is printed in its cell and nothing is
// asked, except M and L2 should their coupling be unrealizable.
void enterCircuitComponents(const EntryContext& entry, CircuitFigures& figures,
                            bool areValuesKnown = false);

}  // namespace quellor
