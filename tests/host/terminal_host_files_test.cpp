// The host when the keys come from a file and the output goes to one: the
// plain-text transcript a page per answer, the manual's batch example with
// the report it saves, and output that fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "console/screen_grid.h"
#include "e2e/program_runs.h"
#include "support/reference_recap.h"
#include "support/scripted_keys.h"
#include "support/tmux_session.h"
#include "support/vt_screen.h"

extern char** environ;

namespace quellor {
namespace {

using testing_support::asciiRow;
using testing_support::FileRun;
using testing_support::FolderFiles;
using testing_support::LoadQuestion;
using testing_support::readFile;
using testing_support::ReferenceRun;
using testing_support::runInMemory;
using testing_support::runWithFiles;
using testing_support::TitleRow;
using testing_support::withoutTrailingBlanks;

// ---------------------------------------------------------------------------
// Keys from a file, output to a file
// ---------------------------------------------------------------------------

// A page of a transcript as a reader sees the screen: the 24 rows of the grid
// (each as rowText gives it, trailing blanks cut), one line each.
std::string pageOf(const ScreenGrid& grid) {
  std::string page;
  for (int row = 1; row <= TextAreaRows; ++row)
    page += withoutTrailingBlanks(grid.rowText(row)) + '\n';
  return page;
}

// The transcript of a run in memory: the screen at every answer taken and at
// the end, each page written only when it differs from the one before it,
// pages separated by a form feed.
std::string expectedTranscript(const ReferenceRun& run) {
  std::vector<ScreenGrid> screens = run.answerGrids;
  screens.push_back(run.finalGrid);
  std::string transcript;
  std::string last;
  for (const ScreenGrid& grid : screens) {
    const std::string page = pageOf(grid);
    if (!transcript.empty() && page == last) continue;
    if (!transcript.empty()) transcript += '\f';
    transcript += page;
    last = page;
  }
  return transcript;
}

// The pages of a transcript, split at its form feeds.
std::vector<std::string> pagesOf(const std::string& transcript) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (;;) {
    const std::size_t feed = transcript.find('\f', start);
    pages.push_back(transcript.substr(start, feed - start));
    if (feed == std::string::npos) return pages;
    start = feed + 1;
  }
}

// The transcript follows the locale's character set as the screen does: the
// stand-ins in a C locale, UTF-8 where the locale's name says UTF-8 even when
// that locale is not installed, and UTF-8 where no locale is set at all. TERM does not matter to a
// file.
TEST(TerminalHostWithFiles, TranscriptsFollowTheCharacterSetOfTheLocale) {
  const std::string keys = "N\r";
  const ReferenceRun reference = runInMemory(keys);
  std::string ascii;
  for (const ScreenGrid* grid : {&reference.answerGrids.at(0), &reference.finalGrid}) {
    if (!ascii.empty()) ascii += '\f';
    for (int row = 1; row <= TextAreaRows; ++row) ascii += asciiRow(*grid, row) + '\n';
  }
  struct Case {
    std::vector<std::string> environment;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"LC_ALL=C"}, ascii},
      // No locale at all: no character set was chosen, so the UTF-8 of old.
      {{"LC_ALL", "LC_CTYPE", "LANG"}, expectedTranscript(reference)},
      {{"LC_ALL", "LC_CTYPE", "LANG=C"}, ascii},
      {{"LC_ALL=POSIX", "LANG=C.UTF-8"}, ascii},
      {{"LC_ALL=xx_NOWHERE.UTF-8"}, expectedTranscript(reference)},
      {{"LC_ALL", "LC_CTYPE", "LANG=C.UTF-8", "TERM=dumb"}, expectedTranscript(reference)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.environment));
    const FileRun run = runWithFiles(keys, {}, false, c.environment);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, c.expected);
  }
}

// Output to a file: a transcript of plain text, a page per answer.
TEST(TerminalHostWithFiles, WritesATranscriptOfTheScreenAtEveryAnswer) {
  for (const std::string keys : {"", "q\r", "N\r\n", "x\ry\r\n\x1b[A\x1b", "N\r.127\r57\r"}) {
    SCOPED_TRACE(::testing::PrintToString(keys));
    const FileRun run = runWithFiles(keys);
    EXPECT_EQ(run.exitStatus, 0) << "the end of input ends the run as Q does";
    EXPECT_EQ(run.output, expectedTranscript(runInMemory(keys)));
    for (const std::string& page : pagesOf(run.output)) {
      EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), TextAreaRows) << page;
    }
  }
  // By hand, the two pages of the shortest run that answers: the banner with
  // the answer typed at the load question, then the last screen, where the
  // end of the input left the introduction screen with its first question.
  const std::vector<std::string> pages = pagesOf(runWithFiles("N\r").output);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].substr(0, TitleRow.size() + 1), TitleRow + '\n');
  EXPECT_NE(pages[0].find("\nLoad a previously saved data file (Y/N) [N]? N\n"), std::string::npos);
  EXPECT_EQ(pages[1].substr(0, 46), "                         TESLA COIL ANALYSIS\n\n");
}

// The lines of a file whose every line ends with CR LF; any other line end,
// or a last line without one, fails the test.
std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a last line without CR LF: " << text.substr(at);
      break;
    }
    std::string line = text.substr(at, end - at);
    if (line.find_first_of("\r\n") != std::string::npos) ADD_FAILURE() << "a lone line end";
    lines.push_back(std::move(line));
    at = end + 2;
  }
  return lines;
}

const std::string MenuLine =
    "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?";

std::string shippedKeys() {
  return readFile(std::filesystem::path(QUELLOR_SOURCE_DIR) / "examples/coil.keys");
}

// The report the shipped keys save: the 1899 design with V0 80 KV, the
// Vind(t) table over 0 to 28 usec, no resonator section, no spectrum.
// Written out by hand: P(avg) = C1 V0^2 BPS / 2 = 0.127 uF x (80 KV)^2 x 1 / 2
// = 406.4 W; Fos = 1 / (2 pi sqrt(9 mH x 300 pF)) = 96.9 KHz; k = 425 uH /
// sqrt(57 uH x 9 mH) = .5934; kc = sqrt(R1 R2 / sqrt(L1 L2 / (C1 C2))) = .0557.
void expectBatchReport(const std::string& text) {
  const std::vector<std::string> lines = crlfLines(text);
  ASSERT_EQ(lines.size(), 4u + 13u + 1u + 74u + 25u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("TESLA COIL component values computed on "
                                                    "[01][0-9]-[0-3][0-9]-[0-9]{4} at "
                                                    "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
      << lines[0];
  // clang-format off
  const std::vector<std::string> head = {
      " ",
      "Master Oscillator Values",
      "------------------------",
      "                    80.0 KV                   425 uH",
      "           ___________| |_____/\\/\\/\\/\\______    M   ______/\\/\\/\\/\\_______",
      " ___      |    |      | |        R1   ",
      "      | .  . |         R2          |",
      "    ) || (    (_)     C1          8.0 ohms   )    (          45 ohms     |/",
      " 406) || (          .127 uF                  )    (             300 pF --/--",
      " W  ) || (    1 breaks/sec             L1    )    ( L2 <-  97 KHz->C2  -/---",
      " ___) || (    (_)           I1        57 uH  )    (    9 mH    I2      / |",
      "          |    |           <---             |      |          <---       |",
      "           ---------------------------------        ----------------------",
      " ",
      "P(avg) =  406 W .",
      " ",
      "k     .5934       kc   .0557 ",
      " ",
      "t (usec)     R(KV)      Vind (KV)",
      "--------     -----      ---------",
  };
  // clang-format on
  const std::vector<std::string> recap = testing_support::referenceRecapLines("", "80");
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[1 + i], head[i]) << "line " << i;
  for (std::size_t i = 0; i < recap.size(); ++i) {
    EXPECT_EQ(lines[lines.size() - recap.size() + i], recap[i]) << "recap line " << i;
  }
  // At 70 KV the 1899 machine gives R(t) 802.80 KV and Vind 788.25 KV at
  // t = 0, and Vind -393.03 KV at 10.8 usec; the circuit is linear, so at
  // 80 KV each is 8/7 of that.
  EXPECT_EQ(lines[21].substr(0, 20), "   0.0        917.5 ");
  EXPECT_NEAR(std::stod(lines[21].substr(23)), 788.25 * 8.0 / 7.0, 0.01);
  EXPECT_EQ(lines[21 + 27].substr(0, 6), "  10.8");
  EXPECT_NEAR(std::stod(lines[21 + 27].substr(23)), -393.03 * 8.0 / 7.0, 0.01);
  // The time column: 0 to 28 usec by 0.4.
  for (int i = 0; i <= 70; ++i) {
    const int tenths = 4 * i;
    const std::string time = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    EXPECT_EQ(lines[21 + static_cast<std::size_t>(i)].substr(0, 6),
              std::string(5 - time.size(), ' ') + " " + time)
        << i;
  }
}

// The Vind column of a saved report's table, in KV.
std::vector<double> savedVind(const std::string& text) {
  const std::vector<std::string> lines = crlfLines(text);
  std::vector<double> vind;
  for (std::size_t i = 21; i < 21 + 71 && i < lines.size(); ++i) {
    vind.push_back(std::stod(lines[i].substr(23)));
  }
  return vind;
}

// The last screen of the batch example: the save's rows at the top, X typed at
// the analysis menu on row 24, and the terminal showing exactly that grid.
void expectBatchScreen(const ScreenGrid& expected, const std::vector<std::string>& saveRows,
                       const std::string& output) {
  for (std::size_t i = 0; i < saveRows.size(); ++i) {
    EXPECT_EQ(expected.rowText(static_cast<int>(i) + 1), testing_support::screenRow(saveRows[i]));
  }
  EXPECT_EQ(withoutTrailingBlanks(expected.rowText(24)), MenuLine + " X");
  // The transcript is plain text: no byte below 32 but line feeds and form
  // feeds, so no escape sequence either.
  for (const char c : output) {
    const auto code = static_cast<unsigned char>(c);
    ASSERT_TRUE(code >= 32 || c == '\n' || c == '\f')
        << "byte " << int{code} << " in the transcript";
  }
  EXPECT_EQ(pagesOf(output).back(), pageOf(expected));
}

// The manual's batch example: the shipped keys carry out a whole run without a
// terminal, save the report as TCVALUE.VAL in the folder the program starts
// in, and end with X; its figures follow the one value changed (V0 80 KV for
// the 70 of the 1899 machine: the circuit is linear, so Vind grows as V0).
TEST(TerminalHostWithFiles, ShippedKeysCarryOutAWholeRunWithoutATerminal) {
  const std::string keys = shippedKeys();
  ASSERT_FALSE(keys.empty());
  const FileRun run = runWithFiles(keys);
  EXPECT_EQ(run.exitStatus, 0);
  const ReferenceRun reference = runInMemory(keys);
  const ScreenGrid& expected = reference.finalGrid;
  // In a fresh folder there is no overwrite question: the Y meant for it
  // reaches the analysis menu, which takes it for a letter it does not know.
  // clang-format off
  const std::vector<std::string> saveRows = {
      "Enter File Name for saved values? ",
      "Writing Tesla Coil parameter values on file TCVALUE.VAL",
      "The Fourier Spectrum was not computed and cannot be saved.",
  };
  // clang-format on
  expectBatchScreen(expected, saveRows, run.output);

  // The report on disk, and nothing else beside it.
  ASSERT_EQ(run.files.size(), 1u);
  ASSERT_EQ(run.files.count("TCVALUE.VAL"), 1u);
  const std::string& saved = run.files.at("TCVALUE.VAL");
  expectBatchReport(saved);
  const std::vector<std::string> lines = crlfLines(saved);
  const std::vector<std::string> inMemory = crlfLines(reference.files.at("TCVALUE.VAL"));
  ASSERT_EQ(inMemory.size(), lines.size());
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], inMemory[i]) << i;

  // The keys up to the save leave the Vind(t) screen with its useful peak.
  const std::size_t save = keys.rfind("\nS\n");
  ASSERT_NE(save, std::string::npos);
  const std::string toTheChart = keys.substr(0, save + 1);
  // The transcript holds the screen at every answer, the Vind(t) chart as on
  // screen among them: the page of the S typed below it.
  EXPECT_EQ(run.output, expectedTranscript(reference));
  ScreenGrid chart = runInMemory(toTheChart).finalGrid;
  ASSERT_NE(chart.rowText(1).find("Useful Peak  Vind ="), std::string::npos);
  chart.moveTo(24, 77);
  chart.putChar(U'S');
  const std::vector<std::string> pages = pagesOf(run.output);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), pageOf(chart)), 1) << pageOf(chart);
  const auto usefulPeak = [](const ScreenGrid& grid) {
    const std::string row = grid.rowText(1);
    const std::size_t at = row.find("Useful Peak  Vind =");
    return at == std::string::npos ? -1.0 : std::stod(row.substr(at + 19, 8));
  };
  std::string at70 = keys;
  const std::size_t v0 = at70.find("\n80\n");
  ASSERT_NE(v0, std::string::npos);
  at70.replace(v0, 4, "\n70\n");
  const ReferenceRun run70 = runInMemory(at70);
  const double peak70 = usefulPeak(runInMemory(at70.substr(0, save + 1)).finalGrid);
  const double peak80 = usefulPeak(runInMemory(toTheChart).finalGrid);
  ASSERT_GT(peak70, 0);
  EXPECT_NEAR(peak80, peak70 * 80.0 / 70.0, 0.11) << peak80 << " against " << peak70;
  // Every saved Vind, to the thousandth of a KV shown.
  const std::vector<double> vind80 = savedVind(saved);
  const std::vector<double> vind70 = savedVind(run70.files.at("TCVALUE.VAL"));
  ASSERT_EQ(vind80.size(), 71u);
  ASSERT_EQ(vind70.size(), 71u);
  for (std::size_t i = 0; i < vind80.size(); ++i) {
    EXPECT_NEAR(vind80[i], vind70[i] * 80.0 / 70.0, 0.002) << "entry " << i;
  }
}

// Run again where an earlier report is: the same keys answer the overwrite
// question with Y, and the old file is replaced whole, with no temporary left.
TEST(TerminalHostWithFiles, ShippedKeysReplaceTheReportOfAnEarlierRun) {
  const std::string keys = shippedKeys();
  const FolderFiles before = {{"TCVALUE.VAL", "an earlier report\r\n"}};
  const FileRun run = runWithFiles(keys, before);
  EXPECT_EQ(run.exitStatus, 0);
  const ScreenGrid expected = runInMemory(keys, before).finalGrid;
  // clang-format off
  const std::vector<std::string> saveRows = {
      "Enter File Name for saved values? ",
      "File TCVALUE.VAL exists. Overwrite it (Y/N) [N]? Y",
      "Writing Tesla Coil parameter values on file TCVALUE.VAL",
      "The Fourier Spectrum was not computed and cannot be saved.",
  };
  // clang-format on
  expectBatchScreen(expected, saveRows, run.output);
  ASSERT_EQ(run.files.size(), 1u);
  ASSERT_EQ(run.files.count("TCVALUE.VAL"), 1u);
  expectBatchReport(run.files.at("TCVALUE.VAL"));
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

// The manual's `quellor < coil.keys | head -1`: the first line, nothing on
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

}  // namespace
}  // namespace quellor
