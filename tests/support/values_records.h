// Records for the values file tests, filled by hand: the reference parameter
// table, the master-oscillator figures of the reference design as quoted for
// it, and the reference coil's resonator figures.
#pragma once

#include <string>
#include <vector>

#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"
#include "resonator/resonator_figures.h"
#include "spectrum/spectrum_table.h"
#include "timedomain/time_table.h"
#include "valuesfile/values_file_text.h"

namespace quellor::testing_support {

ParameterTable referenceParameters();
// Power 311.15 W, Fos 96.89 KHz, k .5934, kc .0557, R1 8 ohms, L1L2 57 uH x 9 mH.
CircuitFigures referenceFigures();
// D 8 ft, s 1 in, n 110, dw .125 in, F 94 KHz, classical, Vind 420 KV.
ResonatorFigures referenceResonator();

// All the records a report reads, owned together.
struct ReportRecords {
  ParameterTable parameters = referenceParameters();
  CircuitFigures figures = referenceFigures();
  TimeTable timeTable;
  SpectrumTable spectrum;
  ResonatorFigures resonator;
  ValuesReportRecords view() const { return {parameters, figures, timeTable, spectrum, resonator}; }
};

// The file's lines without their CR LF ends; a line end that is not CR LF,
// or a last line without one, fails the test.
std::vector<std::string> fileLines(const std::string& text);

}  // namespace quellor::testing_support
