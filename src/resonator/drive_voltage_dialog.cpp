// The drive-voltage dialog on rows 18 to 23, with its result on row 6.
#include "resonator/drive_voltage_dialog.h"

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "params/entry_dialog.h"
#include "timedomain/vind_at_tspark_screen.h"

namespace quellor {

namespace {

void explainTheThreeWays(Console& console) {
  // Each pair of items fits on one row, so the text takes rows 18 to 21.
  console.moveTo(18, 1);
  console.writeLine("We now need to know the voltage induced (Vind) in the secondary.");
  console.write("This can be entered either as some value which you suggest, Vind in KV,");
  console.writeLine(" or as");
  console.write("the spark duration time, Tspark in usec (which permits us to calculate");
  console.writeLine(" Vind),");
  console.write("or as the Maximum usable value as determined from the oscilloscope");
  console.writeLine(" above.");
}

}  // namespace

float chooseDriveVoltage(const EntryContext& entry, const TimeTable& timeTable,
                         const OscillatorSolution& solution, float Mhenries,
                         std::string& driveVoltageLetter,
                         const exact::ExactSolution* exactCircuit) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  explainTheThreeWays(console);
  // A useful peak of 0 means the Vind(t) run for this design has not found
  // one, so M is neither offered nor accepted.
  const bool isPeakKnown = timeTable.usefulPeak > 0;
  for (;;) {
    blankRow(console, 23);
    console.moveTo(23, 1);
    const std::string answer = console.readLine(
        isPeakKnown ? "Enter V for voltage, T for time or M for max available Vind (V/T/M)"
                    : "Enter V for voltage or T for time (V / T)");
    const char letter = answerLetter(answer, driveVoltageLetter);
    if (letter == 'V') {
      rememberLetter(driveVoltageLetter, 'V');
      clearRows(console, 19, 22);
      const float VindKilovolts = enterParameter(entry, Row::Vbase);
      // A typed Vind has no spark duration; the values file reports none.
      parameters.row(Row::Tspark).currentValue = 0;
      return VindKilovolts;
    }
    if (letter == 'T') {
      return sparkDurationEntry(entry, solution, Mhenries, driveVoltageLetter, exactCircuit);
    }
    if (letter == 'M' && isPeakKnown) {
      rememberLetter(driveVoltageLetter, 'M');
      clearRows(console, 19, 22);
      console.moveTo(6, 1);
      writeUsing(console, "Induced Voltage, Vind  ####.#        at ##.## usec",
                 {timeTable.usefulPeak, timeTable.usefulPeakTime}, true);
      parameters.row(Row::Vbase).currentValue = timeTable.usefulPeak;
      parameters.row(Row::Tspark).currentValue = timeTable.usefulPeakTime;
      return timeTable.usefulPeak;
    }
  }
}

}  // namespace quellor
