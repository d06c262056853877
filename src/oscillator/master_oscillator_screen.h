// The master-oscillator analysis after the introduction screen: component
// entries over the drawing, secondary screen, the warning of a doubtful
// oscillation, the offer of the spark-duration search and the closing remarks.
#pragma once

#include <string>

#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"

namespace quellor {

class Console;

// The parts of the design the analysis reads and writes.
struct MasterOscillatorParts {
  ParameterTable& parameters;
  bool& ShowPresentValue;                // turned on once a design has been analysed
  MasterOscillatorAnalysis& oscillator;  // the figures, polynomial, roots and solution
  std::string& sparkSearchAnswer;
  // The exact circuit in force: the spark-duration search is then over the
  // exact circuit's Vind.
  bool isExactCircuitInForce = false;
};

// From the first component entry to the closing remarks; the caller then
// shows the analysis menu. Values whose solution is not finite are refused
// with a message, and the components are asked again over a fresh drawing.
// With areValuesKnown the first pass asks no component value (the values in
// force are drawn), as after the geometry screen has written them.
void runOscillatorAnalysis(Console& console, const MasterOscillatorParts& design,
                           bool areValuesKnown = false);

// Rows 16 to 18, and row 23 (the search question) blanked.
void showClosingRemarks(Console& console);

}  // namespace quellor
