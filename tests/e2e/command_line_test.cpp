// The real program's command line: --help (or -h) and --version on standard
// output with status 0, anything else the reason and a pointer at --help on
// standard error with status 2, and
// in every case the terminal left as it was: no byte of a screen, no change
// of its settings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/terminal_suite.h"

extern char** environ;

namespace quellor {
namespace {

struct Outcome {
  int exitStatus = -1;  // -1: not started, killed, or still running at the limit
  std::string output;
  std::string errors;
};

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<char*> argumentVector(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(QUELLOR_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Waits for the program, at most 10 s; its exit status or -1.
int waitForExit(pid_t processId) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(processId, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(processId, SIGKILL);
      waitpid(processId, nullptr, 0);
      return -1;
    }
    poll(nullptr, 0, 5);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program with these arguments, standard input from /dev/null and
// each output stream to a file of its own (`outputPath` for standard output
// when given).
Outcome runWithFiles(const std::vector<std::string>& arguments,
                     const std::string& outputPath = std::string(),
                     const std::string& inputPath = "/dev/null") {
  // Files of this test process alone: ctest runs the tests side by side.
  const std::filesystem::path folder = testing::TempDir();
  const std::string stem = "quellor-command-line-" + std::to_string(getpid());
  const std::string ownOutput = (folder / (stem + ".out")).string();
  const std::string errorPath = (folder / (stem + ".err")).string();
  const std::string& outputFile = outputPath.empty() ? ownOutput : outputPath;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv = argumentVector(arguments);
  Outcome outcome;
  pid_t processId = -1;
  const bool isStarted =
      posix_spawn(&processId, QUELLOR_BINARY, &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!isStarted) return outcome;
  outcome.exitStatus = waitForExit(processId);
  if (outputPath.empty()) outcome.output = fileText(ownOutput);
  outcome.errors = fileText(errorPath);
  std::filesystem::remove(ownOutput);
  std::filesystem::remove(errorPath);
  return outcome;
}

bool hasControlBytes(const std::string& text) {
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if ((code < 32 && byte != '\n') || code == 127) return true;
  }
  return false;
}

// The usage fits the 80 columns of the terminal it is meant for.
std::size_t longestLine(const std::string& text) {
  std::size_t longest = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
  return longest;
}

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
  const Outcome help = runWithFiles({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_EQ(help.output.rfind("Usage: quellor ", 0), 0u) << help.output;
  // The keys that matter and where the manual is.
  for (const char* part : {"--version", "Enter", "  T  Vind(t)", "  S  save the values file",
                           "  P  the supply", "Q or X  end the run", "Ctrl-C", "man quellor",
                           "--exact", "  A  every figure from the exact circuit",
                           "--svg      each save also writes the charts as NAME.SVG"}) {
    EXPECT_NE(help.output.find(part), std::string::npos) << part;
  }
  EXPECT_LE(longestLine(help.output), 80u);
  EXPECT_FALSE(hasControlBytes(help.output));
}

TEST(CommandLine, VersionPrintsTheNameAndTheVersionOfTheBuild) {
  const Outcome version = runWithFiles({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.errors, "");
  const std::string firstLine = version.output.substr(0, version.output.find('\n'));
  EXPECT_EQ(firstLine, "quellor " QUELLOR_PROJECT_VERSION);
  EXPECT_NE(version.output.find("MIT licence"), std::string::npos) << version.output;
}

// The manual page that is installed names the same version in its title line.
TEST(CommandLine, TheBuiltManualPageNamesTheSameVersion) {
  const std::string page = fileText(QUELLOR_BUILT_MANUAL);
  EXPECT_EQ(page.substr(0, page.find('\n')),
            ".TH QUELLOR 1 \"2026\" \"Quellor " QUELLOR_PROJECT_VERSION "\" \"User Commands\"");
}

// -h is --help, as most tools take it.
TEST(CommandLine, ShortHelpIsHelp) {
  const Outcome help = runWithFiles({"--help"});
  const Outcome shortHelp = runWithFiles({"-h"});
  EXPECT_EQ(shortHelp.exitStatus, 0);
  EXPECT_EQ(shortHelp.errors, "");
  EXPECT_EQ(shortHelp.output, help.output);
  EXPECT_NE(help.output.find("-h"), std::string::npos) << help.output;
}

// The reason and one line pointing at --help, as GNU and BSD tools answer.
TEST(CommandLine, AnyOtherArgumentGivesTheReasonAndThePointerOnStandardErrorAndStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* firstLine;
  };
  const Case cases[] = {
      {{"--bogus"}, "quellor: unknown argument '--bogus'"},
      {{"-x"}, "quellor: unknown argument '-x'"},
      {{"-help"}, "quellor: unknown argument '-help'"},
      {{""}, "quellor: unknown argument ''"},
      {{"--help=all"}, "quellor: unknown argument '--help=all'"},
      {{"--HELP"}, "quellor: unknown argument '--HELP'"},
      {{"coil.val"}, "quellor: unknown argument 'coil.val'"},
      {{"--help", "--verbose"}, "quellor: unknown argument '--verbose'"},
      {{"--help", "--version"}, "quellor: one option at a time"},
      {{"--version", "--version"}, "quellor: one option at a time"},
      {{"-h", "--help"}, "quellor: one option at a time"},
      {{"--exact", "--help"}, "quellor: one option at a time"},
      {{"--exact=yes"}, "quellor: unknown argument '--exact=yes'"},
      {{"--svg", "--help"}, "quellor: one option at a time"},
      {{"--exact", "--svg", "--exact"}, "quellor: '--exact' given twice"},
      {{"--svg", "--svg"}, "quellor: '--svg' given twice"},
      {{"--svg", "--bogus"}, "quellor: unknown argument '--bogus'"},
      {{"--SVG"}, "quellor: unknown argument '--SVG'"},
      // An escape sequence in an argument never reaches the terminal.
      {{"\x1b[2J\x1b[H\a"}, "quellor: unknown argument '?[2J?[H?'"},
  };
  for (const Case& misuse : cases) {
    SCOPED_TRACE(misuse.firstLine);
    const Outcome outcome = runWithFiles(misuse.arguments);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.errors,
              std::string(misuse.firstLine) + "\nTry 'quellor --help' for more information.\n");
  }
}

// --exact starts the run with the exact circuit in force, as A at the menu
// would: T's chart says so; without it the same keys show the model's.
TEST(CommandLine, ExactStartsTheRunOnTheExactCircuit) {
  const std::filesystem::path keys = std::filesystem::path(testing::TempDir()) /
                                     ("quellor-command-line-keys-" + std::to_string(getpid()));
  {
    std::ofstream file(keys, std::ios::binary);
    file << "N\r\r\r\r\r\r\r\r\r\r \rN\rT\r\rQ\r";
  }
  const std::string caption =
      "Exact circuit in force (A at the analysis menu): the circuit solved exactly";
  const Outcome exact = runWithFiles({"--exact"}, std::string(), keys.string());
  const Outcome model = runWithFiles({}, std::string(), keys.string());
  std::filesystem::remove(keys);
  EXPECT_EQ(exact.exitStatus, 0);
  EXPECT_EQ(model.exitStatus, 0);
  EXPECT_NE(exact.output.find(caption), std::string::npos);
  EXPECT_EQ(model.output.find(caption), std::string::npos);
}

// --svg, alone or with --exact in either order, is a run like any other:
// the same keys end it at the load question with status 0 and the same screen.
TEST(CommandLine, SvgRunsAloneOrWithExact) {
  const std::filesystem::path keys = std::filesystem::path(testing::TempDir()) /
                                     ("quellor-command-line-svg-keys-" + std::to_string(getpid()));
  {
    std::ofstream file(keys, std::ios::binary);
    file << "Q\r";
  }
  const Outcome plain = runWithFiles({}, std::string(), keys.string());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--svg"}, std::vector<std::string>{"--svg", "--exact"},
        std::vector<std::string>{"--exact", "--svg"}}) {
    SCOPED_TRACE(arguments.size());
    const Outcome outcome = runWithFiles(arguments, std::string(), keys.string());
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.output, plain.output);
  }
  std::filesystem::remove(keys);
}

TEST(CommandLine, HelpThatCannotBeWrittenEndsWithStatusOne) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const Outcome outcome = runWithFiles({option}, "/dev/full");
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.errors, "quellor: cannot write to standard output\n");
  }
}

// At a real terminal (a pseudo-terminal of the test's own, through the POSIX
// calls alone): every stream on it, as from a shell. What arrives is the text
// alone, the line ends as the terminal's output processing makes them, and
// its settings are what they were.
TEST(CommandLineAtATerminal, OptionsLeaveTheTerminalAsItWas) {
  testing_support::expectTerminalSuite();
  struct Case {
    std::vector<std::string> arguments;
    int exitStatus;
  };
  const Case cases[] = {{{"--help"}, 0}, {{"--version"}, 0}, {{"--bogus"}, 2}};
  for (const Case& run : cases) {
    SCOPED_TRACE(run.arguments[0]);
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminalName = ptsname(master);
    const int terminal = open(terminalName.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    termios before{};
    ASSERT_EQ(tcgetattr(terminal, &before), 0);
    std::vector<char*> argv = argumentVector(run.arguments);
    const pid_t child = fork();
    if (child == 0) {
      // A session of its own with this terminal as its controlling one.
      setsid();
      const int own = open(terminalName.c_str(), O_RDWR);
      if (own < 0) _exit(127);
      dup2(own, STDIN_FILENO);
      dup2(own, STDOUT_FILENO);
      dup2(own, STDERR_FILENO);
      execv(QUELLOR_BINARY, argv.data());
      _exit(127);
    }
    ASSERT_GT(child, 0);
    const int exitStatus = waitForExit(child);
    // Everything it wrote is in the terminal's buffer now.
    std::string shown;
    for (;;) {
      pollfd input{master, POLLIN, 0};
      if (poll(&input, 1, 50) <= 0) break;
      char buffer[4096];
      const ssize_t count = read(master, buffer, sizeof buffer);
      if (count <= 0) break;
      shown.append(buffer, static_cast<std::size_t>(count));
    }
    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    close(terminal);
    close(master);

    EXPECT_EQ(exitStatus, run.exitStatus);
    std::string expected = run.arguments[0] == "--bogus" ? runWithFiles(run.arguments).errors
                                                         : runWithFiles(run.arguments).output;
    for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2) {
      expected.insert(at, "\r");  // the terminal's own output processing
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    for (std::size_t at = 0; at < NCCS; ++at) EXPECT_EQ(after.c_cc[at], before.c_cc[at]) << at;
  }
}

}  // namespace
}  // namespace quellor
