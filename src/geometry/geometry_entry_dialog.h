// The dialogs of the geometry screen on rows 20 to 24: each size asked as the
// parameter entry dialog asks a design value, lengths with a unit if wished,
// and the topload's kind.
#pragma once

#include "geometry/geometry_entries.h"
#include "params/entry_dialog.h"

namespace quellor {

class Console;

// Asks for the entry until a value within its limits is given, stores it in
// `entries` in the entry's unit, prints it in its cell and returns it. With
// the context's ShowPresentValue the value in force is shown under the prompt;
// D, s, n and dw are held to their rows' limits in the context's table. A length may
// end in in, ft, mm, cm or m; another word after the number is refused with
// the units it may take.
double enterGeometryValue(const EntryContext& entry, GeometryEntries& entries, GeometryEntryId id);

// T, S or N on row 20 until one of them is given; Enter alone keeps the kind in
// force. The kind's word is printed in its cell on row 3.
char askToploadKind(Console& console, GeometryEntries& entries);

}  // namespace quellor
