// The spark-duration search over Vind and the closing remarks of the
// master-oscillator analysis.
#include "oscillator/spark_duration_search.h"

#include <cmath>
#include <string>

#include "app/design_state.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/numerics.h"
#include "oscillator/vind_evaluation.h"
#include "params/entry_dialog.h"

namespace quellor {

SparkSearchResult searchSparkDuration(const DesignState& state, float startUsec, float endUsec,
                                      float stepUsec,
                                      const std::function<void(float, float)>& onEvaluated) {
  SparkSearchResult result;
  result.bestTime = startUsec;
  float best = 0;
  const double step = stepUsec;
  float T = startUsec;
  do {
    const float seconds = roundToFloat(static_cast<double>(T) / 1000000.0);
    const float vind = vindAt(state, seconds).vind;
    ++result.evaluations;
    // Strictly larger: a tie keeps the earlier time. The first time always
    // counts, so that a range where Vind has died away to exactly 0 reports its
    // start rather than a spark duration of 0, which no row would accept.
    if (result.evaluations == 1 || std::fabs(vind) > best) {
      best = std::fabs(vind);
      result.bestVind = vind;
      result.bestTime = T;
    }
    if (onEvaluated) onEvaluated(T, vind);
    // Stored as a float, so the steps accumulate its rounding.
    T = roundToFloat(static_cast<double>(T) + step);
  } while (T < endUsec);
  return result;
}

namespace {

// A range shorter than this is searched at its start only.
constexpr float shortestRange = 0.01f;

// "Y" or "N", asked on row 23 until one of them (or Enter, for the last answer) comes.
std::string askSearchQuestion(DesignState& state, Console& console) {
  for (;;) {
    console.moveTo(23, 1);
    console.write("Search a range for the spark duration,");
    writeUsing(console, " Tspark that maximizes Vind (Y/N) [!]", {state.sparkSearchAnswer}, false);
    std::string answer = firstCapital(console.readLine(""));
    if (answer.empty()) answer = state.sparkSearchAnswer;
    if (answer == "Y" || answer == "N") {
      state.sparkSearchAnswer = answer;
      return answer;
    }
  }
}

void runSearch(DesignState& state, Console& console) {
  console.moveTo(10, 45);
  console.write("Start Tspark search at ");
  const float start = enterParameter(state, console, Row::Tss);
  // The end can no longer be entered below the start.
  state.parameters.row(Row::Tse).lowLimit = start;
  console.moveTo(11, 45);
  console.write("  End Tspark search at ");
  const float end = enterParameter(state, console, Row::Tse);
  float step = 1.0f;
  const float span = roundToFloat(static_cast<double>(end) - static_cast<double>(start));
  if (!(span < shortestRange)) {
    console.moveTo(12, 45);
    console.write(" Step Tspark search by ");
    step = enterParameter(state, console, Row::Tsst);
  }
  console.moveTo(20, 1);
  for (int i = 0; i < 4; ++i) console.writeLine(BlankLine);

  console.moveTo(5, 1);
  console.writeLine("   Tspark");
  const SparkSearchResult result =
      searchSparkDuration(state, start, end, step, [&console](float T, float vind) {
        console.moveTo(6, 1);
        writeUsing(console, "####.# usec", {T}, false);
        console.moveTo(11, 1);
        writeUsing(console, "#####.## KV", {vind}, false);
      });
  state.parameters.row(Row::Tspark).currentValue = result.bestTime;

  console.moveTo(4, 1);
  console.write("   Optimum");
  // " usec" of the running display stays after the optimum time.
  console.moveTo(6, 1);
  writeUsing(console, "####.#", {result.bestTime}, false);
  console.moveTo(11, 1);
  writeUsing(console, "#####.## KV", {result.bestVind}, false);
}

void showClosingRemarks(Console& console) {
  console.moveTo(16, 1);
  console.writeLine("We will now calculate Vinduced in both the Time and Frequency Domains.");
  console.write("Note that the resonator peak voltage is a function of Vinduced,");
  console.writeLine(" not VC2.");
  console.writeLine("                       ( Vind = M d(i1)/dt )");
  console.moveTo(23, 1);
  console.write(BlankLine);
}

}  // namespace

void sparkDurationSearch(DesignState& state, Console& console) {
  if (askSearchQuestion(state, console) == "Y") runSearch(state, console);
  showClosingRemarks(console);
}

}  // namespace quellor
