// Entry point of the page's program: one run after the other, each a whole
// run of the terminal program on the same core and screens. The page has
// made the kept files folder the working folder before this starts.
#include <exception>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "host/page_bridge.h"
#include "host/system_report_clock.h"
#include "host/web_file_store.h"
#include "host/web_host.h"
#include "valuesfile/values_file_writer_dialog.h"

int main() {
  quellor::WebHost host;
  quellor::WebFileStore files;
  quellor::SystemReportClock clock;
  quellor::ValuesFileHost valuesHost{files, clock};
  for (;;) {
    quellor::Console console(host);
    quellor::DesignState state;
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
