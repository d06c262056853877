// The chart tables as CSV, for a spreadsheet: a heading row with the units,
// then one row per point in the table's order. Pure: no I/O.
#pragma once

#include <string>

#include "plot/chart_svg.h"
#include "spectrum/spectrum_table.h"
#include "timedomain/time_table.h"

namespace quellor {

// "t (usec),Vind (KV),R(t) (KV)" or "t (usec),VC2 (KV)", then the 71 points:
// the run's times (as the plot has them) and the values, each as plotNumber
// writes it (nine significant digits, so every float reads back exactly).
// Rows end with CR LF, as RFC 4180 has them.
std::string timeTableCsv(const TimeTable& table, TimeChartKind kind);

// "f (KHz),Magnitude (uV/sqrt(Hz))", then the 71 points.
std::string spectrumCsv(const SpectrumTable& spectrum);

}  // namespace quellor
