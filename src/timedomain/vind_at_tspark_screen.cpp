// Vind at the spark duration, stored as the resonator's drive voltage.
#include "timedomain/vind_at_tspark_screen.h"

#include <cmath>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/numerics.h"
#include "oscillator/circuit_waveforms.h"
#include "oscillator/vind_evaluation.h"
#include "params/entry_dialog.h"
#include "params/parameter_table.h"

namespace quellor {

float sparkDurationEntry(const EntryContext& entry, const OscillatorSolution& solution,
                         float Mhenries, std::string& driveVoltageLetter,
                         const exact::ExactSolution* exactCircuit) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  rememberLetter(driveVoltageLetter, 'T');
  clearRows(console, 19, 22);
  console.moveTo(6, 36);
  console.write("Spark Duration, Tspark");
  const double tsparkMicroseconds = double(enterParameter(entry, Row::Tspark));
  const CircuitWaveforms waveforms{solution, Mhenries, 0, exactCircuit};
  const VindSample sample = vindAt(waveforms, roundToFloat(tsparkMicroseconds / 1000000.0));
  // The secondary is left with the magnitude, whichever way Vind swings. It is
  // stored whatever Vbase's limits say; the entry dialog refuses it later as a
  // kept value if it lies outside them.
  const float magnitude = std::fabs(sample.vind);
  ParameterRow& vbase = parameters.row(Row::Vbase);
  vbase.currentValue = magnitude;
  console.moveTo(vbase.screenRow, vbase.screenColumn);
  writeUsing(console, vbase.mask, {magnitude}, false);
  return magnitude;
}

ScreenId showVindAtTspark(const EntryContext& entry, const OscillatorSolution& solution,
                          float Mhenries, std::string& driveVoltageLetter,
                          const exact::ExactSolution* exactCircuit) {
  Console& console = entry.console;
  console.clearScreen();
  console.moveTo(2, 17);
  console.writeLine("*  *  *  *  Vinduced Voltage at Ts  *  *  *  *");
  if (exactCircuit != nullptr) {
    console.moveTo(4, 1);
    console.write(ExactCircuitCaption);
  }
  sparkDurationEntry(entry, solution, Mhenries, driveVoltageLetter, exactCircuit);
  // The label fills columns 11 to 21, just left of the value at column 22.
  console.moveTo(6, 11);
  console.writeLine("Vind(Ts) = ");
  return ScreenId::AnalysisMenu;
}

}  // namespace quellor
