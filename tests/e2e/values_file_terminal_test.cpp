// The values file from a real terminal: the typical run saves TCVALUE.VAL in
// the directory the program was started in, and a second run reloads it. What
// tmux shows must equal the grid of the same keys run in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "e2e/program_runs.h"
#include "support/key_steps.h"
#include "support/memory_file_store.h"
#include "support/reference_recap.h"
#include "support/scripted_keys.h"
#include "support/tmux_session.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {
namespace {

using testing_support::MemoryFileStore;
using testing_support::tmuxKeys;
using testing_support::TmuxSession;
using testing_support::withoutTrailingBlanks;

// Up to the analysis menu with every value kept and no search; N, which the
// menu does not list; T with Enter (0 to 28 usec), S with Enter (TCVALUE.VAL).
const std::string TypicalRun = testing_support::steps::toTheAnalysisMenu() + "N\nT\n\nS\n\n";
const std::string Reload = "Y\ntcvalue\n";

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a line without CR LF";
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The grid the program shows when it has read every key of the script.
ScreenGrid gridInMemory(const std::string& script, MemoryFileStore& files) {
  testing_support::ScriptedKeys keys;
  keys.type(script).thenStop();
  Console console(keys);
  DesignState state;
  testing_support::FixedClock clock;
  ValuesFileHost host{files, clock};
  try {
    runProgram(state, console, host);
  } catch (const testing_support::ScriptExhausted&) {
  }
  return console.grid();
}

std::vector<std::string> rowsOf(const ScreenGrid& grid) {
  std::vector<std::string> rows;
  for (int row = 1; row <= ScreenRows; ++row)
    rows.push_back(withoutTrailingBlanks(grid.rowText(row)));
  return rows;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "\n";
  return text;
}

class ValuesFileAtATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::isTmuxAvailable()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end terminal tests need it";
    }
    directory_ = std::filesystem::path(::testing::TempDir()) /
                 ("quellor-e2e-values-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override {
    session_.reset();
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }

  // The program in a fresh 80x25 window, started in the test's directory;
  // the shell keeps the pane after the program ends.
  void start() {
    session_ = std::make_unique<TmuxSession>(std::string("'") + QUELLOR_BINARY + "'; read ignored",
                                             80, 25, directory_.string());
    ASSERT_TRUE(session_->isStarted());
    // Keys typed before raw mode would be dropped: wait for the first question.
    ASSERT_TRUE(session_->waitForText("Load a previously saved data file (Y/N) [N]?"));
  }

  void expectScreen(const ScreenGrid& grid) {
    const std::vector<std::string> expected = rowsOf(grid);
    EXPECT_TRUE(session_->waitForRows(expected)) << "expected:\n"
                                                 << joined(expected) << "shown:\n"
                                                 << joined(session_->captureRows());
  }

  std::filesystem::path directory_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(ValuesFileAtATerminal, TypicalRunSavesTcvalueAndTheNextRunReloadsIt) {
  MemoryFileStore files;
  start();
  session_->sendKeys(tmuxKeys(TypicalRun));
  expectScreen(gridInMemory(TypicalRun, files));
  session_->sendKeys({"X", "Enter"});

  const std::string saved = readFile(directory_ / "TCVALUE.VAL");
  const std::vector<std::string> lines = linesOf(saved);
  const std::vector<std::string> expected = linesOf(files.files["TCVALUE.VAL"]);
  ASSERT_EQ(lines.size(), 43u + 74u);
  ASSERT_EQ(expected.size(), lines.size());
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("TESLA COIL component values computed on "
                                                    "[01][0-9]-[0-3][0-9]-[0-9]{4} at "
                                                    "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
      << lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
  // The lines that hold no computed table, written out by hand.
  // clang-format off
  const std::vector<std::string> drawing = {
      " ",
      "Master Oscillator Values",
      "------------------------",
      "                    70.0 KV                   425 uH",
      "           ___________| |_____/\\/\\/\\/\\______    M   ______/\\/\\/\\/\\_______",
      " ___      |    |      | |        R1   ",
      "      | .  . |         R2          |",
      "    ) || (    (_)     C1          8.0 ohms   )    (          45 ohms     |/",
      " 311) || (          .127 uF                  )    (             300 pF --/--",
      " W  ) || (    1 breaks/sec             L1    )    ( L2 <-  97 KHz->C2  -/---",
      " ___) || (    (_)           I1        57 uH  )    (    9 mH    I2      / |",
      "          |    |           <---             |      |          <---       |",
      "           ---------------------------------        ----------------------",
      " ",
      "P(avg) =  311 W .",
      " ",
      "k     .5934       kc   .0557 ",
      " ",
      "t (usec)     R(KV)      Vind (KV)",
      "--------     -----      ---------",
  };
  // clang-format on
  const std::vector<std::string> recap = testing_support::referenceRecapLines("");
  for (std::size_t i = 0; i < drawing.size(); ++i) EXPECT_EQ(lines[1 + i], drawing[i]) << i;
  for (std::size_t i = 0; i < recap.size(); ++i) {
    EXPECT_EQ(lines[lines.size() - recap.size() + i], recap[i]) << i;
  }
  for (int i = 0; i <= 70; ++i) {
    const int tenths = 4 * i;
    const std::string time = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    EXPECT_EQ(lines[21 + i].substr(0, 6), std::string(5 - time.size(), ' ') + " " + time) << i;
  }

  // The next run, in the same directory: Y and the name in small letters.
  files.files["TCVALUE.VAL"] = saved;
  session_.reset();
  start();
  session_->sendKeys(tmuxKeys(Reload));
  const ScreenGrid reloaded = gridInMemory(Reload, files);
  EXPECT_EQ(withoutTrailingBlanks(reloaded.rowText(22)), " 19 values reloaded.");
  EXPECT_EQ(reloaded.rowText(23), testing_support::screenRow("Hit any key to continue ... "));
  expectScreen(reloaded);
  session_->sendKeys({"Space"});
  const ScreenGrid introduction = gridInMemory(Reload + " ", files);
  EXPECT_EQ(withoutTrailingBlanks(introduction.rowText(21)), "Present value is .127 uF");
  expectScreen(introduction);
  session_->sendKeys({"C-c"});
}

// The geometry screen at a real terminal: the small coil typed with its
// units, the figures shown, N, and a save that carries the geometry after the
// end line.
TEST_F(ValuesFileAtATerminal, GeometryScreenShowsTheSmallCoilAndItsSaveKeepsTheGeometry) {
  const std::string analysis = "N\n\n\n\n\n\n\n\n\n\n\n \nN\n";
  const std::string geometry =
      "G\n4.5in\n0.0201\n1000\n0.018\n\n\n8.89cm\n\n\n\n\n\n406.4mm\n4\n\n";
  MemoryFileStore files;
  start();
  session_->sendKeys(tmuxKeys(analysis + geometry));
  const ScreenGrid figures = gridInMemory(analysis + geometry, files);
  EXPECT_EQ(withoutTrailingBlanks(figures.rowText(17)),
            "L1   33.68 uH    M   97.64 uH    L2   23.013 mH    k .1109");
  expectScreen(figures);
  session_->sendKeys(tmuxKeys("N\nS\n\n"));
  expectScreen(gridInMemory(analysis + geometry + "N\nS\n\n", files));
  session_->sendKeys({"X", "Enter"});

  const std::string saved = readFile(directory_ / "TCVALUE.VAL");
  const std::string& expected = files.files["TCVALUE.VAL"];
  ASSERT_FALSE(expected.empty());
  // The date line aside, the same file as the run in memory.
  ASSERT_EQ(saved.size(), expected.size());
  EXPECT_EQ(saved.substr(saved.find("\r\n")), expected.substr(expected.find("\r\n")));
  const std::size_t end = saved.find("----[ EOF ]----\r\n");
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(saved.substr(end + 17, 27), "----[ Coil Geometry ]----\r\n");
}

}  // namespace
}  // namespace quellor
