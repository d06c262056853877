// The real program on a real terminal: the screen tmux shows against the grid
// the program drew, the terminal settings after every way out, the CPU used
// while waiting, the notice of a window that is too small, and the exact bytes
// sent when input and output are not terminals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/frame_diff.h"
#include "console/key_decoder.h"
#include "support/reference_screens.h"
#include "support/tmux_session.h"

namespace quellor {
namespace {

using testing_support::TmuxSession;
using testing_support::waitUntil;
using testing_support::withoutTrailingBlanks;

const std::string TitleRow = "Quellor Program - QUELLOR - Version 1.0 (2/20/89)";
const std::string LoadQuestion = "Load a previously saved data file (Y/N) [N]? ";

// Replays bytes the way the host delivers them from a file: decoded, every key there
// at the first wait, and the wait after the last one ends the input. Keeps the
// grid of every wait, which is what the host refreshes from.
class RecordingKeys : public KeySource {
 public:
  explicit RecordingKeys(std::string keys) : script_(std::move(keys)) {}
  std::string pollKey() override {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void waitForInput(const ScreenGrid& grid) override {
    grids.push_back(grid);
    if (!isDelivered_) {
      isDelivered_ = true;
      KeyDecoder decoder;
      for (const char c : script_) {
        for (std::string& key : decoder.feed(static_cast<unsigned char>(c))) keys_.push_back(key);
      }
      for (std::string& key : decoder.escapeTimeout()) keys_.push_back(key);
      if (!keys_.empty()) return;
    }
    throw InputClosed();
  }
  std::vector<ScreenGrid> grids;

 private:
  std::string script_;
  std::deque<std::string> keys_;
  bool isDelivered_ = false;
};

struct ReferenceRun {
  std::vector<ScreenGrid> waitGrids;  // the grid at each wait for a key
  ScreenGrid finalGrid;
};

// The program run in memory on the same keys: what the terminal must show.
ReferenceRun runInMemory(const std::string& keys) {
  RecordingKeys source(keys);
  Console console(source);
  DesignState state;
  try {
    runProgram(state, console);
  } catch (const InputClosed&) {
  }
  return {source.grids, console.grid()};
}

std::vector<std::string> gridRows(const ScreenGrid& grid) {
  std::vector<std::string> rows;
  for (int row = 1; row <= ScreenRows; ++row) {
    rows.push_back(withoutTrailingBlanks(grid.rowText(row)));
  }
  return rows;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "\n";
  return text;
}

// A fresh directory per test, for the wrapper's records.
std::filesystem::path makeWorkDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) /
                                    ("quellor-e2e-" + std::to_string(getpid()) + "-" +
                                     info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

// ---------------------------------------------------------------------------
// In a tmux window
// ---------------------------------------------------------------------------

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::isTmuxAvailable()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end terminal tests need it";
    }
    directory_ = makeWorkDirectory();
    // The wrapper keeps the terminal settings before and after the run and
    // the exit status, then waits so the last screen can still be read. Its
    // traps let it outlive the signals sent to the program; the program
    // itself starts with the default actions. The shell's own messages (such
    // as "Terminated") go nowhere, so the screen is the program's alone.
    std::ofstream script(directory_ / "run.sh");
    script << "trap : INT TERM HUP QUIT\n"
           << "ulimit -c 0\n"  // the crash signals below leave no core files
           << "exec 3>&2 2>/dev/null\n"
           << "stty -g > before\n"
           << "sh -c 'exec 2>&3 3>&-; echo $$ > pid.tmp && mv pid.tmp pid && exec \"$0\"' '"
           << QUELLOR_BINARY << "'\n"
           << "echo $? > status.tmp\n"
           << "stty -g > after\n"
           << "mv status.tmp status\n"
           << "read ignored\n";
  }

  void TearDown() override {
    session_.reset();
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }

  void start(int columns, int rows) {
    session_ = std::make_unique<TmuxSession>("sh run.sh", columns, rows, directory_.string());
    ASSERT_TRUE(session_->isStarted()) << "tmux could not start a session";
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(directory_ / "pid"); }))
        << "the program did not start";
    programId_ = std::stoi(readFile(directory_ / "pid"));
  }

  // The exit status the wrapper saw, or -1 when the program did not end in time.
  int waitForExitStatus() {
    if (!waitUntil([&] { return std::filesystem::exists(directory_ / "status"); })) return -1;
    return std::stoi(readFile(directory_ / "status"));
  }

  void expectTerminalSettingsRestored() {
    const std::string before = readFile(directory_ / "before");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(readFile(directory_ / "after"), before) << "stty -g differs after the run";
  }

  void expectScreen(const ScreenGrid& grid) {
    const std::vector<std::string> expected = gridRows(grid);
    EXPECT_TRUE(session_->waitForRows(expected)) << "expected:\n"
                                                 << joined(expected) << "shown:\n"
                                                 << joined(session_->captureRows());
    const CursorPosition at = grid.cursor();
    EXPECT_EQ(session_->cursor(),
              std::make_pair(std::min(at.column, ScreenColumns) - 1, at.row - 1));
  }

  std::filesystem::path directory_;
  std::unique_ptr<TmuxSession> session_;
  int programId_ = 0;
};

TEST_F(TerminalRun, ScreenEqualsTheGridTheProgramDrew) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  const ScreenGrid first = runInMemory("").waitGrids.at(0);
  EXPECT_EQ(withoutTrailingBlanks(first.rowText(1)), TitleRow);
  EXPECT_EQ(first.rowText(20).substr(0, LoadQuestion.size()), LoadQuestion);
  expectScreen(first);

  // The introduction screen: box drawings, Greek-free but full of UTF-8.
  session_->sendKeys({"N", "Enter"});
  const ScreenGrid introduction = runInMemory("N\r").finalGrid;
  expectScreen(introduction);
}

TEST_F(TerminalRun, QuitLeavesTheLastScreenAndASaneTerminal) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys({"q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
  // No alternate screen: the last screen stays, the cursor below the text area.
  const std::vector<std::string> rows = session_->captureRows();
  ASSERT_GE(rows.size(), 20u);
  EXPECT_EQ(rows[0], TitleRow);
  EXPECT_EQ(rows[19], withoutTrailingBlanks(LoadQuestion + "q"));
  EXPECT_EQ(session_->cursor(), std::make_pair(0, 24));
}

TEST_F(TerminalRun, CtrlCEndsTheRunAtOnceAndRestoresTheTerminal) {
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
  EXPECT_EQ(session_->cursor(), std::make_pair(0, 24));
}

// SIGTERM, SIGHUP and SIGQUIT end the run through the normal way out; SIGSEGV
// stands for the crashes, where only the emergency restore runs.
TEST_F(TerminalRun, TerminatingSignalsRestoreTheTerminal) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV}) {
    SCOPED_TRACE(signalNumber);
    std::filesystem::remove(directory_ / "pid");
    std::filesystem::remove(directory_ / "status");
    start(80, 25);
    ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
    ASSERT_EQ(kill(programId_, signalNumber), 0);
    EXPECT_EQ(waitForExitStatus(), 128 + signalNumber);
    expectTerminalSettingsRestored();
    EXPECT_EQ(session_->captureRows().at(0), TitleRow);
    EXPECT_EQ(session_->cursor(), std::make_pair(0, 24));
    session_.reset();
  }
}

// Ctrl-Z under a shell with job control: the terminal is the shell's while
// the program is stopped, and raw again, with the whole screen, after fg.
TEST_F(TerminalRun, SuspendGivesTheTerminalBackAndResumeRedraws) {
  session_ = std::make_unique<TmuxSession>("sh -i", 80, 25, directory_.string());
  ASSERT_TRUE(session_->isStarted());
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
  const std::string rawSettings = settings();
  EXPECT_NE(rawSettings, shellSettings);

  session_->sendKeys({"C-z"});
  EXPECT_TRUE(session_->waitForText("Stopped")) << joined(session_->captureRows());
  EXPECT_EQ(settings(), shellSettings);

  session_->sendKeys({"f", "g", "Enter"});
  expectScreen(runInMemory("N\r").finalGrid);
  EXPECT_EQ(settings(), rawSettings);

  session_->sendKeys({"C-c"});
  EXPECT_TRUE(waitUntil([&] { return settings() == shellSettings; }));
}

struct ProcessSample {
  char state = '?';
  long cpuTicks = -1;           // utime + stime
  long voluntarySwitches = -1;  // times the process went to sleep
};

ProcessSample sampleProcess(int processId) {
  ProcessSample sample;
  const std::string stat = readFile("/proc/" + std::to_string(processId) + "/stat");
  // The command name is in parentheses and may hold blanks: count after it.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return sample;
  std::istringstream fields(stat.substr(close + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  if (values.size() < 13) return sample;
  sample.state = values[0][0];                                      // field 3
  sample.cpuTicks = std::stol(values[11]) + std::stol(values[12]);  // fields 14 and 15
  std::istringstream status(readFile("/proc/" + std::to_string(processId) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      sample.voluntarySwitches = std::stol(line.substr(24));
    }
  }
  return sample;
}

// Samples the program over a second of waiting: it must sleep in the kernel
// the whole time, without one wake-up.
void expectIdleForOneSecond(int processId) {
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

TEST_F(TerminalRun, WaitingAtAPromptUsesNoCpu) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  expectIdleForOneSecond(programId_);
}

// The analysis menu reads its letter by polling; between polls it waits too.
TEST_F(TerminalRun, AnalysisMenuWaitsWithoutCpuAndXEndsTheRun) {
  const std::string menu = "(T/F/R/M/C/S/V)?";
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  // Enter takes the default at every question on the way to the menu.
  bool isMenuShown = false;
  for (int i = 0; i < 60 && !isMenuShown; ++i) {
    const auto screenBefore = std::make_pair(session_->captureRows(), session_->cursor());
    session_->sendKeys({"Enter"});
    // Each Enter answers one question: the screen moves on before the next.
    waitUntil(
        [&] { return std::make_pair(session_->captureRows(), session_->cursor()) != screenBefore; },
        std::chrono::seconds(2));
    isMenuShown = session_->waitForText(menu, std::chrono::milliseconds(0));
  }
  ASSERT_TRUE(isMenuShown) << joined(session_->captureRows());
  expectIdleForOneSecond(programId_);
  session_->sendKeys({"x", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

// The typical analysis at a real terminal: the nine component values typed
// over the drawing, the figures, the secondary screen, no search, the menu.
TEST_F(TerminalRun, TypedComponentValuesReachTheMenuAndXEndsTheRun) {
  const std::vector<std::pair<std::string, std::string>> answers{
      {"N", "load question"}, {".127", "C1"}, {"57", "L1"},  {"8", "R1"},
      {"425", "M"},           {"9", "L2"},    {"300", "C2"}, {"N", "change C2"},
      {"45", "R2"},           {"70", "V0"},   {"1", "BPS"}};
  std::vector<std::string> tmuxKeys;
  std::string typed;
  for (const auto& [text, question] : answers) {
    tmuxKeys.push_back(text);
    tmuxKeys.push_back("Enter");
    typed += text + "\r";
  }
  // A key after the power summary, then no spark-duration search.
  tmuxKeys.insert(tmuxKeys.end(), {"Space", "N", "Enter"});
  typed += " N\r";

  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);
  const ScreenGrid atMenu = runInMemory(typed).finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(atMenu.rowText(24)),
            "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?");
  EXPECT_EQ(withoutTrailingBlanks(atMenu.rowText(3)),
            "               │          R2          │     Coefficient of coupling  k =.5934");
  expectScreen(atMenu);

  session_->sendKeys({"X", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
  const std::vector<std::string> rows = session_->captureRows();
  ASSERT_GE(rows.size(), 24u);
  EXPECT_EQ(rows[23],
            "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? X");
}

// The time-domain screens at a real terminal: Vind(t) over range A, VC2(t)
// over its default range and Vind at the present spark duration, each ending
// with the menu below it.
TEST_F(TerminalRun, TimeDomainScreensShowWhatTheGridHolds) {
  // Every question on the way to the menu answered with its default.
  std::string typed = "N\r\r\r\r\r\r\r\r\r\r\r \r";
  std::vector<std::string> tmuxKeys{"N", "Enter"};
  for (int i = 0; i < 10; ++i) tmuxKeys.push_back("Enter");
  tmuxKeys.insert(tmuxKeys.end(), {"Space", "Enter"});

  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);
  const struct {
    std::vector<std::string> tmuxKeys;
    std::string typed;
    std::string caption;
  } screens[] = {
      {{"T", "Enter", "A", "Enter"}, "T\rA\r", "Useful Peak  Vind ="},
      {{"C", "Enter", "Enter"}, "C\r\r", "Peak  VC2 ="},
      {{"V", "Enter", "Enter"}, "V\r\r", "Vind(Ts) ="},
  };
  for (const auto& screen : screens) {
    session_->sendKeys(screen.tmuxKeys);
    typed += screen.typed;
    const ScreenGrid expected = runInMemory(typed).finalGrid;
    bool hasCaption = false;
    for (int row = 1; row <= ScreenRows; ++row) {
      hasCaption = hasCaption || expected.rowText(row).find(screen.caption) != std::string::npos;
    }
    EXPECT_TRUE(hasCaption) << screen.caption;
    expectScreen(expected);
  }
  session_->sendKeys({"Q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

// The resonator at a real terminal: R at the analysis menu with every answer
// kept, the whole resonator screen, then P back to the analysis menu.
TEST_F(TerminalRun, ResonatorScreenShowsWhatTheGridHolds) {
  std::string typed = "N\r\r\r\r\r\r\r\r\r\r\r \r";
  std::vector<std::string> tmuxKeys{"N", "Enter"};
  for (int i = 0; i < 10; ++i) tmuxKeys.push_back("Enter");
  tmuxKeys.insert(tmuxKeys.end(), {"Space", "Enter"});
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);

  // D, s, n, dw, F, the kind, the drive letter and Vbase.
  std::vector<std::string> resonatorKeys{"R", "Enter"};
  typed += "R\r";
  for (int i = 0; i < 8; ++i) {
    resonatorKeys.push_back("Enter");
    typed += "\r";
  }
  session_->sendKeys(resonatorKeys);
  const ScreenGrid resonator = runInMemory(typed).finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(resonator.rowText(17)),
            "                        Vtop =  13.22 MegaVolts   (Classical Resonator)");
  EXPECT_EQ(withoutTrailingBlanks(resonator.rowText(24)),
            "Exit / Master Osc / Resonator / Save Values / RePeat (X/M/R/S/P) [R]?");
  expectScreen(resonator);

  session_->sendKeys({"P", "Enter"});
  typed += "P\r";
  const ScreenGrid menu = runInMemory(typed).finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(menu.rowText(24)),
            "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?");
  expectScreen(menu);
  session_->sendKeys({"Q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

// The spectrum at a real terminal: range A of the 1899 design charted with
// the menu below it, then Q at the range menu of a second visit ends the run.
TEST_F(TerminalRun, SpectrumChartShowsWhatTheGridHoldsAndQAtItsMenuEndsTheRun) {
  std::string typed = "N\r\r\r\r\r\r\r\r\r\r\r \r";
  std::vector<std::string> tmuxKeys{"N", "Enter"};
  for (int i = 0; i < 10; ++i) tmuxKeys.push_back("Enter");
  tmuxKeys.insert(tmuxKeys.end(), {"Space", "Enter"});
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);

  // F, then Enter takes range A.
  session_->sendKeys({"F", "Enter", "Enter"});
  typed += "F\r\r";
  const ScreenGrid chart = runInMemory(typed).finalGrid;
  std::vector<std::string> chartRows = testing_support::ReferenceSpectrumChartRows;
  chartRows.push_back(
      "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?");
  chartRows.push_back("");
  EXPECT_EQ(gridRows(chart), chartRows);
  expectScreen(chart);

  session_->sendKeys({"F", "Enter"});
  ASSERT_TRUE(session_->waitForText("Enter your choice (A/B/C/Z)?"));
  session_->sendKeys({"Q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
  const std::vector<std::string> rows = session_->captureRows();
  ASSERT_GE(rows.size(), 13u);
  EXPECT_EQ(rows[0], "             THE FOURIER SPECTRUM OF Vinduced");
  EXPECT_EQ(rows[12], "Enter your choice (A/B/C/Z)? Q");
  EXPECT_EQ(session_->cursor(), std::make_pair(0, 24));
}

TEST_F(TerminalRun, SmallWindowShowsTheSizeNeededUntilEnlarged) {
  start(60, 20);
  EXPECT_TRUE(session_->waitForText("Quellor needs an 80x25 window (now 60x20)"))
      << joined(session_->captureRows());
  session_->resize(80, 25);
  const ScreenGrid first = runInMemory("").waitGrids.at(0);
  expectScreen(first);
  // Too small again, by one column: the notice, then the whole screen back.
  session_->resize(79, 25);
  EXPECT_TRUE(session_->waitForText("Quellor needs an 80x25 window (now 79x25)"));
  session_->resize(80, 25);
  expectScreen(first);
  // Q at the notice ends the run.
  session_->resize(70, 25);
  ASSERT_TRUE(session_->waitForText("(now 70x25)"));
  session_->sendKeys({"Q"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

// ---------------------------------------------------------------------------
// Input from a file, output to a file
// ---------------------------------------------------------------------------

struct FileRun {
  int exitStatus = -1;
  std::string output;
};

FileRun runWithFiles(const std::string& input) {
  const std::filesystem::path directory = makeWorkDirectory();
  const std::string inputPath = (directory / "keys").string();
  const std::string outputPath = (directory / "screen").string();
  std::ofstream(inputPath, std::ios::binary) << input;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char* argv[] = {const_cast<char*>(QUELLOR_BINARY), nullptr};
  pid_t child = 0;
  FileRun run;
  if (posix_spawn(&child, QUELLOR_BINARY, &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
      run.exitStatus = WEXITSTATUS(status);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  run.output = readFile(outputPath);
  std::filesystem::remove_all(directory);
  return run;
}

// What the host must send for a run in memory: autowrap off, a whole frame at
// the first wait, a diff at every later wait and at the end, then the cursor
// below the text area and autowrap on.
std::string expectedBytes(const ReferenceRun& run) {
  std::string bytes = "\x1b[?7l";  // DECAWM reset
  bytes += renderWholeFrame(run.waitGrids.at(0));
  for (std::size_t i = 1; i < run.waitGrids.size(); ++i) {
    bytes += renderFrameDiff(run.waitGrids[i - 1], run.waitGrids[i]);
  }
  bytes += renderFrameDiff(run.waitGrids.back(), run.finalGrid);
  bytes +=
      "\x1b[25;1H"  // CUP row 25, column 1
      "\x1b[?7h";   // DECAWM set
  return bytes;
}

TEST(TerminalHostWithFiles, SendsExactlyTheFramesOfTheGrid) {
  for (const std::string keys : {"", "q\r", "N\r\n", "x\ry\r\n\x1b[A\x1b"}) {
    SCOPED_TRACE(::testing::PrintToString(keys));
    const FileRun run = runWithFiles(keys);
    EXPECT_EQ(run.exitStatus, 0) << "the end of input ends the run as Q does";
    EXPECT_EQ(run.output, expectedBytes(runInMemory(keys)));
  }
}

// The figures for the note on refresh cost, from the real program's output.
TEST(TerminalHostWithFiles, ReportsTheBytesOfARealRefresh) {
  const ReferenceRun run = runInMemory("N\r");
  ASSERT_EQ(run.waitGrids.size(), 2u);
  const std::string whole = renderWholeFrame(run.waitGrids[0]);
  const std::string next = renderFrameDiff(run.waitGrids[0], run.waitGrids[1]);
  const std::string echo =
      renderFrameDiff(runInMemory("").waitGrids[0], runInMemory("N").waitGrids[1]);
  EXPECT_EQ(runWithFiles("N\r").output.size(), 5 + whole.size() + next.size() + 12);
  std::cout << "[ figures  ] first screen, whole: " << whole.size()
            << " bytes; banner to introduction screen (diff): " << next.size()
            << " bytes; one typed letter echoed: " << echo.size() << " bytes\n";
}

}  // namespace
}  // namespace quellor
