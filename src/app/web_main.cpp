// Entry point of the page's program: one run after the other, each a whole
// run of the terminal program on the same core and screens. The page has
// made the kept files folder the working folder before this starts.
#include <emscripten.h>

#include <exception>
#include <string>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "host/page_bridge.h"
#include "host/system_report_clock.h"
#include "host/web_file_store.h"
#include "host/web_host.h"
#include "valuesfile/values_file_text.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace {

// The design of the run in progress, for the page's "Copy link"; the page
// asks only while the program waits, never in the middle of a change.
const quellor::DesignState* designInProgress = nullptr;
std::string designRecap;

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
