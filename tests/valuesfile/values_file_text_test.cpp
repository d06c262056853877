// The report text, line by line against lines written out by hand from the
// masks and the quoted reference figures.
#include "valuesfile/values_file_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/reference_recap.h"
#include "support/values_records.h"

namespace quellor {
namespace {

using testing_support::fileLines;
using testing_support::referenceRecapLines;
using testing_support::ReportRecords;

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// The last member is hundredths of a second. At 50 the clock rounds up, so a report saved with
// this reading is headed 14:03:07 and not 14:03:06.
const ClockReading SavedAt{1989, 12, 21, 14, 3, 6, 50};

// The lines every report starts with, for the reference design.
std::vector<std::string> expectedHeaderAndDrawing() {
  // These are 17 lines, indexes 0 to 16. The tests below index into the report by that count: 9
  // and 10 are the power and breaks lines, 15 is P(avg), and 17 is the first line after the
  // drawing.
  return {
      "TESLA COIL component values computed on 12-21-1989 at 14:03:07",
      " ",
      "Master Oscillator Values",
      "------------------------",
      blanks(20) + "70.0 KV     " + blanks(14) + "425 uH",
      "           ___________| |_____/\\/\\/\\/\\______    M   ______/\\/\\/\\/\\_______",
      " ___      |    |      | |        R1   ",
      "      | .  . |         R2          |",
      "    ) || (    (_)     C1" + blanks(10) + "8.0 ohms   )    (" + blanks(10) + "45 ohms     |/",
      " 311) || (          .127 uF                  )    (             300 pF --/--",
      " W  ) || (    1 breaks/sec             L1    )    ( L2 <-  97 KHz->C2  -/---",
      " ___) || (    (_)           I1        57 uH  )    (    9 mH    I2      / |",
      "          |    |           <---             |      |          <---       |",
      "           ---------------------------------        ----------------------",
      " ",
      "P(avg) =  311 W .",
      " ",
  };
}

// The size check comes first because ASSERT_EQ leaves this helper on a mismatch, which keeps the
// loop from indexing past the shorter list. It ends the helper and not the calling test, so the
// checks after the call still run.
void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
  }
}

// Lets through the bytes 0x20 to 0x7E and the pair CR LF. A tab, a byte of a UTF-8 sequence or a
// line end of one character fails the test.
void expectPrintableAscii(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Read as unsigned, a byte above 0x7F is reported by its own value, such as 194, and not as a
    // negative number where char is signed.
    const auto c = static_cast<unsigned char>(text[i]);
    // Each half of the pair looks at its neighbour: CR must be followed by LF and LF preceded by
    // CR. The bounds tests come first, so a CR as the last byte or an LF as the first is refused
    // without reading outside the text.
    const bool isLineEnd = (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
                           (c == '\n' && i > 0 && text[i - 1] == '\r');
    ASSERT_TRUE(isLineEnd || (c >= 0x20 && c < 0x7F)) << "byte " << i << " is " << int(c);
  }
}

TEST(ValuesFileText, SaveBeforeAnyTableHoldsFortyThreeLines) {
  const ReportRecords records;
  const ValuesFileText file = buildValuesFileText(records.view(), 8, SavedAt);
  std::vector<std::string> expected = expectedHeaderAndDrawing();
  // The blank at the end belongs to the line; the comparison is exact, so dropping it fails the
  // test.
  expected.push_back("k     .5934       kc   .0557 ");
  for (const std::string& line : referenceRecapLines("")) expected.push_back(line);
  // 17 lines of header and drawing, 1 coupling line and 25 lines of recap make 43.
  ASSERT_EQ(expected.size(), 43u);
  expectLines(fileLines(file.text), expected);
  expectPrintableAscii(file.text);
  // What could not be saved is told through screenLines and not in the file, whose lines have just
  // been compared in full.
  EXPECT_EQ(file.screenLines, (std::vector<std::string>{
                                  "Vind(t) and R(t) were not computed and cannot be saved.",
                                  "The Fourier Spectrum was not computed and cannot be saved.",
                              }));
}

// -1234.5 as "-1234.500": a value given in thousandths, the decimals shown.
std::string fixedText(long long thousandths, int places) {
  // The sign is taken off before the division, because -500 / 1000 is 0 and would lose it: -500
  // with 3 places gives "-0.500".
  const bool isNegative = thousandths < 0;
  const long long magnitude = isNegative ? -thousandths : thousandths;
  // The remainder is padded to three digits, so 0 becomes "000" and 50 becomes "050"; without the
  // zeros the places would shift.
  std::string fraction = std::to_string(magnitude % 1000);
  while (fraction.size() < 3) fraction.insert(fraction.begin(), '0');
  // Digits beyond the wanted places are cut, not rounded, so a caller must pass a value whose
  // dropped digits are 0. The time columns do: 400 * i with one place drops two zeros.
  return (isNegative ? "-" : "") + std::to_string(magnitude / 1000) + "." +
         fraction.substr(0, static_cast<std::size_t>(places));
}

// Text wider than the field is returned whole. The width is compared first because the subtraction
// is unsigned and would wrap to a huge count of blanks.
std::string rightAligned(const std::string& text, std::size_t width) {
  return blanks(width > text.size() ? width - text.size() : 0) + text;
}

TEST(ValuesFileText, KilowattsFillTheTwoCharacterUnitFieldOfTheDrawing) {
  // From 1 KW on the power is shown in KW: the two backslashes of the breaks
  // line and of the P(avg) line are one text field of width 2.
  ReportRecords records;
  // 12.5 is held exactly in a float, so this is a true tie: rounding half to even would show 12,
  // where the drawing must show 13.
  records.figures.powerShown = 12.5f;
  records.figures.powerUnit = "KW";
  // Five digits fill the breaks field to its left edge, so a field one column narrower would show
  // up here.
  records.parameters.row(Row::BPS).currentValue = 12345.0f;
  const std::vector<std::string> lines =
      fileLines(buildValuesFileText(records.view(), 8, SavedAt).text);
  ASSERT_EQ(lines.size(), 43u);
  // 12.5 rounds half away from zero in the four-digit field.
  EXPECT_EQ(lines[9],
            "  13) || (          .127 uF                  )    (             300 pF --/--");
  EXPECT_EQ(lines[10],
            " KW ) || (12345 breaks/sec             L1    )    ( L2 <-  97 KHz->C2  -/---");
  EXPECT_EQ(lines[15], "P(avg) =   13 KW.");
}

// Row 14 instead of 8 brings in the resonator section, which replaces the coupling line: k and kc
// then stand on its VSWR line. The three tables follow in the order time, spectrum, VC2, with the
// recap last.
TEST(ValuesFileText, FullReportHoldsTheResonatorSectionAndEveryTable) {
  ReportRecords records;
  records.resonator = testing_support::referenceResonator();
  TimeTable& table = records.timeTable;
  // Tables left at their defaults are not printed, so each gets a peak as well as its points. This
  // peak differs from the largest envelope value on purpose of the check: the expected rows hold
  // the points themselves.
  table.usefulPeak = 12.5f;
  table.vindTimeStep = 0.4f;
  table.vc2Peak = 3.0f;
  table.vc2TimeStep = 0.5f;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    const auto n = static_cast<int>(i);
    // The three columns use steps that a float holds exactly (2, 0.5 and 1.25), so the expected
    // text can be worked out in whole thousandths. Vind and VC2 start below zero to cover the
    // minus sign.
    table.envelope[i] = static_cast<float>(2 * n);
    table.vind[i] = static_cast<float>(n - 35) * 0.5f;
    table.vc2[i] = static_cast<float>(n) * 1.25f - 40.0f;
  }
  // A value too wide for its field keeps the overflow mark; a small negative
  // value rounds to a signed zero.
  table.envelope[70] = 123456.7f;
  table.vind[70] = -0.0004f;
  SpectrumTable& spectrum = records.spectrum;
  spectrum.spectrumMax = 7000.0f;
  for (std::size_t i = 0; i < SpectrumPoints; ++i) {
    spectrum.frequency[i] = static_cast<float>(10 + 2 * i);
    spectrum.magnitude[i] = static_cast<float>(100 * i);
  }

  const ValuesFileText file = buildValuesFileText(records.view(), 14, SavedAt);
  std::vector<std::string> expected = expectedHeaderAndDrawing();
  // The spark lengths follow from Vtop: 13.22 MV at 20 KV per inch is 661 inches, or 55.1 feet,
  // and at 8.7 KV per inch about 1520 inches, or 126.6 feet.
  const std::vector<std::string> resonatorSection = {
      "Resonator / Extra Coil Values",
      "-----------------------------",
      "D               8.0 feet",
      "s             1.000 inches",
      "n              110 turns",
      "dw            0.125 inches",
      "F               94 KHz",
      "Vbase          420.00 KV",
      "Tspark           10.50 usec",
      "Base impedance, Rbase   209 ohms",
      "Top Capacitance, CT   86.2 pF",
      "Characteristic Impedance, Zo    7001 ohms",
      "Electrical length of the resonator    70.4 degrees",
      "Velocity factor, Vf  0.0045",
      "Resonator Q     20.5     (Pi/4 * S    26.25)",
      "VSWR    33.4                            kc 0.1232      k 0.5934",
      "Voltage Step up    31.5              ",
      blanks(24) + "Vtop =  13.22 MegaVolts   (Classical Resonator)",
      "Spark length (20 KV/in)    55.1 feet           (8.7 KV/in   126.6 feet)",
  };
  expected.insert(expected.end(), resonatorSection.begin(), resonatorSection.end());
  expected.insert(expected.end(),
                  {" ", "t (usec)     R(KV)      Vind (KV)", "--------     -----      ---------"});
  // Row 10 stands for 4.0 usec, an envelope of 20.0 and a Vind of -12.500. The loop stops at 70
  // because the last row holds the two special values and is written out by hand.
  for (int i = 0; i < 70; ++i) {
    expected.push_back(" " + rightAligned(fixedText(400LL * i, 1), 5) + blanks(6) +
                       rightAligned(fixedText(2000LL * i, 1), 7) + blanks(5) +
                       rightAligned(fixedText(500LL * (i - 35), 3), 9));
  }
  expected.push_back("  28.0      %123456.7        -0.000");
  expected.insert(expected.end(), {" ", "F(KHz)    E2 [uv/sqr(Hz)]", "------    ---------------"});
  // The frequencies run from 10 to 150 KHz and the magnitudes from 0 to 7000, both printed without
  // decimals.
  for (int i = 0; i < 71; ++i) {
    expected.push_back(" " + rightAligned(std::to_string(10 + 2 * i), 4) + blanks(7) +
                       rightAligned(std::to_string(100 * i), 6));
  }
  expected.insert(expected.end(), {" ", "t (usec)     VC2 (KV)", "--------     ---------"});
  // VC2 passes through zero at row 32, where 1250 * 32 - 40000 is 0 and the text is "0.000"
  // without a sign.
  for (int i = 0; i < 71; ++i) {
    expected.push_back(" " + rightAligned(fixedText(500LL * i, 1), 5) + blanks(6) +
                       rightAligned(fixedText(1250LL * i - 40000, 3), 9));
  }
  for (const std::string& line : referenceRecapLines("Classical Resonator"))
    expected.push_back(line);

  expectLines(fileLines(file.text), expected);
  expectPrintableAscii(file.text);
  EXPECT_TRUE(file.screenLines.empty());
}

// The same Tspark of 0 reads "Not Given" in the resonator section but stays the number 0 in the
// recap, while a negative Vbase is printed as typed in both.
TEST(ValuesFileText, TypedBaseVoltageShowsNotGivenAndZeroInTheRecap) {
  ReportRecords records;
  records.resonator = testing_support::referenceResonator();
  records.resonator.resonatorKindText = "Extra Coil";
  records.parameters.row(Row::Vbase).currentValue = -20.0f;
  records.parameters.row(Row::Tspark).currentValue = 0.0f;
  const std::vector<std::string> lines =
      fileLines(buildValuesFileText(records.view(), 14, SavedAt).text);
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[24], "Vbase          -20.00 KV");
  EXPECT_EQ(lines[25], "Tspark        Not Given");
  EXPECT_EQ(lines[34], blanks(24) + "Vtop =  13.22 MegaVolts   (Extra Coil)");
  // The recap is found from the end, since its 25 lines come last whatever sections precede it.
  // The size check above keeps this unsigned subtraction from wrapping.
  const std::size_t recapStart = lines.size() - 25;
  EXPECT_EQ(lines[recapStart + 11], "Extra Coil");
  EXPECT_EQ(lines[recapStart + 17], "Vbase         -20 KV");
  EXPECT_EQ(lines[recapStart + 18], "Tspark         0 usec");
}

TEST(ValuesFileText, TopVoltageAboveItsEnergyLimitIsFollowedByTheLimit) {
  // ½ × 0.127e-6 F × (70e3 V)² = 311.15 J; √(622.3 J / 86.23 pF) = 2.686 MV,
  // 11.2 feet at 20 KV/in and 25.7 feet at 8.7 KV/in.
  ReportRecords records;
  // The reference Vtop of 13.22 MV lies far above the 2.69 MV that the next two figures allow, so
  // the limit lines must appear.
  records.resonator = testing_support::referenceResonator();
  records.figures.C1farads = 0.127e-6f;
  records.figures.V0kilovolts = 70.0f;
  const std::vector<std::string> lines =
      fileLines(buildValuesFileText(records.view(), 14, SavedAt).text);
  ASSERT_GT(lines.size(), 37u);
  EXPECT_EQ(lines[35], "Spark length (20 KV/in)    55.1 feet           (8.7 KV/in   126.6 feet)");
  EXPECT_EQ(lines[36],
            "Energy limit, W = C1 V0^2/2     311.15 J:  Vtop at most sqrt(2W/CT) =   2.69 MV");
  EXPECT_EQ(lines[37], "At that limit (20 KV/in)   11.2 feet           (8.7 KV/in    25.7 feet)");
  // The recap that a later run reads is the same 25 lines at the end.
  const std::size_t recapStart = lines.size() - 25;
  EXPECT_EQ(lines[recapStart + 1], "----[ Recap of Component Values ]----");
  EXPECT_EQ(lines[recapStart + 11], "Classical Resonator");
  // Below the limit the section ends with the spark lengths, as always.
  records.resonator.Vtop = 2.6e6f;
  // 2.6 MV is under the limit of 2.686 MV, so both limit lines go and index 36 is the blank line
  // that opens the recap.
  const std::vector<std::string> below =
      fileLines(buildValuesFileText(records.view(), 14, SavedAt).text);
  EXPECT_EQ(below.size(), lines.size() - 2);
  EXPECT_EQ(below[36], " ");
}

// A design warned at its analysis says so in its report, and a report of
// the exact circuit says whose figures its tables are; both before the
// recap, which stays the same 25 lines at the end for the reader.
TEST(ValuesFileText, WarnedDesignAndTheExactCircuitSayWhichFiguresTheReportHolds) {
  ReportRecords records;
  exact::ExactCircuitCheck check;
  check.isMeasured = true;
  // The exact figures below are all 100, so each percentage can be read off the model's: 71 is 29
  // % below, 145 is 45 % above and 32 is 68 % below.
  check.largestVindError = 0.29;
  check.modelPeakKilovolts = 71;
  check.exactPeakKilovolts = 100;
  check.modelBestVindKilovolts = 145;
  check.exactBestVindKilovolts = 100;
  check.modelVc2PeakKilovolts = 32;
  check.exactVc2PeakKilovolts = 100;
  ValuesReportRecords view = records.view();
  // The view holds a pointer, so the check must live as long as the view is used. The records are
  // not touched, and records.view() still gives the plain report.
  view.exactCheck = &check;
  const std::vector<std::string> plain =
      fileLines(buildValuesFileText(records.view(), 8, SavedAt).text);
  const std::vector<std::string> warned = fileLines(buildValuesFileText(view, 8, SavedAt).text);
  view.isExactCircuitInForce = true;
  const std::vector<std::string> exactLines = fileLines(buildValuesFileText(view, 8, SavedAt).text);
  // The header, the drawing and the coupling line: 18 lines, then the notes.
  const std::vector<std::string> warning{
      " ",
      "Warned at the analysis of this design:",
      "Model vs exact circuit: Vind peak 29 % below, |Vind| at best Tspark 45 % above,",
      "VC2 peak 68 % below. A at the analysis menu shows the exact figures;",
      "E shows both.",
  };
  ASSERT_EQ(warned.size(), plain.size() + warning.size());
  for (std::size_t i = 0; i < warning.size(); ++i) EXPECT_EQ(warned[18 + i], warning[i]);
  // The warning says the exact circuit is in force, and takes a line less.
  ASSERT_EQ(exactLines.size(), plain.size() + warning.size() + 1);
  // The blank line keeps index 18 and the two in-force lines take 19 and 20. With the warning one
  // line shorter, the growth over the plain report is 5 + 2 - 1 = 6 lines.
  EXPECT_EQ(exactLines[19],
            "Exact circuit in force: the tables and the resonator's drive are those of the");
  EXPECT_EQ(exactLines[20],
            "same lumped circuit solved exactly (A at the analysis menu, or --exact).");
  EXPECT_EQ(exactLines[23],
            "VC2 peak 68 % below. The exact circuit is in force (A); E shows both.");
  for (const auto* lines : {&warned, &exactLines}) {
    EXPECT_TRUE(std::equal(plain.end() - 25, plain.end(), lines->end() - 25));
    expectPrintableAscii(buildValuesFileText(view, 8, SavedAt).text);
  }
}

TEST(ValuesFileText, ResonatorFiguresThatCouldNotBeComputedShowAsZero) {
  // An analysis whose line left the float range keeps 0 in its figures; the
  // divisions by the attenuation must not turn them into overflow marks.
  ReportRecords records;
  // The kind of resonator is set and the other resonator figures are left alone, so the section is
  // printed with zeros as divisors.
  records.resonator.resonatorKindText = "Classical Resonator";
  const std::vector<std::string> lines =
      fileLines(buildValuesFileText(records.view(), 14, SavedAt).text);
  ASSERT_GT(lines.size(), 37u);
  EXPECT_EQ(lines[31], "Resonator Q      0.0     (Pi/4 * S     0.00)");
  EXPECT_EQ(lines[32], "VSWR     0.0                            kc 0.0000      k 0.5934");
  EXPECT_EQ(lines[34], blanks(24) + "Vtop =   0.00 MegaVolts   (Classical Resonator)");
  // A percent sign marks a number too wide for its field, as in the %123456.7 row of the full
  // report. The search works here because no exact-circuit warning, which has percent signs of its
  // own, is in this report.
  for (const std::string& line : lines) EXPECT_EQ(line.find('%'), std::string::npos) << line;
}

// Column fifteen is the place of the sign: a blank for 420, a minus for -20, so the digits line up
// either way. A fraction below 1 drops its leading zero, as in .127.
TEST(ValuesFileText, RecapValuesStartInColumnFifteenWhateverTheName) {
  ParameterTable parameters = testing_support::referenceParameters();
  const struct {
    std::int16_t row;
    float value;
    const char* line;
  } cases[] = {
      {Row::C1, 0.127f, "C1             .127 microfarads"},
      {Row::L1, 57.0f, "L1             57 microhenries"},
      {Row::V0, 70.0f, "V0             70 KVolts"},
      {Row::dw, 0.125f, "dw             .125 inches"},
      {Row::Vbase, 420.0f, "Vbase          420 KV"},
      {Row::Tspark, 10.5f, "Tspark         10.5 usec"},
      {Row::Tsst, 0.1f, "Tsst           .1 usec"},
      {Row::Vbase, -20.0f, "Vbase         -20 KV"},
      // Seven significant digits, then the exponent form.
      {Row::Tspark, 9876.543f, "Tspark         9876.543 usec"},
      {Row::BPS, 12345678.0f, "BPS            1.234568E+07 breaks/sec"},
  };
  for (const auto& c : cases) {
    // The row is changed in a copy, so a name that comes twice, such as Vbase, starts from the
    // unchanged table each time.
    ParameterRow row = parameters.row(c.row);
    row.currentValue = c.value;
    EXPECT_EQ(recapLine(row), c.line);
  }
}

// The cases carry the extra second through minute, hour, day, month and year. 28 February goes to
// the 29th in 2024, a leap year, and to 1 March in 2023.
TEST(ValuesFileText, ClockRoundsToTheNearestSecondAcrossTheCalendar) {
  const struct {
    ClockReading reading;
    const char* date;
    const char* time;
  } cases[] = {
      {{1989, 12, 21, 14, 3, 6, 49}, "12-21-1989", "14:03:06"},
      {{1989, 12, 21, 14, 3, 6, 50}, "12-21-1989", "14:03:07"},
      {{1989, 12, 21, 14, 59, 59, 99}, "12-21-1989", "15:00:00"},
      {{1989, 12, 31, 23, 59, 59, 50}, "01-01-1990", "00:00:00"},
      {{2024, 2, 28, 23, 59, 59, 50}, "02-29-2024", "00:00:00"},
      {{2023, 2, 28, 23, 59, 59, 50}, "03-01-2023", "00:00:00"},
      {{2026, 1, 2, 3, 4, 5, 0}, "01-02-2026", "03:04:05"},
  };
  for (const auto& c : cases) {
    // Date and time are both taken from the one rounded reading. Rounding the time alone would put
    // 00:00:00 beside the day that has just ended.
    const ClockReading rounded = roundedToSecond(c.reading);
    EXPECT_EQ(reportDateText(rounded), c.date);
    EXPECT_EQ(reportTimeText(rounded), c.time);
  }
}

}  // namespace
}  // namespace quellor
