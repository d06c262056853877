// The host's ways out at a real terminal (a pseudo-terminal of the test's
// own) and with files: a terminal that stopped reading, one that hangs up,
// output that fails. Each run's time to end and CPU are reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/pty_process.h"
#include "support/tmux_session.h"
#include "support/vt_screen.h"

extern char** environ;

namespace quellor {
namespace {

using testing_support::ProcessEnd;
using testing_support::PtyProcess;
using testing_support::sameSettings;
using testing_support::waitUntil;

const std::string LoadQuestion = "Load a previously saved data file (Y/N) [N]? ";

std::vector<std::string> rowsOf(const testing_support::VtScreen& terminal) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(terminal.rowText(row));
  return rows;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Regression: a frame written to a terminal that had stopped reading blocked
// inside write, with the signals held off, so SIGTERM did nothing.
TEST(TerminalHostAtATerminal, EndingSignalsGetThroughAWriteThatCannotGoOut) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    PtyProcess run(QUELLOR_BINARY, {});
    ASSERT_TRUE(run.isStarted());
    ASSERT_TRUE(run.readUntil(LoadQuestion.substr(0, 40)));
    // The terminal stops taking output, as on Ctrl-S or a window that hangs.
    ASSERT_EQ(tcflow(run.terminalSide(), TCOOFF), 0);
    const long readBefore = testing_support::bytesRead(run.processId());
    run.type("N\r");  // the introduction screen: a frame that cannot go out
    // Both keys read, and asleep again: the only wait left is for the terminal.
    ASSERT_TRUE(testing_support::waitUntilReadAndAsleep(run.processId(), readBefore + 2));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(run.processId(), signalNumber), 0);
    const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
    const double seconds = secondsSince(sent);
    tcflow(run.terminalSide(), TCOON);
    ASSERT_TRUE(end.hasEnded) << "the run did not end while its output was blocked";
    EXPECT_TRUE(end.isSignaled);
    EXPECT_EQ(end.signalNumber, signalNumber);
    EXPECT_LT(seconds, 1.0);
    EXPECT_TRUE(sameSettings(run.settings(), run.initialSettings()))
        << "the terminal settings were not restored";
    std::cout << "[ figures  ] signal " << signalNumber << " with the output blocked: ended in "
              << seconds * 1000 << " ms\n";
  }
}

// Closing the window: the run ends at once, without spinning on a terminal
// that has gone, whether SIGHUP ends it or (under nohup) the hang-up does.
TEST(TerminalHostAtATerminal, HangUpEndsTheRunAtOnceWithoutSpinning) {
  for (const bool ignoresHangUp : {false, true}) {
    SCOPED_TRACE(ignoresHangUp ? "SIGHUP ignored" : "SIGHUP default");
    PtyProcess run(QUELLOR_BINARY, {80, 25, ignoresHangUp, {}});
    ASSERT_TRUE(run.isStarted());
    ASSERT_TRUE(run.readUntil(LoadQuestion.substr(0, 40)));
    const auto closed = std::chrono::steady_clock::now();
    run.hangUp();
    const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
    const double seconds = secondsSince(closed);
    ASSERT_TRUE(end.hasEnded) << "the run went on after its terminal hung up";
    if (ignoresHangUp) {
      // The end of input, then writes to a terminal that is gone: status 1.
      EXPECT_FALSE(end.isSignaled);
      EXPECT_EQ(end.exitStatus, 1);
    } else {
      EXPECT_TRUE(end.isSignaled);
      EXPECT_EQ(end.signalNumber, SIGHUP);
    }
    EXPECT_LT(seconds, 1.0);
    EXPECT_LT(end.cpuSeconds, 0.5) << "CPU spent on a terminal that hung up";
    std::cout << "[ figures  ] hang-up, " << (ignoresHangUp ? "SIGHUP ignored" : "SIGHUP default")
              << ": ended in " << seconds * 1000 << " ms, " << end.cpuSeconds * 1000
              << " ms of CPU for the whole run\n";
  }
}

// TERM of dumb, or none: frames would arrive as a stream of escape sequences,
// so the run ends at once with one line saying why, and status 1, the
// terminal untouched.
TEST(TerminalHostAtATerminal, ATerminalThatCannotPlaceItsCursorGetsOneLineAndStatusOne) {
  for (const std::string& term : {std::string("TERM=dumb"), std::string("TERM")}) {
    SCOPED_TRACE(term);
    PtyProcess run(QUELLOR_BINARY, {80, 25, false, {term}});
    ASSERT_TRUE(run.isStarted());
    const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
    ASSERT_TRUE(end.hasEnded);
    EXPECT_EQ(end.exitStatus, 1);
    // Standard error is the terminal too; its own output processing ends
    // the line with CR LF.
    const std::string& shown = run.output();
    EXPECT_EQ(shown.rfind("quellor: ", 0), 0u) << shown;
    EXPECT_EQ(shown.find('\n'), shown.size() - 1) << "one line: " << shown;
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << "an escape sequence: " << shown;
    EXPECT_NE(shown.find("redirect the output"), std::string::npos) << shown;
    EXPECT_TRUE(sameSettings(run.settings(), run.initialSettings()));
  }
}

// Ctrl-L at a key wait draws the whole screen again, over whatever the
// terminal shows, as in less and vim; it is no key for the screens: at the
// analysis menu the letter typed before it still counts.
TEST(TerminalHostAtATerminal, CtrlLRepaintsTheWholeScreenAndIsNoKey) {
  PtyProcess run(QUELLOR_BINARY, {});
  ASSERT_TRUE(run.isStarted());
  ASSERT_TRUE(run.readUntil(LoadQuestion));
  run.type("N\r\r\r\r\r\r\r\r\r\r\r \r");
  ASSERT_TRUE(run.readUntil("(T/F/R/M/C/S/V)? "));
  const std::size_t beforeEcho = run.output().size();
  run.type("t");
  ASSERT_TRUE(run.readUntilSize(beforeEcho + 1));  // the echo
  testing_support::VtScreen terminal(80, 25);
  ASSERT_TRUE(terminal.apply(run.output())) << terminal.error();
  ASSERT_EQ(terminal.rowText(24).substr(58), " (T/F/R/M/C/S/V)? T");
  const std::vector<std::string> before = rowsOf(terminal);
  // Something else wrote over the screen meanwhile (a message of another
  // program, line noise).
  ASSERT_TRUE(terminal.apply("\x1b[H\x1b[2Jnoise\x1b[12;30Hmore noise"));
  const std::size_t sent = run.output().size();
  run.type("\x0c");
  // The repaint ends with the menu row and the cursor after it.
  const auto isRepainted = [&] {
    return run.output().find("(T/F/R/M/C/S/V)? T", sent) != std::string::npos;
  };
  while (!isRepainted() && run.readUntilSize(run.output().size() + 1, std::chrono::seconds(5))) {
  }
  ASSERT_TRUE(isRepainted()) << "no repaint after Ctrl-L";
  const std::string repaint = run.output().substr(sent);
  EXPECT_EQ(repaint.rfind("\x1b[0m\x1b[2J", 0), 0u) << "the repaint clears the terminal first";
  ASSERT_TRUE(terminal.apply(repaint)) << terminal.error();
  EXPECT_EQ(rowsOf(terminal), before);
  // Enter: the T chosen before Ctrl-L opens the Vind(t) screen.
  run.type("\r");
  ASSERT_TRUE(run.readUntil("Select Time Range", std::chrono::seconds(5)));
  run.type("X\r");
  EXPECT_TRUE(run.waitForEnd().hasEnded);
}

// ---------------------------------------------------------------------------
// Output that fails
// ---------------------------------------------------------------------------

struct PipedRun {
  pid_t processId = -1;
  int input = -1;   // the program's standard input
  int output = -1;  // its standard output
  int errors = -1;  // its standard error
};

// The program with its three standard streams on pipes, or its standard
// output on `outputPath` when one is given.
PipedRun startPiped(const std::string& outputPath = "") {
  PipedRun run;
  int input[2], output[2], errors[2];
  if (pipe(input) != 0 || pipe(output) != 0 || pipe(errors) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  if (outputPath.empty()) {
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  for (const int descriptor : {input[0], input[1], output[0], output[1], errors[0], errors[1]}) {
    posix_spawn_file_actions_addclose(&actions, descriptor);
  }
  char* argv[] = {const_cast<char*>(QUELLOR_BINARY), nullptr};
  if (posix_spawn(&run.processId, QUELLOR_BINARY, &actions, nullptr, argv, environ) != 0) {
    run.processId = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  close(errors[1]);
  run.input = input[1];
  run.output = output[0];
  run.errors = errors[0];
  return run;
}

std::string readAll(int descriptor) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count > 0) {
      text.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      return text;
    }
  }
}

int exitStatusOf(pid_t processId) {
  int status = 0;
  if (waitpid(processId, &status, 0) != processId || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void writeAll(int descriptor, const std::string& bytes) {
  const ssize_t written = write(descriptor, bytes.data(), bytes.size());
  ASSERT_EQ(written, static_cast<ssize_t>(bytes.size()));
}

class FailedOutput : public ::testing::Test {
 protected:
  // The test writes keys to a program that may have ended.
  void SetUp() override { oldPipeAction_ = signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { signal(SIGPIPE, oldPipeAction_); }
  void (*oldPipeAction_)(int) = nullptr;
};

// A full disk from the first write on.
TEST_F(FailedOutput, AFullDiskEndsTheRunWithStatusOneAndTheReason) {
  PipedRun run = startPiped("/dev/full");
  ASSERT_GT(run.processId, 0);
  // No key: the very first write fails, before any key is read.
  close(run.input);
  const std::string errors = readAll(run.errors);
  EXPECT_EQ(exitStatusOf(run.processId), 1);
  EXPECT_EQ(errors, "quellor: the screen can no longer be written: No space left on device\n");
  close(run.output);
  close(run.errors);
}

// A reader that closes the pipe early (| head) ends the run quietly, as it
// ends cat: nothing on standard error, and SIGPIPE, which a shell reports as
// nothing. The answer's page is read, then the pipe closed before the last.
TEST_F(FailedOutput, AReaderThatClosesThePipeEarlyEndsTheRunQuietly) {
  PipedRun run = startPiped();
  ASSERT_GT(run.processId, 0);
  writeAll(run.input, "N\r");
  std::string shown;
  char buffer[4096];
  while (shown.find(LoadQuestion + "N\n") == std::string::npos) {
    const ssize_t count = read(run.output, buffer, sizeof buffer);
    ASSERT_GT(count, 0) << "the program ended before its first page";
    shown.append(buffer, static_cast<std::size_t>(count));
  }
  close(run.output);
  close(run.input);  // the end of input: the last screen, to a pipe with no reader
  const std::string errors = readAll(run.errors);
  int status = 0;
  ASSERT_EQ(waitpid(run.processId, &status, 0), run.processId);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
  EXPECT_EQ(errors, "");
  close(run.errors);
}

// The README's `quellor < coil.keys | head -1`: the first line, nothing on
// standard error whether the program was done before head closed the pipe
// (status 0) or not (SIGPIPE).
TEST_F(FailedOutput, TheFirstLineOfTheBatchExampleAndNothingOnStandardError) {
  std::ifstream keysFile(std::string(QUELLOR_SOURCE_DIR) + "/examples/coil.keys", std::ios::binary);
  const std::string keys((std::istreambuf_iterator<char>(keysFile)),
                         std::istreambuf_iterator<char>());
  ASSERT_FALSE(keys.empty());
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("quellor-head-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(folder);  // where the example saves its report
  PipedRun run = startPiped();
  std::filesystem::current_path(here);
  ASSERT_GT(run.processId, 0);
  writeAll(run.input, keys);
  close(run.input);
  std::string firstLine;
  char c = 0;
  while (read(run.output, &c, 1) == 1 && c != '\n') firstLine += c;
  close(run.output);
  const std::string errors = readAll(run.errors);
  int status = 0;
  ASSERT_EQ(waitpid(run.processId, &status, 0), run.processId);
  EXPECT_EQ(firstLine, "Quellor Program - QUELLOR - Version 1.0 (2/20/89)");
  EXPECT_EQ(errors, "");
  EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
              (WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE))
      << "status " << status;
  close(run.errors);
  std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------
// Every signal that ends a process, and the values file at a terminal
// ---------------------------------------------------------------------------

namespace fs = std::filesystem;

// A fresh folder of the test's own, removed again at the end.
struct ScratchFolder {
  fs::path path;
  explicit ScratchFolder(const std::string& name)
      : path(fs::path(::testing::TempDir()) /
             ("quellor-host-" + std::to_string(getpid()) + "-" + name)) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// The program started in `folder`, as a shell started in it would.
std::unique_ptr<PtyProcess> startIn(const fs::path& folder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  auto run = std::make_unique<PtyProcess>(QUELLOR_BINARY, PtyProcess::Options{});
  fs::current_path(previous);
  return run;
}

// The run gave the terminal back: the settings it found, and automatic wrap
// on again after the last time it was turned off.
void expectTerminalAsFound(PtyProcess& run) {
  EXPECT_TRUE(sameSettings(run.settings(), run.initialSettings()))
      << "the terminal settings were not restored";
  // What the run sent last may still wait to be read.
  run.readUntil("\x1b[?7h", std::chrono::seconds(2));
  const std::size_t off = run.output().rfind("\x1b[?7l");
  ASSERT_NE(off, std::string::npos);
  EXPECT_NE(run.output().find("\x1b[?7h", off), std::string::npos) << "automatic wrap left off";
}

// Regression: these signals killed the run with the terminal left raw and
// automatic wrap off. Now the run ends by each of them, the terminal first
// given back; SIGXFSZ alone is ignored (a save past the file size limit fails
// as a write instead).
TEST(TerminalHostAtATerminal, EverySignalThatEndsAProcessLeavesTheTerminalAsFound) {
  // Some of them dump core by default; none is wanted here.
  rlimit savedCoreLimit{};
  getrlimit(RLIMIT_CORE, &savedCoreLimit);
  rlimit noCore = savedCoreLimit;
  noCore.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &noCore);
  const struct {
    int signalNumber;
    const char* name;
  } signals[] = {
    {SIGXCPU, "SIGXCPU"},
    {SIGUSR1, "SIGUSR1"},
    {SIGUSR2, "SIGUSR2"},
    {SIGALRM, "SIGALRM"},
    {SIGVTALRM, "SIGVTALRM"},
    {SIGPROF, "SIGPROF"},
    {SIGSYS, "SIGSYS"},
    {SIGTRAP, "SIGTRAP"},
#ifdef SIGPOLL
    {SIGPOLL, "SIGPOLL"},
#endif
#ifdef SIGPWR
    {SIGPWR, "SIGPWR"},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, "SIGSTKFLT"},
#endif
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    {SIGRTMIN, "SIGRTMIN"},
    {SIGRTMAX, "SIGRTMAX"},
#endif
    {SIGXFSZ, "SIGXFSZ"},
  };
  for (const auto& signal : signals) {
    SCOPED_TRACE(signal.name);
    PtyProcess run(QUELLOR_BINARY, {});
    ASSERT_TRUE(run.isStarted());
    ASSERT_TRUE(run.readUntil(LoadQuestion.substr(0, 40)));
    ASSERT_EQ(kill(run.processId(), signal.signalNumber), 0);
    if (signal.signalNumber == SIGXFSZ) {
      // Ignored: the question is still there, and Q ends the run as ever.
      EXPECT_FALSE(run.waitForEnd(std::chrono::milliseconds(200)).hasEnded);
      run.type("Q\r");
      const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
      ASSERT_TRUE(end.hasEnded);
      EXPECT_FALSE(end.isSignaled);
      EXPECT_EQ(end.exitStatus, 0);
    } else {
      const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
      ASSERT_TRUE(end.hasEnded);
      EXPECT_TRUE(end.isSignaled);
      EXPECT_EQ(end.signalNumber, signal.signalNumber);
    }
    expectTerminalAsFound(run);
  }
  setrlimit(RLIMIT_CORE, &savedCoreLimit);
}

// Regression: the reload read its file to the end with no signal let in, so
// Ctrl-C, SIGTERM and SIGHUP acted only after a huge file was read (seconds,
// or minutes under the sanitizers), and SIGKILL left the terminal raw.
TEST(TerminalHostAtATerminal, SignalsEndTheReloadOfAHugeFileAtOnce) {
  ScratchFolder folder("huge-reload");
  {
    // 2 GiB of NULs that take no room on the disk.
    std::ofstream(folder.path / "HUGE.VAL");
    fs::resize_file(folder.path / "HUGE.VAL", std::uintmax_t{2} << 30);
  }
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    const std::unique_ptr<PtyProcess> run = startIn(folder.path);
    ASSERT_TRUE(run->isStarted());
    ASSERT_TRUE(run->readUntil(LoadQuestion.substr(0, 40)));
    run->type("Y\r");
    ASSERT_TRUE(run->readUntil("Enter input file name"));
    const long before = testing_support::bytesRead(run->processId());
    run->type("huge\r");
    // Well into the file: 64 MiB read (without /proc to tell, a while into it).
    if (testing_support::hasProcFileSystem()) {
      ASSERT_TRUE(waitUntil(
          [&] { return testing_support::bytesRead(run->processId()) > before + (64L << 20); },
          std::chrono::seconds(20)));
    } else {
      waitUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    const auto sent = std::chrono::steady_clock::now();
    if (signalNumber == SIGINT) {
      run->type("\x03");  // Ctrl-C at the keyboard
    } else {
      ASSERT_EQ(kill(run->processId(), signalNumber), 0);
    }
    const ProcessEnd end = run->waitForEnd(std::chrono::seconds(5));
    const double milliseconds = secondsSince(sent) * 1000;
    ASSERT_TRUE(end.hasEnded) << "the reload went on after the signal";
    EXPECT_TRUE(end.isSignaled);
    EXPECT_EQ(end.signalNumber, signalNumber);
    EXPECT_EQ(run->output().find("Unexpected EOF"), std::string::npos)
        << "the file was read to its end before the run ended";
    // The bound is the behaviour's (50 ms) with a wide margin for a busy machine.
    EXPECT_LT(milliseconds, 1000.0);
    expectTerminalAsFound(*run);
    std::cout << "[ figures  ] signal " << signalNumber
              << " during the reload of a 2 GiB file: the run ended " << milliseconds
              << " ms later\n";
  }
}

std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Regression: a save past the file size limit (ulimit -f) killed the run with
// SIGXFSZ, the terminal left raw and the temporary left behind.
TEST(TerminalHostAtATerminal, SaveUnderAFileSizeLimitIsAFailedWrite) {
  ScratchFolder folder("size-limit");
  std::ofstream(folder.path / "KEEP.VAL", std::ios::binary) << "old design\r\n";
  // 1 KiB, less than the shortest report (about 1.4 KiB); the program inherits it.
  rlimit savedLimit{};
  getrlimit(RLIMIT_FSIZE, &savedLimit);
  rlimit small = savedLimit;
  small.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::unique_ptr<PtyProcess> run = startIn(folder.path);
  setrlimit(RLIMIT_FSIZE, &savedLimit);
  ASSERT_TRUE(run->isStarted());
  ASSERT_TRUE(run->readUntil(LoadQuestion.substr(0, 40)));
  // N to the load question, the values kept, N to the search; S at the menu.
  run->type("N\r\r\r\r\r\r\r\r\r\r\r \rN\rS\rkeep\ry\r");
  ASSERT_TRUE(run->readUntil("ERROR - Cannot write file KEEP.VAL: File too large"));
  ASSERT_TRUE(run->readUntil("Enter File Name for saved values? "));
  EXPECT_EQ(contentsOf(folder.path / "KEEP.VAL"), "old design\r\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"KEEP.VAL"}));
  ASSERT_EQ(kill(run->processId(), SIGTERM), 0);
  const ProcessEnd end = run->waitForEnd(std::chrono::seconds(5));
  ASSERT_TRUE(end.hasEnded);
  EXPECT_EQ(end.signalNumber, SIGTERM);
  expectTerminalAsFound(*run);
}

}  // namespace
}  // namespace quellor
