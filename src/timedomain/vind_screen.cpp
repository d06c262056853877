// The Vind(t) and R(t) screen and the pieces the VC2(t) screen shares with it.
// Writes only through the Console; the results go into the time table.
#include "timedomain/vind_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/design_state.h"
#include "console/console.h"
#include "console/numerics.h"
#include "oscillator/vind_evaluation.h"
#include "params/parameter_table.h"
#include "timedomain/chart_frame.h"

namespace quellor {

namespace {

struct StepChoice {
  char letter;
  float stepMicroseconds;
};

// Seventy steps from 0 to 14, 28, 70, 140, 280 or 700 usec.
constexpr std::array<StepChoice, 6> FixedRanges{{
    {'A', 0.2f},
    {'B', 0.4f},
    {'C', 1.0f},
    {'D', 2.0f},
    {'E', 4.0f},
    {'F', 10.0f},
}};

constexpr std::array<StepChoice, 9> ZoomSteps{{
    {'A', 0.1f},
    {'B', 0.2f},
    {'C', 0.5f},
    {'D', 1.0f},
    {'E', 2.0f},
    {'F', 5.0f},
    {'G', 10.0f},
    {'H', 20.0f},
    {'I', 50.0f},
}};

template <std::size_t Count>
std::optional<float> stepOf(const std::array<StepChoice, Count>& choices, char letter) {
  for (const StepChoice& choice : choices) {
    if (choice.letter == letter) return choice.stepMicroseconds;
  }
  return std::nullopt;
}

// A letter answer counts by its first character, as a capital; Enter alone
// takes the remembered answer.
char answerLetter(const std::string& answer, const std::string& remembered) {
  const std::string letter = firstCapital(answer.empty() ? remembered : answer);
  return letter.empty() ? ' ' : letter[0];
}

bool isQuitLetter(char letter) { return letter == 'Q' || letter == 'X'; }

void blankRow(Console& console, std::int16_t row) {
  console.moveTo(row, 1);
  console.write(BlankLine);
}

// Rows a value stands above the zero line: value x rowsPerUnit rounded half to
// even. Empty for a value that has no place on the chart (not a finite number).
std::optional<std::int16_t> markerOffset(float value, float rowsPerUnit) {
  const double v = value;
  const double perUnit = rowsPerUnit;
  const double rows = roundHalfEven(v * perUnit);
  if (!(std::fabs(rows) <= ChartZeroRow - ChartTopRow)) return std::nullopt;
  return static_cast<std::int16_t>(rows);
}

void markAt(Console& console, int row, std::int16_t column, std::string_view mark) {
  console.moveTo(static_cast<std::int16_t>(row), column);
  console.write(mark);
}

void writeVindCaptions(const DesignState& state, Console& console) {
  const TimeTable& table = state.timeTable;
  console.moveTo(1, 28);
  writeUsing(console, "Useful Peak  Vind = #####.# KV at t = ####.# usec",
             {table.usefulPeak, table.usefulPeakTime}, true);
  console.moveTo(3, 53);
  writeUsing(console, " k = #.###  (kc = #.###)", {state.figures.k, state.figures.kc}, true);
  console.moveTo(21, 25);
  writeUsing(console, "R(t)    -  Max value is #####.# KV at t = #### usec",
             {table.envelopeMax, table.envelopeMaxTime}, false);
  console.moveTo(22, 25);
  writeUsing(console, "Vind(t) *  Max value is #####.# KV at t = #### usec",
             {table.vindMax, table.vindMaxTime}, false);
}

void writeVc2Captions(const DesignState& state, Console& console) {
  const TimeTable& table = state.timeTable;
  console.moveTo(1, 30);
  writeUsing(console, "Peak  VC2 = #####.# KV at t = ####.# usec",
             {table.vc2Peak, table.vc2PeakTime}, true);
  console.moveTo(3, 53);
  writeUsing(console, " k = #.###  (kc = #.###)", {state.figures.k, state.figures.kc}, true);
}

}  // namespace

float nextTime(float timeMicroseconds, float stepMicroseconds) {
  const double t = timeMicroseconds;
  const double step = stepMicroseconds;
  return roundToFloat(t + step);
}

void writeTimeRangeOptions(Console& console, std::string_view zoomLine) {
  console.writeLine("Select Time Range");
  console.writeLine("   A  -  0 to 14 usec");
  console.writeLine("   B  -  0 to 28 usec");
  console.writeLine("   C  -  0 to 70 usec");
  console.writeLine("   D  -  0 to 140 usec");
  console.writeLine("   E  -  0 to 280 usec");
  console.writeLine("   F  -  0 to 700 usec");
  console.writeLine(zoomLine);
}

ScreenId showVindScreen(DesignState& state, Console& console) {
  console.clearScreen();
  console.write("    Secondary Induced Voltage, Vind(t) and Envelope,");
  console.writeLine(" R(t) Computation");
  console.writeLine("");
  writeTimeRangeOptions(console, "   Z  -  Zoom mode");
  const TimeRangeChoice choice = askTimeRange(state, console, state.vindRangeLetter);
  if (choice == TimeRangeChoice::Quit) return ScreenId::Quit;
  // Over a fixed range the useful peak is sought from the first negative swing
  // of Vind on; over a zoom window from its first point.
  const bool isZoom = choice == TimeRangeChoice::ZoomRange;
  computeVindTable(state, console, static_cast<float>(state.chartStartTime), isZoom);
  drawTimeChart(state, console, TimeChartMode::Vind);
  return ScreenId::AnalysisMenu;
}

void computeVindTable(DesignState& state, Console& console, float firstTimeMicroseconds,
                      bool isNegativeSeen) {
  console.moveTo(13, 1);
  console.writeLine(" T(usec)   R(t) (KV)   Vind (KV) for voltage peaks");
  console.writeLine(" -------   ---------   ---------");
  TimeTable& table = state.timeTable;
  table.vindMax = 0;
  table.envelopeMax = 0;
  table.usefulPeak = 0;
  table.vindTimeStep = state.chartTimeStep;
  RunningPeakTable peaks;
  float t = firstTimeMicroseconds;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    const double tValue = t;
    const VindSample sample = vindAt(state, roundToFloat(tValue / 1000000.0));
    const float vind = sample.vind;
    const float envelope = sample.envelope;
    const float magnitude = std::fabs(vind);
    showRunningPeak(peaks, console, magnitude, " ###.#    ######      ######", {t, envelope, vind});
    table.vind[i] = vind;
    table.envelope[i] = envelope;
    // Strict comparisons: of equal values the earliest point keeps its time.
    if (magnitude > table.vindMax) {
      table.vindMax = magnitude;
      table.vindMaxTime = t;
    }
    if (envelope > table.envelopeMax) {
      table.envelopeMax = envelope;
      table.envelopeMaxTime = t;
    }
    // The first swing that matters is the first negative one; the point where
    // Vind first turns negative already counts.
    if (vind < 0) isNegativeSeen = true;
    if (isNegativeSeen && magnitude > table.usefulPeak) {
      table.usefulPeak = magnitude;
      table.usefulPeakTime = t;
    }
    t = nextTime(t, state.chartTimeStep);
  }
}

TimeRangeChoice askTimeRange(DesignState& state, Console& console, std::string& rememberedLetter) {
  for (;;) {
    console.moveTo(11, 1);
    const char letter =
        answerLetter(console.readLine("Enter your choice (A/B/C/D/E/F/Z)"), rememberedLetter);
    if (const std::optional<float> step = stepOf(FixedRanges, letter)) {
      rememberedLetter.assign(1, letter);
      state.chartTimeStep = *step;
      state.chartStartTime = 0;
      return TimeRangeChoice::FixedRange;
    }
    if (letter == 'Z') {
      // assign, not = "Z": GCC 12 misreports a one-character literal assignment
      // under -Wrestrict at -O2.
      rememberedLetter.assign(1, 'Z');
      if (!zoomDialog(state, console)) return TimeRangeChoice::Quit;
      console.moveTo(13, 1);
      for (int row = 13; row <= 19; ++row) console.writeLine(BlankLine);
      return TimeRangeChoice::ZoomRange;
    }
    if (isQuitLetter(letter)) return TimeRangeChoice::Quit;
    // Row 8 (option E) stays blank while the user answers again.
    console.moveTo(8, 1);
    console.writeLine(BlankLine);
  }
}

bool zoomDialog(DesignState& state, Console& console) {
  float startMicroseconds = 0;
  for (;;) {
    // The row is blanked first so that a shorter answer typed over a refused
    // one does not show the refused one's last digits.
    blankRow(console, 14);
    console.moveTo(14, 1);
    std::string answer = console.readLine("Enter starting time, T in usec");
    if (answer.empty()) answer = state.zoomStartText;
    startMicroseconds = toStoredFloat(parseNumber(answer));
    if (startMicroseconds >= 0.0f && startMicroseconds <= 1000.0f) {
      state.zoomStartText = answer;
      break;
    }
    // A long number in exponent form pushes the message onto row 16, so both
    // rows are cleared of an earlier message first.
    blankRow(console, 15);
    blankRow(console, 16);
    console.moveTo(15, 1);
    console.write("T");
    writeNumber(console, startMicroseconds);
    console.writeLine(" not valid. T must be in the range 0 usec to 1000 usec. Re-enter T.");
  }
  blankRow(console, 16);
  console.moveTo(15, 1);
  console.writeLine(BlankLine);
  console.moveTo(15, 1);
  console.writeLine("Select Time step, TS in usec");
  console.writeLine("  A - 0.1 usec   B - 0.2 usec  C - 0.5 usec");
  console.writeLine("  D -  1  usec   E -  2  usec  F -  5  usec");
  console.writeLine("  G -  10 usec   H -  20 usec  I -  50 usec");
  for (;;) {
    console.moveTo(19, 1);
    console.writeLine(BlankLine);
    console.moveTo(19, 1);
    const char letter = answerLetter(console.readLine("Enter selction letter (A/B/C/D/E/F/G/H/I)"),
                                     state.zoomStepLetter);
    if (const std::optional<float> step = stepOf(ZoomSteps, letter)) {
      state.chartTimeStep = *step;
      state.zoomStepLetter.assign(1, letter);
      break;
    }
    if (isQuitLetter(letter)) return false;
  }
  // The run starts at a whole usec (2.5 gives 2, 3.5 gives 4).
  state.chartStartTime = roundHalfEvenToInt16(static_cast<double>(startMicroseconds));
  return true;
}

void showRunningPeak(RunningPeakTable& table, Console& console, float magnitude,
                     std::string_view mask, const std::vector<UsingItem>& items) {
  // The first point below the line's peak leaves that line holding the peak.
  if (magnitude < table.peak && table.row < 23) {
    table.row = static_cast<std::int16_t>(table.row + 1);
    table.peak = 0;
  }
  console.moveTo(table.row, 1);
  writeUsing(console, mask, items, true);
  if (magnitude > table.peak && magnitude > table.previousMagnitude) table.peak = magnitude;
  table.previousMagnitude = magnitude;
}

void drawTimeChart(const DesignState& state, Console& console, TimeChartMode mode) {
  const TimeTable& table = state.timeTable;
  const bool isVind = mode == TimeChartMode::Vind;
  // In VC2 mode too the envelope of the last Vind(t) run takes part, so that
  // the two charts of one design share a scale.
  const float modePeak = isVind ? table.vindMax : table.vc2Peak;
  const bool isFinite = std::isfinite(table.envelopeMax) && std::isfinite(modePeak);
  console.clearScreen();
  const std::optional<TimeScale> scale =
      isFinite ? chooseTimeScale(std::max(table.envelopeMax, modePeak)) : std::nullopt;
  if (!scale) {
    console.moveTo(ChartZeroRow, 1);
    console.writeLine("The computed voltages are not finite numbers: there is nothing to chart.");
    console.write("Check the component values of the master oscillator.");
    console.moveTo(24, 1);
    return;
  }
  drawValueAxis(console, 10, ValueLabelForm::ThreeDigit, 0, 1, scale->multiplier);
  drawTimeAxis(console);
  drawTimeLabels(console, state.chartStartTime, state.chartTimeStep);
  const float perUnit = scale->rowsPerUnit;
  // Point 0 lies on the value axis and is not drawn; later marks cover earlier
  // ones, so "*" stands over "-" and every mark over the zero line.
  for (std::size_t i = 1; i < TimeTablePoints; ++i) {
    const auto column = static_cast<std::int16_t>(i + 5);
    if (isVind) {
      if (const auto band = markerOffset(table.envelope[i], perUnit)) {
        markAt(console, ChartZeroRow - *band, column, "-");
        markAt(console, ChartZeroRow + *band, column, "-");
      }
      if (const auto vind = markerOffset(table.vind[i], perUnit)) {
        markAt(console, ChartZeroRow - *vind, column, "*");
      }
    } else if (const auto vc2 = markerOffset(table.vc2[i], perUnit)) {
      markAt(console, ChartZeroRow - *vc2, column, "*");
    }
  }
  if (isVind) {
    writeVindCaptions(state, console);
  } else {
    writeVc2Captions(state, console);
  }
  // The labels of row 12 stand over any marks.
  drawTimeLabels(console, state.chartStartTime, state.chartTimeStep);
  console.moveTo(24, 1);
}

}  // namespace quellor
