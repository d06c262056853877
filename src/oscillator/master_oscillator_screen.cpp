// The master-oscillator analysis as the user sees it, from the component
// entries to the closing remarks, and the refusal of values the model cannot
// solve.
#include "oscillator/master_oscillator_screen.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "console/console.h"
#include "oscillator/circuit_waveforms.h"
#include "oscillator/component_entry_screen.h"
#include "oscillator/introduction_screen.h"
#include "oscillator/master_oscillator.h"
#include "oscillator/secondary_screen.h"
#include "oscillator/spark_duration_search.h"
#include "oscillator/spark_duration_search_screen.h"

namespace quellor {

namespace {

// Below the secondary drawing, in the dialog rows.
void refuseUnsolvableValues(Console& console) {
  clearRows(console, 20, 23);
  console.moveTo(20, 1);
  console.writeLine("No finite solution can be computed for these circuit values.");
  console.writeLine("Change the coupling or the tuning of the two circuits.");
  console.readLine("Press ENTER and enter other values.");
}

// The exact check over the times searched, a slice of them at a time: only
// the best |Vind| depends on the times, and the best over them all is the
// larger of the slices' bests. A search over a wide range has a million
// times; after each slice a frame is shown when due, so that the page goes on
// answering and Ctrl-C ends the run, as during the search itself.
exact::ExactCircuitCheck checkOverTimesSearched(Console& console,
                                                const MasterOscillatorAnalysis& analysis,
                                                const SparkSearchRange& searched) {
  constexpr std::size_t SliceTimes = 20000;
  const std::vector<double> seconds = sparkSearchSeconds(searched);
  exact::ExactCircuitCheck check;
  for (std::size_t from = 0; from == 0 || from < seconds.size(); from += SliceTimes) {
    const std::size_t to = std::min(from + SliceTimes, seconds.size());
    const std::vector<double> slice(seconds.begin() + static_cast<std::ptrdiff_t>(from),
                                    seconds.begin() + static_cast<std::ptrdiff_t>(to));
    const exact::ExactCircuitCheck part =
        checkModelAgainstExactCircuitAtTimes(analysis.figures, analysis.solution, slice);
    if (from == 0) {
      check = part;
    } else {
      check.exactBestVindKilovolts =
          std::max(check.exactBestVindKilovolts, part.exactBestVindKilovolts);
      check.modelBestVindKilovolts =
          std::max(check.modelBestVindKilovolts, part.modelBestVindKilovolts);
      check.isMeasured = check.isMeasured && part.isMeasured;
    }
    // Each time measured is a step of the work, counted as the search counts
    // its own.
    for (std::size_t i = from; i < to; ++i) console.showFrameIfDue();
  }
  return check;
}

}  // namespace

void showClosingRemarks(Console& console) {
  console.moveTo(16, 1);
  console.writeLine("We will now calculate Vinduced in both the Time and Frequency Domains.");
  console.write("Note that the resonator peak voltage is a function of Vinduced,");
  console.writeLine(" not VC2.");
  console.writeLine("                       ( Vind = M d(i1)/dt )");
  blankRow(console, 23);
}

void runOscillatorAnalysis(Console& console, const MasterOscillatorParts& design,
                           bool areValuesKnown) {
  for (bool areKnown = areValuesKnown;; areKnown = false) {
    MasterOscillatorAnalysis& analysis = design.oscillator;
    enterCircuitComponents({console, design.parameters, design.ShowPresentValue}, analysis.figures,
                           areKnown);
    // The entries computed the figures group by group; the chain goes on from them.
    analysis = solveMasterOscillator(analysis.figures, sparkSearchRangeOf(design.parameters));
    const bool isFinite = isAnalysisFinite(analysis);
    showSecondaryScreen(console, analysis.figures);
    if (isFinite) {
      showExactCheckWarning(console, analysis.exactCheck, design.isExactCircuitInForce);
    }
    showTransientWarnings(console, analysis.solution);
    design.ShowPresentValue = true;
    if (isFinite) break;
    // A design inside every limit can still defeat 32-bit arithmetic (modes
    // too close together or too far apart to be told apart): no figure of it
    // may reach a screen or a file.
    refuseUnsolvableValues(console);
    showIntroductionScreen(console);
  }
  const CircuitWaveforms waveforms =
      circuitWaveforms(design.oscillator, design.isExactCircuitInForce);
  const SparkSearchRange offered = sparkSearchRangeOf(design.parameters);
  askSparkDurationSearch({console, design.parameters, design.ShowPresentValue},
                         design.oscillator.solution, design.oscillator.figures.Mhenries,
                         design.sparkSearchAnswer, waveforms.exact);
  // A search over other times than those offered shows its optimum beside the
  // drawing: the warning's |Vind| at the best Tspark is taken again over the
  // times searched, so that it speaks of the optimum on the screen, as E does.
  const SparkSearchRange searched = sparkSearchRangeOf(design.parameters);
  if (searched.startMicroseconds != offered.startMicroseconds ||
      searched.endMicroseconds != offered.endMicroseconds ||
      searched.stepMicroseconds != offered.stepMicroseconds) {
    design.oscillator.exactCheck = checkOverTimesSearched(console, design.oscillator, searched);
  }
  // The search's dialog clears the rows of the warning.
  showExactCheckWarning(console, design.oscillator.exactCheck, design.isExactCircuitInForce);
  showClosingRemarks(console);
}

}  // namespace quellor
