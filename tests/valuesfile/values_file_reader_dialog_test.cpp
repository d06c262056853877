// The load dialog on the in-memory screen: the name, the echo of each value
// taken, the closing line, the key wait, and files that are not there or
// cannot be read.
#include "valuesfile/values_file_reader_dialog.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/keys_and_frames.h"
#include "geometry/geometry_entries.h"
#include "geometry/geometry_section.h"
#include "support/memory_file_store.h"
#include "support/reference_recap.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "support/values_records.h"

namespace quellor {
namespace {

using testing_support::crlfText;
using testing_support::expectRows;
using testing_support::MemoryFileStore;
using testing_support::ScriptedKeys;

// The recap of a save with the starting values and a classical resonator.
std::string referenceRecap() {
  std::vector<std::string> lines = {"Master Oscillator Values", "k     .5934       kc   .0557 "};
  for (const std::string& line : testing_support::referenceRecapLines("Classical Resonator")) {
    lines.push_back(line);
  }
  return crlfText(lines);
}

struct ValuesFileReaderDialog : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  MemoryFileStore files;
  ParameterTable parameters = testing_support::referenceParameters();
  std::string resonatorKindLetter = "2";

  ReloadResult load() { return readValuesFile(console, files, parameters, resonatorKindLetter); }
};

TEST_F(ValuesFileReaderDialog, ReloadsAllNineteenValuesWithTheirEchoAndWaitsForAKey) {
  files.files["TCVALUE.VAL"] = referenceRecap();
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    parameters.row(row).currentValue = parameters.row(row).highLimit;
  }
  keys.answer("tcvalue").type("k");
  const ReloadResult result = load();
  EXPECT_TRUE(result.reloadFound);
  EXPECT_FALSE(result.isRunEnded);
  EXPECT_TRUE(keys.isEmpty());
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    EXPECT_EQ(parameters.row(row).currentValue, parameters.row(row).referenceValue) << row;
  }
  EXPECT_EQ(resonatorKindLetter, "1");
  // The prompt, twenty echo rows, the count and the wait line: 23 rows.
  // clang-format off
  expectRows(console, 1, {
      "Enter input file name? tcvalue",
      "C1 - .127 uF",
      "L1 -  57 uH",
      "R1 -   8.0 ohms",
      "M -  425 uH",
      "L2 -    9 mH",
      "C2 -  300 pF",
      "R2 -   45 ohms",
      "V0 -  70.0 KV",
      "Classical Resonator",
      "D -   8.0 feet",
      "s - 1.000 inches",
      "n -  110 turns",
      "dw - 0.125 inches",
      "F -   94 KHz",
      "Vbase -  420.00 KV",
      "Tspark -    10.50 usec",
      "BPS -     1 breaks/sec",
      "Tss -    9.0 usec",
      "Tse -   12.0 usec",
      "Tsst -   0.10 usec",
      " 19 values reloaded.",
      "Hit any key to continue ... ",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
}

TEST_F(ValuesFileReaderDialog, QOrXAsTheNameEndsTheRun) {
  for (const char* name : {"q", "X"}) {
    keys.answer(name);
    const ReloadResult result = load();
    EXPECT_TRUE(result.isRunEnded) << name;
    EXPECT_FALSE(result.reloadFound) << name;
  }
}

TEST_F(ValuesFileReaderDialog, MissingFileIsNotFoundAndAskedAgain) {
  files.files["QUIT.VAL"] =
      crlfText({"----[ Recap of Component Values ]----", "C1 .2", "----[ EOF ]----"});
  keys.answer("nothing").answer("old.txt").answer("quit").type(" ");
  EXPECT_TRUE(load().reloadFound);
  // clang-format off
  expectRows(console, 1, {
      "Enter input file name? nothing",
      "File NOTHING.VAL *NOT* found.",
      "Enter input file name? old.txt",
      "File OLD.TXT *NOT* found.",
      "Enter input file name? quit",
      "C1 - .200 uF",
      " 1 values reloaded.",
      "Hit any key to continue ... ",
  });
  // clang-format on
}

TEST_F(ValuesFileReaderDialog, NameWithAPointOpensThatFileAsItIs) {
  files.files["OLD.TXT"] =
      crlfText({"----[ Recap of Component Values ]----", "L1 40", "----[ EOF ]----"});
  files.files["OLD.TXT.VAL"] = crlfText({"----[ Recap of Component Values ]----", "L1 50"});
  keys.answer("old.txt").type(" ");
  EXPECT_TRUE(load().reloadFound);
  EXPECT_EQ(parameters.row(Row::L1).currentValue, 40.0f);
  // clang-format off
  expectRows(console, 1, {
      "Enter input file name? old.txt",
      "L1 -  40 uH",
      " 1 values reloaded.",
      "Hit any key to continue ... ",
  });
  // clang-format on
}

TEST_F(ValuesFileReaderDialog, ClosingLinesSayHowTheReadingEnded) {
  const struct {
    std::string text;
    const char* closing;
    bool reloadFound;
  } cases[] = {
      {"just a letter\r\n", "Unexpected EOF on file COIL.VAL. No reload values were found.", false},
      {crlfText({"----[ Recap of Component Values ]----", "L1 40", "R1 2.5"}),
       "Unexpected EOF on file COIL.VAL. 2 values reloaded.", true},
      {crlfText({"----[ Recap of Component Values ]----", "L1 40", "C1 0", "R1 2.5"}),
       "Bad format on file COIL.VAL. Reading terminated,  1 values reloaded.", true},
      {crlfText({"----[ Recap of Component Values ]----", "----[ EOF ]----"}),
       " 0 values reloaded.", true},
  };
  for (const auto& c : cases) {
    files.files["COIL.VAL"] = c.text;
    parameters = testing_support::referenceParameters();
    console.clearScreen();
    keys.answer("coil").type("\n");
    EXPECT_EQ(load().reloadFound, c.reloadFound) << c.closing;
    const int echoRows = c.reloadFound ? (c.closing[0] == 'U'   ? 2
                                          : c.closing[0] == 'B' ? 1
                                                                : 0)
                                       : 0;
    EXPECT_EQ(console.rowText(2 + echoRows), testing_support::screenRow(c.closing));
    EXPECT_EQ(console.rowText(3 + echoRows),
              testing_support::screenRow("Hit any key to continue ... "));
    EXPECT_EQ(parameters.row(Row::C1).currentValue, 0.127f);
    EXPECT_EQ(parameters.row(Row::R1).currentValue,
              c.closing[0] == 'U' && c.reloadFound ? 2.5f : 8.0f);
  }
}

TEST_F(ValuesFileReaderDialog, FileThatCannotBeReadChangesNothingAndIsAskedAgain) {
  files.files["BROKEN.VAL"] = crlfText({"----[ Recap of Component Values ]----", "C1 .2"});
  files.readFailures["BROKEN.VAL"] = true;
  keys.answer("broken").answer("x");
  EXPECT_TRUE(load().isRunEnded);
  EXPECT_EQ(parameters.row(Row::C1).currentValue, 0.127f);
  // clang-format off
  expectRows(console, 1, {
      "Enter input file name? broken",
      "ERROR - Cannot read file BROKEN.VAL: Input/output error",
      "Enter input file name? x",
  });
  // clang-format on
}

// Regression: the second pass over a file for its geometry read it line by
// line with no signal let in and no bound, so a recap followed by a huge line
// held the run (and a line's worth of memory) until the file's end.
TEST_F(ValuesFileReaderDialog, GeometryPassLetsTheSignalsInAndEndsAtALineLongerThanAnyItem) {
  const std::string section = geometrySectionText(typicalSmallCoil());
  const std::string recap =
      crlfText({"----[ Recap of Component Values ]----", "C1 .2", "----[ EOF ]----"});
  // 8 MiB without a line end between the end line and a whole section.
  files.files["HUGE.VAL"] = recap + std::string(8 << 20, 'x') + "\r\n" + section;
  files.files["WHOLE.VAL"] = recap + section;
  GeometryEntries geometry;
  keys.answer("huge").type(" ").answer("whole").type(" ");
  EXPECT_TRUE(
      readValuesFile(console, files, parameters, resonatorKindLetter, &geometry).reloadFound);
  EXPECT_FALSE(geometry.isPartOfDesign);
  // The first pass stopped in its first 64 KiB piece. The second read the
  // recap's 63 bytes and 4 MiB and one more of the long line: 4194368 bytes,
  // just over 64 pieces of 64 KiB, so 65 pieces, a check after each.
  EXPECT_EQ(keys.checkCount(), 1 + 65);
  // A whole section goes through the same guard untouched.
  EXPECT_TRUE(
      readValuesFile(console, files, parameters, resonatorKindLetter, &geometry).reloadFound);
  EXPECT_TRUE(geometry.isPartOfDesign);

  // A signal that ends the run during the second pass ends the load.
  ScriptedKeys ending;
  Console endingConsole{ending};
  ending.answer("huge").endInputAtCheck(5);
  GeometryEntries untouched;
  EXPECT_THROW(readValuesFile(endingConsole, files, parameters, resonatorKindLetter, &untouched),
               InputClosed);
  EXPECT_EQ(ending.checkCount(), 5);
  EXPECT_FALSE(untouched.isPartOfDesign);
}

// Endless bytes: what the file starts with, then blank lines for ever.
class EndlessBuffer : public std::streambuf {
 public:
  explicit EndlessBuffer(std::string start) : start_(std::move(start)), block_(64 * 1024, '\n') {}

 protected:
  int_type underflow() override {
    std::string& next = isStartGiven_ || start_.empty() ? block_ : start_;
    isStartGiven_ = true;
    setg(next.data(), next.data(), next.data() + next.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string start_;
  std::string block_;
  bool isStartGiven_ = false;
};

class EndlessStream : public std::istream {
 public:
  explicit EndlessStream(std::string start) : std::istream(nullptr), buffer_(std::move(start)) {
    rdbuf(&buffer_);
  }

 private:
  EndlessBuffer buffer_;
};

// A store whose files never end, as a device or a file of the system's.
class EndlessFileStore : public MemoryFileStore {
 public:
  std::unique_ptr<std::istream> openForReading(const std::string& name) override {
    return std::make_unique<EndlessStream>(files.at(name));
  }
};

// Regression: a reload of a file that never ends (a link to a file of the
// system's such as /proc/self/pagemap) could be stopped but never ended by
// itself, and a huge file was read to its last byte.
TEST_F(ValuesFileReaderDialog, FileThatNeverEndsIsReadNoFurtherThanAnyValuesFileCouldGo) {
  EndlessFileStore endless;
  endless.files["NOHEAD.VAL"] = "";
  endless.files["INRECAP.VAL"] = crlfText({"----[ Recap of Component Values ]----", "C1 .2"});
  GeometryEntries geometry;
  geometry.isPartOfDesign = true;
  keys.answer("nohead").type(" ").answer("inrecap").type(" ");
  EXPECT_FALSE(
      readValuesFile(console, endless, parameters, resonatorKindLetter, &geometry).reloadFound);
  // The screen's 64 KiB pieces up to 64 MiB, a frame offered after each.
  EXPECT_EQ(keys.checkCount(), 1024);
  // clang-format off
  expectRows(console, 1, {
      "Enter input file name? nohead",
      "Reading of file NOHEAD.VAL stopped after 64 MiB: no values file is that long.",
      "No reload values were found.",
      "Hit any key to continue ... ",
  });
  // clang-format on
  EXPECT_TRUE(geometry.isPartOfDesign) << "nothing was loaded";
  EXPECT_TRUE(
      readValuesFile(console, endless, parameters, resonatorKindLetter, &geometry).reloadFound);
  EXPECT_EQ(parameters.row(Row::C1).currentValue, 0.2f);
  // clang-format off
  expectRows(console, 5, {
      "Enter input file name? inrecap",
      "C1 - .200 uF",
      "Reading of file INRECAP.VAL stopped after 64 MiB: no values file is that long.",
      " 1 values reloaded.",
      "Hit any key to continue ... ",
  });
  // clang-format on
}

}  // namespace
}  // namespace quellor
