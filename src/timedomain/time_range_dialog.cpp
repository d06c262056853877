// The time-range question both time charts ask, and its zoom dialog.
#include "timedomain/time_range_dialog.h"

#include <array>
#include <optional>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/range_dialog.h"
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

// The greatest start, 1000 usec, with the greatest step, 50 usec, puts point 70 at 1000 + 70 x 50
// = 4500 usec, which still fits the four-digit time labels and their 16-bit integers.
const ZoomQuestions TimeZoom{
    "Enter starting time, T in usec",
    0.0f,
    1000.0f,
    "T",
    " not valid. T must be in the range 0 usec to 1000 usec. Re-enter T.",
    16,
    {"Select Time step, TS in usec", "  A - 0.1 usec   B - 0.2 usec  C - 0.5 usec",
     "  D -  1  usec   E -  2  usec  F -  5  usec", "  G -  10 usec   H -  20 usec  I -  50 usec"},
    19,
    BlankReach::Column79};

}  // namespace

// Writes from wherever the cursor stands, so the caller must place it on row 3 first; option E
// then falls on row 8, the row askTimeRange names in its question.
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
  // Row 8 (option E) stays blank while the user answers again.
  const RangeQuestion question{
      11, "Enter your choice (A/B/C/D/E/F/Z)", FixedRanges, 8, 8, BlankReach::Column79};
  const RangeAnswer range = askRangeLetter(console, question, rememberedLetter);
  switch (range.letter) {
    case RangeLetter::Fixed:
      // The members are references, so this sets the caller's variables although axis is const.
      axis.chartTimeStep = range.step;
      axis.chartStartTime = 0;
      return TimeRangeChoice::FixedRange;
    case RangeLetter::Zoom:
      // Remembered before the dialog runs, so Z stays the remembered letter even if the user quits
      // at the step question.
      rememberLetter(rememberedLetter, 'Z');
      if (!zoomDialog(console, axis)) return TimeRangeChoice::Quit;
      // The running table starts on row 15, among the rows the dialog used, so the questions must
      // go first.
      clearRows(console, 13, 19);
      return TimeRangeChoice::ZoomRange;
    case RangeLetter::Quit:
      break;
  }
  return TimeRangeChoice::Quit;
}

bool zoomDialog(Console& console, const TimeAxisChoice& axis) {
  const std::optional<ZoomAnswer> zoom =
      askZoom(console, TimeZoom, axis.zoomStartText, axis.zoomStepLetter);
  // Leaves before either axis value is written, so quitting keeps the step and start of the
  // previous chart.
  if (!zoom) return false;
  axis.chartTimeStep = zoom->step;
  // The run starts at a whole usec (2.5 gives 2, 3.5 gives 4).
  axis.chartStartTime = roundHalfEvenToInt16(static_cast<double>(zoom->start));
  return true;
}

}  // namespace quellor
