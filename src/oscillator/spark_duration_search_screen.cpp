// The spark-duration search as the user sees it: the question on row 23, the
// range entries beside the secondary drawing and the running Tspark and Vind.
#include "oscillator/spark_duration_search_screen.h"

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/numerics.h"
#include "oscillator/spark_duration_search.h"
#include "params/entry_dialog.h"

namespace quellor {

namespace {

// A point of the search costs some 50 ns, and asking the host whether a frame
// is due costs a call that cannot be inlined, which a million points would
// feel. So the search asks at its first point and then every 256th: 256 points
// are some 13 us, far quicker than any frame or signal needs.
constexpr int PointsPerFrameCheck = 256;

void showRunningDisplay(Console& console, float T, float vind) {
  console.moveTo(6, 1);
  writeUsing(console, "####.# usec", {T}, false);
  console.moveTo(11, 1);
  writeUsing(console, "#####.## KV", {vind}, false);
}

// Both texts as wide as their masks: "####.#" holds -999.9 to 9999.9, and
// "#####.##" -9999.99 to 99999.99 (the sign takes a digit's place). NaN and
// the infinities are written as they come.
bool fitsRunningDisplay(float T, float vind) {
  return T > -999.0f && T < 9999.0f && vind > -9999.0f && vind < 99999.0f;
}

// True for Y, false for N, asked on row 23 until one of them (or Enter, for
// the last answer) comes; the answer is remembered.
bool askSearchQuestion(Console& console, std::string& sparkSearchAnswer) {
  for (;;) {
    console.moveTo(23, 1);
    console.write("Search a range for the spark duration,");
    writeUsing(console, " Tspark that maximizes Vind (Y/N) [!]", {sparkSearchAnswer}, false);
    switch (yesNoAnswer(console.readLine(""), sparkSearchAnswer)) {
      case YesNo::Yes:
        rememberLetter(sparkSearchAnswer, 'Y');
        return true;
      case YesNo::No:
        rememberLetter(sparkSearchAnswer, 'N');
        return false;
      case YesNo::Neither:
        break;
    }
  }
}

void runSearch(const EntryContext& entry, const CircuitWaveforms& waveforms) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  if (waveforms.exact != nullptr) {
    console.moveTo(9, 45);
    console.write("Over the exact circuit (A):");
  }
  console.moveTo(10, 45);
  console.write("Start Tspark search at ");
  const float start = enterParameter(entry, Row::Tss);
  // The end can no longer be entered below the start.
  parameters.row(Row::Tse).lowLimit = start;
  console.moveTo(11, 45);
  console.write("  End Tspark search at ");
  const float end = enterParameter(entry, Row::Tse);
  float step = 1.0f;
  const float span = roundToFloat(static_cast<double>(end) - static_cast<double>(start));
  if (!(span < shortestSearchRange)) {
    console.moveTo(12, 45);
    console.write(" Step Tspark search by ");
    step = enterParameter(entry, Row::Tsst);
  }
  clearRows(console, 20, 23);

  console.moveTo(5, 1);
  console.writeLine("   Tspark");
  // The running display is formatted only when a frame of it is due, and for
  // the last point, so the screen ends as if every point had been shown: each
  // text that fits its mask covers exactly the cells of the one before. One
  // that overflows (wider, after a %) leaves cells behind, so it is written
  // when it comes. A million points would otherwise spend most of the
  // search's time formatting texts nobody sees.
  float lastT = start;
  float lastVind = 0;
  int pointsUntilFrameCheck = 1;
  const SparkSearchResult result =
      searchSparkDuration(waveforms, start, end, step, [&](float T, float vind) {
        lastT = T;
        lastVind = vind;
        if (!fitsRunningDisplay(T, vind)) showRunningDisplay(console, T, vind);
        if (--pointsUntilFrameCheck > 0) return;
        pointsUntilFrameCheck = PointsPerFrameCheck;
        if (console.isFrameDue()) {
          showRunningDisplay(console, T, vind);
          console.showFrame();
        }
      });
  showRunningDisplay(console, lastT, lastVind);
  parameters.row(Row::Tspark).currentValue = result.bestTime;

  console.moveTo(4, 1);
  console.write("   Optimum");
  // " usec" of the running display stays after the optimum time.
  console.moveTo(6, 1);
  writeUsing(console, "####.#", {result.bestTime}, false);
  console.moveTo(11, 1);
  writeUsing(console, "#####.## KV", {result.bestVind}, false);
}

}  // namespace

void askSparkDurationSearch(const EntryContext& entry, const OscillatorSolution& solution,
                            float Mhenries, std::string& sparkSearchAnswer,
                            const exact::ExactSolution* exactCircuit) {
  Console& console = entry.console;
  if (askSearchQuestion(console, sparkSearchAnswer)) {
    runSearch(entry, CircuitWaveforms{solution, Mhenries, 0, exactCircuit});
  }
}

}  // namespace quellor
