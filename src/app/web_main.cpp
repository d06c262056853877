// Entry point of the page's program: one run after the other, each a whole
// run of the terminal program on the same core and screens. The page has
// made the kept files folder the working folder before this starts.
#include <emscripten.h>

#include <exception>
#include <string>

#include "app/design_state.h"
#include "app/design_views.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "host/page_bridge.h"
#include "host/system_report_clock.h"
#include "host/web_file_store.h"
#include "host/web_host.h"
#include "oscillator/circuit_waveforms.h"
#include "plot/chart_svg.h"
#include "plot/table_csv.h"
#include "valuesfile/values_file_text.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace {

// The design of the run in progress, for the page's "Copy link"; the page
// asks only while the program waits, never in the middle of a change.
const quellor::DesignState* designInProgress = nullptr;
std::string designRecap;
std::string plotText;

}  // namespace

// The recap section of the design in progress, as a values file would hold
// it: the page puts it in a link, and a page opened from the link loads it as
// a values file.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quellorDesignRecap() {
  designRecap = designInProgress == nullptr ? std::string()
                                            : quellor::recapSection(designInProgress->parameters,
                                                                    designInProgress->resonator);
  return designRecap.c_str();
}

// The plot of one chart of the design in progress (0 Vind(t), 1 VC2(t), 2 the
// spectrum), as SVG (format 0) or its table as CSV (format 1); "" while that
// chart is not computed for the current design.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quellorPlot(int chart, int format) {
  plotText.clear();
  if (designInProgress == nullptr) return plotText.c_str();
  const quellor::DesignState& state = *designInProgress;
  const bool isExact = quellor::exactCircuitInForce(state) != nullptr;
  // Only the charts computed for the current design, by the markers the
  // values file reads.
  if (chart == 0 && state.timeTable.usefulPeak != 0) {
    plotText = format == 0
                   ? quellor::timeChartSvg(state.timeTable, quellor::TimeChartKind::Vind, isExact)
                   : quellor::timeTableCsv(state.timeTable, quellor::TimeChartKind::Vind);
  } else if (chart == 1 && state.timeTable.vc2Peak != 0) {
    plotText = format == 0
                   ? quellor::timeChartSvg(state.timeTable, quellor::TimeChartKind::Vc2, isExact)
                   : quellor::timeTableCsv(state.timeTable, quellor::TimeChartKind::Vc2);
  } else if (chart == 2 && state.spectrum.spectrumMax > 0) {
    const quellor::ModeFrequencies modes = quellor::modeFrequencies(
        quellor::circuitWaveforms(state.oscillator, state.isExactCircuitInForce));
    plotText = format == 0 ? quellor::spectrumSvg(state.spectrum, modes, isExact)
                           : quellor::spectrumCsv(state.spectrum);
  }
  return plotText.c_str();
}

int main() {
  quellor::WebHost host;
  quellor::WebFileStore files;
  quellor::SystemReportClock clock;
  quellor::ValuesFileHost valuesHost{files, clock};
  for (;;) {
    quellor::Console console(host);
    quellor::DesignState state;
    designInProgress = &state;
    host.startNewRun();
    try {
      // Ctrl-C ends the run inside, as at Q; the screen stays.
      quellor::runProgram(state, console, valuesHost);
    } catch (const std::exception& error) {
      // As the terminal program's message on failure: the run ends with it.
      quellor::page::reportFailure(error.what());
    } catch (...) {
      quellor::page::reportFailure("unexpected failure");
    }
    host.showFinalScreen(console.grid());
    quellor::page::waitForNewRun();
  }
}
