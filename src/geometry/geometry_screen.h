// The geometry screen (letter G of the analysis menu): the coil's dimensions
// over a drawing of the secondary, its topload and the primary, the figures
// they give, and the offer to put them into the design.
#pragma once

#include "console/screen_id.h"
#include "geometry/geometry_entries.h"
#include "params/parameter_table.h"

namespace quellor {

class Console;

// The parts of the design the geometry screen reads and writes.
struct GeometryParts {
  ParameterTable& parameters;  // C1, D, s, n and dw read; with them L1, M, L2, C2 and F written
  bool ShowPresentValue;
  GeometryEntries& geometry;
};

// The whole screen. Y writes the rows with the primary as entered, T with the
// primary tapped where Fop equals Fos; either returns the master-oscillator
// analysis with every value known. N, or Enter alone, returns the analysis
// menu and keeps the entries for the next visit.
ScreenId showGeometryScreen(Console& console, const GeometryParts& design);

}  // namespace quellor
