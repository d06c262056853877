// The text of a saved values file: the dated report and the recap section that
// a later run reloads. Pure: a function of the records it is given, no I/O.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_check.h"
#include "geometry/geometry_entries.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"
#include "resonator/resonator_figures.h"
#include "spectrum/spectrum_table.h"
#include "supply/supply_entries.h"
#include "timedomain/time_table.h"
#include "valuesfile/report_clock.h"

namespace quellor {

inline constexpr std::string_view RecapHeadingLine = "----[ Recap of Component Values ]----";
inline constexpr std::string_view RecapEndLine = "----[ EOF ]----";
inline constexpr std::string_view DefaultValuesFileName = "TCVALUE.VAL";

// Everything a report shows.
struct ValuesReportRecords {
  const ParameterTable& parameters;
  const CircuitFigures& figures;
  const TimeTable& timeTable;
  const SpectrumTable& spectrum;
  const ResonatorFigures& resonator;
  // The coil's geometry, when it is part of the design: written after the end line.
  const GeometryEntries* geometry = nullptr;
  // The supply, when it is part of the design: written after the geometry.
  const SupplyEntries* supply = nullptr;
  // The model measured against the exact circuit: a design whose model is far
  // from it says so in the report.
  const exact::ExactCircuitCheck* exactCheck = nullptr;
  // The tables and the drive were the exact circuit's (A, or --exact).
  bool isExactCircuitInForce = false;
};

struct ValuesFileText {
  // The whole file: printable ASCII lines, each ended by CR LF.
  std::string text;
  // The lines the screen shows for the tables that were never computed.
  std::vector<std::string> screenLines;
};

// The report with the coupling line (lastReportRow 8 or less) or with the
// resonator section listing rows 9 to lastReportRow, the tables that are
// computed for the current design, and the recap of all 19 rows.
ValuesFileText buildValuesFileText(const ValuesReportRecords& records, std::int16_t lastReportRow,
                                   const ClockReading& savedAt);

// The recap section alone, from its heading to its end line: what a reader
// takes back from a values file (the page's design links carry it too).
std::string recapSection(const ParameterTable& parameters, const ResonatorFigures& resonator);

// One recap line: the name, blanks up to column 14, the plain value from
// column 15 on, then the unit.
std::string recapLine(const ParameterRow& row);

}  // namespace quellor
