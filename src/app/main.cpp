// Entry point: builds the terminal host, the console and the design, runs the
// program and returns the exit status. Every way out passes the host's restore.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "host/terminal_host.h"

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
  const quellor::CommandLine commandLine = quellor::readCommandLine(arguments);
  switch (commandLine.request) {
    case quellor::CommandLineRequest::Run:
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
  std::optional<std::string> failure;
  try {
    host.start();
    // The end of input, Ctrl-C or SIGTERM ends the run inside, as at Q.
    quellor::runProgram(state, console, commandLine.run);
    host.showFinalScreen(console.grid());
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unexpected failure";
  }
  // The terminal first, so a message lands on a sane screen below the text.
  host.restore();
  // Else a write that failed after the last wait (the last screen, the
  // restore): the run did not leave what it should on the screen.
  if (!failure && !host.outputFailure().empty()) failure = host.outputFailure();
  if (failure) reportFailure(failure->c_str());
  const int exitStatus = failure ? EXIT_FAILURE : EXIT_SUCCESS;
  // Ended by SIGINT, SIGTERM, SIGHUP, SIGQUIT or another ending signal: die
  // of it now that the terminal is sane, so the shell sees the right status.
  host.reraiseTerminationSignal();
  return exitStatus;
}
