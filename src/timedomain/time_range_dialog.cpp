// The time-range question both time charts ask, and its zoom dialog.
#include "timedomain/time_range_dialog.h"

#include <array>
#include <optional>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/number_parse.h"
#include "numbers/numerics.h"

namespace quellor {

namespace {

// Seventy steps from 0 to 14, 28, 70, 140, 280 or 700 usec.
constexpr std::array<StepChoice, 6> FixedRanges{{
    {'A', 0.2f},
    {'B', 0.4f},
    {'C', 1.0f},
    {'D', 2.0f},
    {'E', 4.0f},
    {'F', 10.0f},
}};

void blankRow(Console& console, std::int16_t row) {
  console.moveTo(row, 1);
  console.write(BlankLine);
}

}  // namespace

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

TimeRangeChoice askTimeRange(Console& console, const TimeAxisChoice& axis,
                             std::string& rememberedLetter) {
  for (;;) {
    console.moveTo(11, 1);
    const char letter =
        answerLetter(console.readLine("Enter your choice (A/B/C/D/E/F/Z)"), rememberedLetter);
    if (const std::optional<float> step = stepOf(FixedRanges, letter)) {
      rememberLetter(rememberedLetter, letter);
      axis.chartTimeStep = *step;
      axis.chartStartTime = 0;
      return TimeRangeChoice::FixedRange;
    }
    if (letter == 'Z') {
      rememberLetter(rememberedLetter, 'Z');
      if (!zoomDialog(console, axis)) return TimeRangeChoice::Quit;
      clearRows(console, 13, 19);
      return TimeRangeChoice::ZoomRange;
    }
    if (isQuitLetter(letter)) return TimeRangeChoice::Quit;
    // Row 8 (option E) stays blank while the user answers again.
    console.moveTo(8, 1);
    console.writeLine(BlankLine);
  }
}

bool zoomDialog(Console& console, const TimeAxisChoice& axis) {
  float startMicroseconds = 0;
  for (;;) {
    // The row is blanked first so that a shorter answer typed over a refused
    // one does not show the refused one's last digits.
    blankRow(console, 14);
    console.moveTo(14, 1);
    std::string answer = console.readLine("Enter starting time, T in usec");
    if (answer.empty()) answer = axis.zoomStartText;
    startMicroseconds = toStoredFloat(parseNumber(answer));
    if (startMicroseconds >= 0.0f && startMicroseconds <= 1000.0f) {
      axis.zoomStartText = answer;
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
                                     axis.zoomStepLetter);
    if (const std::optional<float> step = stepOf(ZoomSteps, letter)) {
      axis.chartTimeStep = *step;
      rememberLetter(axis.zoomStepLetter, letter);
      break;
    }
    if (isQuitLetter(letter)) return false;
  }
  // The run starts at a whole usec (2.5 gives 2, 3.5 gives 4).
  axis.chartStartTime = roundHalfEvenToInt16(static_cast<double>(startMicroseconds));
  return true;
}

}  // namespace quellor
