// The resonator screen: rows 1 to 19 for the coil and its figures, rows 20 to
// 24 for the dialogs and the closing lines.
#include "resonator/resonator_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/numerics.h"
#include "numbers/units.h"
#include "oscillator/circuit_waveforms.h"
#include "params/entry_dialog.h"
#include "resonator/drive_voltage_dialog.h"
#include "resonator/resonator_line.h"

namespace quellor {

namespace {

void showHeadings(Console& console) {
  console.clearScreen();
  console.writeLine("   R E S O N A T O R  -  -  E X T R A   C O I L");
  console.writeLine("");
  console.writeLine("Coil Diameter, D                   Turn-to-turn spacing, s");
  console.writeLine("Number of turns, n                 Wire Diameter, dw");
  console.writeLine("Resonant Frequency, Estimated                Measured");
  console.writeLine("Induced Voltage, Vind");
  console.writeLine("");
}

// D, s and n until the coil is long enough for Schelkunoff's formula; the
// dialog offers the present values, so a user may change n alone.
void enterCoilSize(const EntryContext& entry) {
  Console& console = entry.console;
  for (;;) {
    const float D = enterParameter(entry, Row::D);
    const float s = enterParameter(entry, Row::s);
    const float n = enterParameter(entry, Row::n);
    if (passesHeightDiameterCheck(D, s, n)) break;
    console.moveTo(15, 1);
    console.writeLine("This value of n is too small.  The coil's H/D ratio is too small !");
    console.moveTo(17, 1);
    console.writeLine("Schelkunoff's formula for Zo doesn't work for short fat Coils.");
  }
  blankRow(console, 15);
  blankRow(console, 17);
}

// The kind of resonator, asked on row 20 until it is 1 or 2; Enter alone takes
// the kind chosen last. Q and X mean nothing here.
ResonatorKind askResonatorKind(Console& console, std::string& resonatorKindLetter) {
  clearRows(console, 21, 23);
  for (;;) {
    blankRow(console, 20);
    console.moveTo(20, 1);
    const std::string answer =
        console.readLine("Classical Tesla Coil-Resonator (1) or Extra Coil (2)");
    const std::string letter = answer.empty() ? resonatorKindLetter : answer.substr(0, 1);
    if (letter == "1") {
      rememberLetter(resonatorKindLetter, '1');
      return ResonatorKind::Classical;
    }
    if (letter == "2") {
      rememberLetter(resonatorKindLetter, '2');
      return ResonatorKind::ExtraCoil;
    }
  }
}

// Two lines on rows 20 and 21 in place of figures that cannot be computed.
void reportOverflow(Console& console, ResonatorOverflow overflow) {
  clearRows(console, 20, 23);
  console.moveTo(20, 1);
  if (overflow == ResonatorOverflow::StepUp) {
    console.writeLine("The attenuation along this coil is too large to compute the top voltage !");
    console.writeLine("A thicker wire, dw, or a longer coil, more turns n, would lower it.");
  } else {
    console.writeLine("The figures of this coil's transmission line are too large to compute !");
    console.writeLine("Check the values of D, s, n, dw and F and analyse the resonator again.");
  }
}

// Rows 9 to 15: the line figures, all finite once the line itself computed.
void showLineResults(Console& console, const ResonatorFigures& r, const ResonatorReadouts& shown,
                     float k) {
  clearRows(console, 20, 23);
  console.moveTo(9, 1);
  writeUsing(console, "Base impedance, Rbase  #### ohms", {r.Rbase}, true);
  writeUsing(console, "Top Capacitance, CT  ###.# pF", {shown.CTpicofarads}, true);
  writeUsing(console, "Characteristic Impedance, Zo  ###### ohms", {r.Zo}, true);
  writeUsing(console, "Electrical length of the resonator   ###.# degrees", {r.theta}, true);
  writeUsing(console, "Velocity factor, Vf  #.####", {r.Vf}, true);
  writeUsing(console, "Resonator Q = Θ/2αl  ####.#", {shown.Q}, false);
  writeUsing(console, "     (π/4 * S   ####.##)", {shown.quarterPiS}, true);
  writeUsing(console, "VSWR  ####.#                   ", {shown.VSWR}, false);
  writeUsing(console, "         kc #.####      k #.####", {shown.kce, k}, true);
}

void showTopVoltage(Console& console, const ResonatorFigures& r, const ResonatorReadouts& shown) {
  writeUsing(console, "Voltage Step up  ####.#", {r.G}, false);
  console.writeLine("");
  console.write(std::string(24, ' '));
  writeUsing(console, "Vtop = ###.## MegaVolts   (&)", {shown.VtopMegavolts, r.resonatorKindText},
             true);
  writeUsing(console, "Spark length (20 KV/in)  ####.# feet", {shown.sparkFeetAt20}, false);
  writeUsing(console, "           (8.7 KV/in  ####.# feet)", {shown.sparkFeetAt8_7}, true);
}

// Rows 19 and 20, where the closing lines would begin: the top voltage the
// energy of one break allows, and the sparks at that voltage.
void showTopVoltageLimit(Console& console, const TopVoltageLimit& limit) {
  writeUsing(console,
             "Energy limit, W = C1 V0^2/2  ######.## J:  Vtop at most √(2W/CT) = ###.## MV",
             {limit.energyJoules, limit.limitMegavolts}, true);
  writeUsing(console, "At that limit (20 KV/in) ####.# feet", {limit.sparkFeetAt20}, false);
  writeUsing(console, "           (8.7 KV/in  ####.# feet)", {limit.sparkFeetAt8_7}, true);
}

// With the energy limit above them, the closing lines move down a row and
// the empty lines around them go.
void showClosingLines(Console& console, bool isAfterTheEnergyLimit) {
  if (!isAfterTheEnergyLimit) console.writeLine("");
  console.writeLine("This completes the analysis on a Tesla Coil. Analysis is great, HOWEVER");
  console.writeLine("real insight comes from BUILDING Tesla Coils. This program can help you");
  console.writeLine("refine the design, but significant accomplishment comes from BUILDING!");
  if (!isAfterTheEnergyLimit) console.writeLine("");
}

// Row 2, empty on this screen, when Vind came from the exact circuit (a spark
// duration or the useful peak; a typed Vind is the user's own); the cursor
// goes on where it was.
void captionExactDrive(Console& console, const exact::ExactSolution* exactCircuit) {
  if (exactCircuit == nullptr) return;
  const CursorPosition resume = console.cursor();
  console.moveTo(2, 1);
  console.write(ExactCircuitCaption);
  console.moveTo(static_cast<std::int16_t>(resume.row),
                 static_cast<std::int16_t>(std::min(resume.column, 80)));
}

}  // namespace

ScreenId analyseResonator(Console& console, const ResonatorParts& design) {
  const EntryContext entry{console, design.parameters, design.ShowPresentValue};
  showHeadings(console);
  enterCoilSize(entry);
  enterParameter(entry, Row::dw);
  console.moveTo(5, 31);
  writeUsing(
      console, "###.# KHz",
      {roundToFloat(double(estimatedFrequencyHertz(design.figures.L2C2)) / hertzPerKilohertz)},
      true);
  enterParameter(entry, Row::F);

  const ParameterTable& rows = design.parameters;
  const ResonatorCoil coil{rows.row(Row::D).currentValue, rows.row(Row::s).currentValue,
                           rows.row(Row::n).currentValue, rows.row(Row::dw).currentValue,
                           rows.row(Row::F).currentValue};
  ResonatorFigures& r = design.resonator;
  r = lineFigures(coil);
  if (r.overflow != ResonatorOverflow::None) {
    reportOverflow(console, r.overflow);
    return ScreenId::ResonatorMenu;
  }

  const ResonatorKind kind = askResonatorKind(console, design.resonatorKindLetter);
  r.resonatorKindText = kind == ResonatorKind::Classical ? "Classical Resonator" : "Extra Coil";
  const float VindKilovolts =
      chooseDriveVoltage(entry, design.timeTable, design.solution, design.figures.Mhenries,
                         design.driveVoltageLetter, design.exactCircuit);
  if (design.driveVoltageLetter != "V") captionExactDrive(console, design.exactCircuit);
  const float VbaseKilovolts =
      baseVoltageKilovolts(kind, VindKilovolts, r.Rbase, design.figures.R2ohms);

  // The empty line ends the row the drive-voltage dialog left the cursor on:
  // row 6 after V or T, row 7 after M.
  console.writeLine("");
  writeUsing(console, "Secondary Resistance, R2 #### ohms", {design.figures.R2ohms}, true);
  console.write(std::string(48, ' '));
  writeUsing(console, "Vbase  ####.##", {VbaseKilovolts}, true);

  // The coupling first: should it fail, the step-up is not computed either.
  computeResonatorCoupling(r, design.figures.R1ohms, design.figures.L1L2);
  computeStepUp(r, VbaseKilovolts);
  const ResonatorReadouts shown = resonatorReadouts(r, design.figures.R1ohms, design.figures.L1L2);
  showLineResults(console, r, shown, design.figures.k);
  if (r.overflow != ResonatorOverflow::None) {
    // Rows 16 to 19 would have held the step-up and the spark; the first line
    // of the drive-voltage explanation is still on row 18.
    blankRows(console, 16, 19);
    reportOverflow(console, r.overflow);
    return ScreenId::ResonatorMenu;
  }
  showTopVoltage(console, r, shown);
  const TopVoltageLimit limit =
      topVoltageLimit(r, design.figures.C1farads, design.figures.V0kilovolts);
  if (limit.isExceeded) showTopVoltageLimit(console, limit);
  showClosingLines(console, limit.isExceeded);
  return ScreenId::ResonatorMenu;
}

}  // namespace quellor
