// Entry point: builds the terminal host, the console and the design, runs the
// program and returns the exit status. Every way out passes the host's restore.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/terminal_host.h"

namespace {

void reportFailure(const char* what) { std::cerr << "quellor: " << what << '\n'; }

// --help and --version: the text on standard output, status 0; 1 when it
// could not be written (a full disk), as cat would.
int printRequested(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return EXIT_SUCCESS;
  reportFailure("cannot write to standard output");
  return EXIT_FAILURE;
}

// Misuse of the command line ends before the terminal is touched.
constexpr int MisuseStatus = 2;

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  bool isExactCircuitInForce = false;
  switch (quellor::readCommandLine(arguments)) {
    case quellor::CommandLineRequest::Run:
      break;
    case quellor::CommandLineRequest::RunWithExactCircuit:
      isExactCircuitInForce = true;
      break;
    case quellor::CommandLineRequest::Help:
      return printRequested(quellor::usageText());
    case quellor::CommandLineRequest::Version:
      return printRequested(quellor::versionText());
    case quellor::CommandLineRequest::Misuse:
      std::cerr << quellor::misuseText(arguments) << std::flush;
      return MisuseStatus;
  }
  quellor::TerminalHost host;
  quellor::Console console(host);
  quellor::DesignState state;
  int exitStatus = EXIT_SUCCESS;
  try {
    host.start();
    try {
      quellor::runProgram(state, console, isExactCircuitInForce);
    } catch (const quellor::InputClosed&) {
      // No key will come (end of input, Ctrl-C, SIGTERM): the run ends as at Q.
    }
    host.showFinalScreen(console.grid());
  } catch (const std::exception& error) {
    // The terminal first, so the message lands on a sane screen below the text.
    host.restore();
    reportFailure(error.what());
    exitStatus = EXIT_FAILURE;
  } catch (...) {
    host.restore();
    reportFailure("unexpected failure");
    exitStatus = EXIT_FAILURE;
  }
  host.restore();
  // A write that failed after the last wait (the last screen, the restore):
  // the run did not leave what it should on the screen.
  if (exitStatus == EXIT_SUCCESS && !host.outputFailure().empty()) {
    reportFailure(host.outputFailure().c_str());
    exitStatus = EXIT_FAILURE;
  }
  // Ended by SIGINT, SIGTERM, SIGHUP, SIGQUIT or another ending signal: die
  // of it now that the terminal is sane, so the shell sees the right status.
  host.reraiseTerminationSignal();
  return exitStatus;
}
