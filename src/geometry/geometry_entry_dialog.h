// The dialogs of the geometry screen on rows 20 to 24: each size asked as the
// parameter entry dialog asks a design value, lengths with a unit if wished,
// and the topload's kind.
#pragma once

#include "geometry/geometry_entries.h"
#include "params/entry_dialog.h"

namespace quellor {

class Console;

// Asks for the entry until an answer is read whole and falls within the
// limits, stores it in `value` in the entry's unit, prints it in its cell and
// returns it. With the context's ShowPresentValue the value in force is shown
// under the prompt. An answer that cannot be read is refused with the reason on
// row 22 and how the entry may be written on row 23; one outside the limits
// with the three lines of the parameter dialog.
double enterGeometryValue(const EntryContext& context, const GeometryEntry& entry,
                          const EntryLimits& limits, double& value);

// The same for one of the coil's sizes, held to entryLimits: D, s, n and dw to
// their rows' limits in the context's table.
double enterGeometryValue(const EntryContext& context, GeometryEntries& entries,
                          GeometryEntryId id);

// The primary's conductor at dp: a tube's diameter as any size is asked, or a
// strap on edge as width x thickness (readStrapAnswer), each held to its
// limits. Enter alone keeps the conductor in force; a tube clears the strap.
void enterPrimaryConductor(const EntryContext& context, GeometryEntries& entries);

// The conductor in force in dp's cell: the tube's diameter, or the strap's
// width x thickness.
void showPrimaryConductor(Console& console, const GeometryEntries& entries);

// The row of the topload's kind on the geometry screen.
inline constexpr int ToploadKindRow = 2;

// T, S or N on row 20 until one of them is given; Enter alone keeps the kind in
// force. The kind's word is printed in its cell on ToploadKindRow.
char askToploadKind(Console& console, GeometryEntries& entries);

}  // namespace quellor
