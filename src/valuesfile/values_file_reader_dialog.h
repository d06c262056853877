// The load dialog of the load question: the file name, the recap read back
// into the parameter table with an echo of every value taken, the closing
// count line and the key wait. Works from the cursor on; the screen is not
// cleared.
#pragma once

#include <string>

#include "geometry/geometry_entries.h"
#include "params/parameter_table.h"
#include "supply/supply_entries.h"
#include "valuesfile/file_store.h"

namespace quellor {

class Console;

struct ReloadResult {
  // Q or X was typed as the name: the run ends at once.
  bool isRunEnded = false;
  // The recap heading was found (even when no value could be taken).
  bool reloadFound = false;
};

// Asks for a file name until one opens (Q or X end the run), reads its recap,
// sets the rows it gives and the remembered resonator kind, and waits for a
// key. A file that cannot be read to its end changes nothing and the name is
// asked again.
// When the file holds a coil geometry or a supply after its end line and
// `geometry` or `supply` is given, that is read back too.
ReloadResult readValuesFile(Console& console, FileStore& files, ParameterTable& parameters,
                            std::string& resonatorKindLetter, GeometryEntries* geometry = nullptr,
                            SupplyEntries* supply = nullptr);

}  // namespace quellor
