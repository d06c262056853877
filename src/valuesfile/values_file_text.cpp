// The saved report, line by line: header, the drawing of the master
// oscillator with its values, the coupling line or the resonator section, the
// tables that were computed, and the recap that a later run reads back.
#include "valuesfile/values_file_text.h"

#include "geometry/geometry_section.h"
#include "supply/supply_section.h"

#include <algorithm>
#include <cassert>

#include "numbers/number_mask.h"
#include "numbers/numerics.h"
#include "numbers/plain_number.h"
#include "resonator/resonator_line.h"

namespace quellor {

namespace {

constexpr std::string_view LineEnd = "\r\n";
// The lines of the exact circuit's warning, as on the screen.
constexpr std::size_t ReportWarningWidth = 79;
// Print zones start every 14 columns (1, 15, 29, ...).
constexpr std::size_t ZoneWidth = 14;

void addLine(std::string& text, std::string_view line) {
  text += line;
  text += LineEnd;
}

// A comma in an item list moves to the start of the next print zone. The
// report's lines are never broken, so the zone is always reached by blanks on
// the same line; every name the report puts before a zone is short, so the
// next item starts in column 15.
void padToNextZone(std::string& line) {
  const std::size_t nextZoneStart = (line.size() / ZoneWidth + 1) * ZoneWidth;
  line.append(nextZoneStart - line.size(), ' ');
}

std::string masked(std::string_view mask, float value) { return formatUsing(mask, {value}); }

float valueOf(const ParameterTable& parameters, std::int16_t row) {
  return parameters.row(row).currentValue;
}

void addHeader(std::string& text, const ClockReading& savedAt) {
  const ClockReading rounded = roundedToSecond(savedAt);
  addLine(text, "TESLA COIL component values computed on " + reportDateText(rounded) + " at " +
                    reportTimeText(rounded));
  addLine(text, " ");
  addLine(text, "Master Oscillator Values");
  addLine(text, "------------------------");
}

// The drawing of the master oscillator. In the masks an underscore prints the
// character after it, so "(__)" comes out as "(_)" and the leading "______"
// of the L1 line as "___": the closing parentheses then line up under each
// other. The plain lines are written as they stand.
void addDrawing(std::string& text, const ParameterTable& parameters,
                const CircuitFigures& figures) {
  const float V0 = valueOf(parameters, Row::V0);
  const float M = valueOf(parameters, Row::M);
  const float R1 = valueOf(parameters, Row::R1);
  const float R2 = valueOf(parameters, Row::R2);
  const float C1 = valueOf(parameters, Row::C1);
  const float C2 = valueOf(parameters, Row::C2);
  const float BPS = valueOf(parameters, Row::BPS);
  const float L1 = valueOf(parameters, Row::L1);
  const float L2 = valueOf(parameters, Row::L2);
  const std::string& unit = figures.powerUnit;

  addLine(text, masked("                   ###.# KV     ", V0) + masked("             #### uH", M));
  addLine(text, std::string("           ___________| |_____/\\/\\/\\/\\") +
                    "______    M   ______/\\/\\/\\/\\_______");
  addLine(text, " ___      |    |      | |        R1   ");
  addLine(text, "      | .  . |         R2          |");
  addLine(text, masked("    ) || (    (__)     C1        ###.# ohms", R1) +
                    masked("   )    (        #### ohms     |/", R2));
  addLine(text, formatUsing("####) || (          .### uF   ", {figures.powerShown, C1}) +
                    masked("               )    (            #### pF --/--", C2));
  addLine(text, formatUsing(" \\\\ ) || (##### breaks/sec    ", {unit, BPS}) +
                    masked("         L1    )    ( L2 <-#### KHz->C2  -/---", figures.Fos));
  addLine(text, masked(" ______) || (    (__)           I1       ### uH", L1) +
                    masked("  )    ( #### mH    I2      / |", L2));
  addLine(text, std::string("          |    |           <---      ") +
                    "       |      |          <---       |");
  addLine(text, std::string("           ---------------------------------       ") +
                    " ----------------------");
  addLine(text, " ");
  addLine(text, formatUsing("P(avg) = #### \\\\.", {figures.powerShown, unit}));
  addLine(text, " ");
}

void addResonatorSection(std::string& text, const ParameterTable& parameters,
                         const CircuitFigures& figures, const ResonatorFigures& resonator,
                         std::int16_t lastReportRow) {
  addLine(text, "Resonator / Extra Coil Values");
  addLine(text, "-----------------------------");
  const std::int16_t lastRow = std::min(lastReportRow, ParameterRowCount);
  for (std::int16_t i = Row::D; i <= lastRow; ++i) {
    const ParameterRow& row = parameters.row(i);
    std::string line = row.name + "  ";
    padToNextZone(line);
    addLine(text, line + masked(row.mask, row.currentValue));
  }
  const ParameterRow& tspark = parameters.row(Row::Tspark);
  std::string line = tspark.name;
  padToNextZone(line);
  // A typed base voltage leaves no spark duration behind it.
  addLine(text, line + (tspark.currentValue > 0 ? masked(tspark.mask, tspark.currentValue)
                                                : std::string("Not Given")));

  const ResonatorReadouts shown = resonatorReadouts(resonator, figures.R1ohms, figures.L1L2);
  addLine(text, masked("Base impedance, Rbase  #### ohms", resonator.Rbase));
  addLine(text, masked("Top Capacitance, CT  ###.# pF", shown.CTpicofarads));
  addLine(text, masked("Characteristic Impedance, Zo  ###### ohms", resonator.Zo));
  addLine(text, masked("Electrical length of the resonator   ###.# degrees", resonator.theta));
  addLine(text, masked("Velocity factor, Vf  #.####", resonator.Vf));
  addLine(text, masked("Resonator Q   ####.#", shown.Q) +
                    masked("     (Pi/4 * S   ###.##)", shown.quarterPiS));
  addLine(text, masked("VSWR  ####.#                ", shown.VSWR) +
                    formatUsing("            kc #.####      k #.####", {shown.kce, figures.k}));
  addLine(text, masked("Voltage Step up  ####.#             ", resonator.G) + " ");
  addLine(text,
          std::string(24, ' ') + formatUsing("Vtop = ###.## MegaVolts   (&)",
                                             {shown.VtopMegavolts, resonator.resonatorKindText}));
  addLine(text, masked("Spark length (20 KV/in)  ####.# feet", shown.sparkFeetAt20) +
                    masked("           (8.7 KV/in  ####.# feet)", shown.sparkFeetAt8_7));
  // Only where the step-up's Vtop exceeds what the energy of a break allows.
  const TopVoltageLimit limit = topVoltageLimit(resonator, figures.C1farads, figures.V0kilovolts);
  if (!limit.isExceeded) return;
  addLine(
      text,
      formatUsing("Energy limit, W = C1 V0^2/2  ######.## J:  Vtop at most sqrt(2W/CT) = ###.## MV",
                  {limit.energyJoules, limit.limitMegavolts}));
  addLine(text, masked("At that limit (20 KV/in) ####.# feet", limit.sparkFeetAt20) +
                    masked("           (8.7 KV/in  ####.# feet)", limit.sparkFeetAt8_7));
}

// The time column counts from 0 in steps of the run's time step.
float tableTime(int index, float step) {
  return roundToFloat(static_cast<double>(index) * static_cast<double>(step));
}

void addVindTable(std::string& text, const TimeTable& table) {
  addLine(text, " ");
  addLine(text, "t (usec)     R(KV)      Vind (KV)");
  addLine(text, "--------     -----      ---------");
  for (int i = 0; i < TimeTablePoints; ++i) {
    const auto at = static_cast<std::size_t>(i);
    addLine(text,
            formatUsing(" ###.#      #####.#     #####.###",
                        {tableTime(i, table.vindTimeStep), table.envelope[at], table.vind[at]}));
  }
}

void addSpectrumTable(std::string& text, const SpectrumTable& spectrum) {
  addLine(text, " ");
  addLine(text, "F(KHz)    E2 [uv/sqr(Hz)]");
  addLine(text, "------    ---------------");
  for (std::size_t i = 0; i < SpectrumPoints; ++i) {
    addLine(text,
            formatUsing(" ####       ######", {spectrum.frequency[i], spectrum.magnitude[i]}));
  }
}

void addVc2Table(std::string& text, const TimeTable& table) {
  addLine(text, " ");
  addLine(text, "t (usec)     VC2 (KV)");
  addLine(text, "--------     ---------");
  for (int i = 0; i < TimeTablePoints; ++i) {
    addLine(text, formatUsing(" ###.#      #####.###", {tableTime(i, table.vc2TimeStep),
                                                        table.vc2[static_cast<std::size_t>(i)]}));
  }
}

void addRecap(std::string& text, const ParameterTable& parameters,
              const ResonatorFigures& resonator) {
  addLine(text, " ");
  text += recapSection(parameters, resonator);
}

// Which figures the tables and the drive are, and the warning of a model far
// from the exact circuit; nothing for a run on the model whose model is close
// to it. Before the recap, which a reader of the file alone reads.
void addExactCircuitLines(std::string& text, const ValuesReportRecords& records) {
  const std::vector<std::string> warning =
      records.exactCheck != nullptr
          ? exact::exactCheckWarningLines(*records.exactCheck, ReportWarningWidth,
                                          records.isExactCircuitInForce)
          : std::vector<std::string>{};
  if (!records.isExactCircuitInForce && warning.empty()) return;
  addLine(text, " ");
  if (records.isExactCircuitInForce) {
    addLine(text, "Exact circuit in force: the tables and the resonator's drive are those of the");
    addLine(text, "same lumped circuit solved exactly (A at the analysis menu, or --exact).");
  }
  if (!warning.empty()) addLine(text, "Warned at the analysis of this design:");
  for (const std::string& line : warning) addLine(text, line);
}

}  // namespace

std::string recapSection(const ParameterTable& parameters, const ResonatorFigures& resonator) {
  std::string text;
  addLine(text, RecapHeadingLine);
  addLine(text, " ");
  for (std::int16_t i = 1; i <= Row::V0; ++i) addLine(text, recapLine(parameters.row(i)));
  // The kind line stands between rows 8 and 9, empty while no resonator was analysed.
  addLine(text, resonator.resonatorKindText);
  for (std::int16_t i = Row::D; i <= ParameterRowCount; ++i) {
    addLine(text, recapLine(parameters.row(i)));
  }
  addLine(text, " ");
  addLine(text, RecapEndLine);
  return text;
}

std::string recapLine(const ParameterRow& row) {
  std::string line = row.name;
  padToNextZone(line);
  return line + formatPlain(row.currentValue) + row.unit;
}

ValuesFileText buildValuesFileText(const ValuesReportRecords& records, std::int16_t lastReportRow,
                                   const ClockReading& savedAt) {
  ValuesFileText file;
  std::string& text = file.text;
  addHeader(text, savedAt);
  addDrawing(text, records.parameters, records.figures);
  if (lastReportRow <= Row::V0) {
    addLine(
        text,
        formatUsing("k     .####       kc   .####", {records.figures.k, records.figures.kc}) + " ");
  } else {
    addResonatorSection(text, records.parameters, records.figures, records.resonator,
                        lastReportRow);
  }
  addExactCircuitLines(text, records);
  // A marker of 0 says the table does not belong to the current design.
  if (records.timeTable.usefulPeak != 0) {
    addVindTable(text, records.timeTable);
  } else {
    file.screenLines.emplace_back("Vind(t) and R(t) were not computed and cannot be saved.");
  }
  if (records.spectrum.spectrumMax != 0) {
    addSpectrumTable(text, records.spectrum);
  } else {
    file.screenLines.emplace_back("The Fourier Spectrum was not computed and cannot be saved.");
  }
  if (records.timeTable.vc2Peak != 0) addVc2Table(text, records.timeTable);
  addRecap(text, records.parameters, records.resonator);
  // After the end line, where a reader of the recap alone never looks.
  if (records.geometry != nullptr) text += geometrySectionText(*records.geometry);
  // After the geometry, which a reader of the geometry expects first.
  if (records.supply != nullptr) text += supplySectionText(*records.supply);
  return file;
}

}  // namespace quellor
