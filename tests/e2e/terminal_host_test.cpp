// The host's ways out at a real terminal (a pseudo-terminal of the test's
// own) and with files: a terminal that stopped reading, one that hangs up,
// output that fails. Each run's time to end and CPU are reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "support/pty_process.h"
#include "support/tmux_session.h"

extern char** environ;

namespace quellor {
namespace {

using testing_support::ProcessEnd;
using testing_support::PtyProcess;
using testing_support::sameSettings;
using testing_support::waitUntil;

const std::string LoadQuestion = "Load a previously saved data file (Y/N) [N]? ";

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

char processState(pid_t processId) {
  std::ifstream stat("/proc/" + std::to_string(processId) + "/stat");
  std::string text;
  std::getline(stat, text);
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// Bytes the program has read so far, through any read call.
long bytesRead(pid_t processId) {
  std::ifstream io("/proc/" + std::to_string(processId) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("rchar: ", 0) == 0) return std::stol(line.substr(7));
  }
  return -1;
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
    const long readBefore = bytesRead(run.processId());
    ASSERT_GE(readBefore, 0);
    run.type("N\r");  // the introduction screen: a frame that cannot go out
    // Both keys read, and asleep again: the only wait left is for the terminal.
    ASSERT_TRUE(waitUntil([&] {
      return bytesRead(run.processId()) >= readBefore + 2 && processState(run.processId()) == 'S';
    }));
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
    PtyProcess run(QUELLOR_BINARY, {80, 25, ignoresHangUp});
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

// Regression: when only the last screen could not be written (the reader
// went away before Q), the run ended with status 0 and no message.
TEST_F(FailedOutput, AReaderThatWentAwayBeforeTheLastScreenEndsTheRunWithStatusOne) {
  PipedRun run = startPiped();
  ASSERT_GT(run.processId, 0);
  // Read the first screen, then go away before the one that Q leaves.
  std::string shown;
  char buffer[4096];
  while (shown.find(LoadQuestion) == std::string::npos) {
    const ssize_t count = read(run.output, buffer, sizeof buffer);
    ASSERT_GT(count, 0) << "the program ended before its first screen";
    shown.append(buffer, static_cast<std::size_t>(count));
  }
  close(run.output);
  writeAll(run.input, "q\r");
  close(run.input);
  const std::string errors = readAll(run.errors);
  EXPECT_EQ(exitStatusOf(run.processId), 1);
  EXPECT_EQ(errors, "quellor: the screen can no longer be written: Broken pipe\n");
  close(run.errors);
}

}  // namespace
}  // namespace quellor
