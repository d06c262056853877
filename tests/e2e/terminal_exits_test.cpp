// The real program in a tmux window, on its ways out: the last screen and the
// terminal settings after Q, Ctrl-C, the terminating signals and a crash,
// Ctrl-Z and fg under a shell, and no CPU used while it waits for a key.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/program_runs.h"
#include "e2e/terminal_run.h"
#include "support/pty_process.h"
#include "support/tmux_session.h"

namespace quellor {
namespace {

using testing_support::joined;
using testing_support::LoadQuestion;
using testing_support::PaneState;
using testing_support::ProcessSample;
using testing_support::ProgramAtATerminal;
using testing_support::runInMemory;
using testing_support::sampleProcess;
using testing_support::TitleRow;
using testing_support::TmuxSession;
using testing_support::waitUntil;
using testing_support::withoutTrailingBlanks;

TEST_F(ProgramAtATerminal, QuitLeavesTheLastScreenAndASaneTerminal) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys({"q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
  // No alternate screen: the last screen stays, the cursor below the text area.
  std::vector<std::string> topRows(20);
  topRows[0] = TitleRow;
  topRows[19] = withoutTrailingBlanks(LoadQuestion + "q");
  expectLastScreen(topRows, 24);
}

TEST_F(ProgramAtATerminal, CtrlCEndsTheRunAtOnceAndRestoresTheTerminal) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys({"N", "Enter"});
  ASSERT_TRUE(session_->waitForText("Enter the primary"));
  // In the middle of an answer: Ctrl-C does not wait for Enter.
  session_->sendKeys({"1", "2"});
  ASSERT_TRUE(session_->waitForText("? 12"));
  session_->sendKeys({"C-c"});
  EXPECT_EQ(waitForExitStatus(), 128 + SIGINT);
  expectTerminalSettingsRestored();
  expectLastScreen({}, 24);
}

// SIGTERM, SIGHUP and SIGQUIT end the run through the normal way out; SIGSEGV
// stands for the crashes, where only the emergency restore runs.
TEST_F(ProgramAtATerminal, TerminatingSignalsRestoreTheTerminal) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV}) {
    SCOPED_TRACE(signalNumber);
    std::filesystem::remove(directory_ / "pid");
    std::filesystem::remove(directory_ / "status");
    start(80, 25);
    ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
    ASSERT_EQ(kill(programId_, signalNumber), 0);
    EXPECT_EQ(waitForExitStatus(), 128 + signalNumber);
    expectTerminalSettingsRestored();
    expectLastScreen({TitleRow}, 24);
    session_.reset();
  }
}

// Ctrl-Z under a shell with job control: the terminal is the shell's while
// the program is stopped, and raw again, with the whole screen, after fg.
TEST_F(ProgramAtATerminal, SuspendGivesTheTerminalBackAndResumeRedraws) {
  // PS1 is set so that the prompt says the shell is ready: tmux sets the
  // pane's terminal (IUTF8 among others) in the child before the shell starts,
  // so settings read before the prompt may not be the shell's yet.
  session_ = std::make_unique<TmuxSession>("env PS1=ready$ sh -i", 80, 25, directory_.string());
  ASSERT_TRUE(session_->isStarted());
  ASSERT_TRUE(session_->waitForText("ready$")) << joined(session_->captureRows());
  const std::string tty = session_->paneFormat("#{pane_tty}");
  const auto settings = [&] {
    return testing_support::runCommand({"stty", "-g", "-F", tty}).output;
  };
  const std::string shellSettings = settings();
  ASSERT_FALSE(shellSettings.empty());
  session_->sendKeys({"-l", std::string("'") + QUELLOR_BINARY + "'"});
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys({"N", "Enter"});
  ASSERT_TRUE(session_->waitForText("Enter the primary"));
  // The program sets raw mode before its first frame, so it is set by now.
  const std::string rawSettings = settings();
  EXPECT_NE(rawSettings, shellSettings);

  session_->sendKeys({"C-z"});
  EXPECT_TRUE(session_->waitForText("Stopped")) << joined(session_->captureRows());
  EXPECT_TRUE(waitUntil([&] { return settings() == shellSettings; }))
      << "the stopped program left its settings on the terminal";

  session_->sendKeys({"f", "g", "Enter"});
  expectScreen(runInMemory("N\r").finalGrid);
  EXPECT_TRUE(waitUntil([&] { return settings() == rawSettings; }))
      << "raw mode was not set again after fg";

  session_->sendKeys({"C-c"});
  EXPECT_TRUE(waitUntil([&] { return settings() == shellSettings; }));
}

// Samples the program over a second of waiting: it must sleep in the kernel
// the whole time, without one wake-up.
void expectIdleForOneSecond(int processId) {
  if (!testing_support::hasProcFileSystem()) {
    std::cout << "[ figures  ] no /proc here: the CPU of the wait is not measured\n";
    return;
  }
  // The frame is on the screen a moment before the program is back in its
  // wait (on a busy machine, possibly much more than a moment).
  EXPECT_TRUE(waitUntil([&] { return sampleProcess(processId).state == 'S'; }))
      << "the program never went to sleep";
  const ProcessSample before = sampleProcess(processId);
  // A bounded pause: long enough that any polling loop or timer would show.
  waitUntil([] { return false; }, std::chrono::milliseconds(1000));
  const ProcessSample after = sampleProcess(processId);
  EXPECT_EQ(before.state, 'S');
  EXPECT_EQ(after.state, 'S');
  ASSERT_GE(before.cpuTicks, 0);
  EXPECT_EQ(after.cpuTicks, before.cpuTicks) << "CPU time grew while waiting for a key";
  EXPECT_EQ(after.voluntarySwitches, before.voluntarySwitches) << "the wait woke up";
}

TEST_F(ProgramAtATerminal, WaitingAtAPromptUsesNoCpu) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  expectIdleForOneSecond(programId_);
}

// The analysis menu reads its letter by polling; between polls it waits too.
TEST_F(ProgramAtATerminal, AnalysisMenuWaitsWithoutCpuAndXEndsTheRun) {
  const std::string menu = "(T/F/R/M/C/S/V)?";
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  // Enter takes the default at every question on the way to the menu.
  bool isMenuShown = false;
  for (int i = 0; i < 60 && !isMenuShown; ++i) {
    const PaneState screenBefore = session_->capture();
    session_->sendKeys({"Enter"});
    // Each Enter answers one question: the screen moves on before the next.
    session_->waitForPane([&](const PaneState& pane) { return pane != screenBefore; },
                          std::chrono::seconds(2));
    isMenuShown = session_->waitForText(menu, std::chrono::milliseconds(0));
  }
  ASSERT_TRUE(isMenuShown) << joined(session_->captureRows());
  expectIdleForOneSecond(programId_);
  session_->sendKeys({"x", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

}  // namespace
}  // namespace quellor
