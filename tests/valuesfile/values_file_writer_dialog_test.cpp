// The save dialog on the in-memory screen: names, defaults, the overwrite
// question, and a file that cannot be written.
#include "valuesfile/values_file_writer_dialog.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/memory_file_store.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "support/values_records.h"
#include "valuesfile/values_file_name.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::fileLines;
using testing_support::FixedClock;
using testing_support::MemoryFileStore;
using testing_support::ReportRecords;
using testing_support::ScriptedKeys;

// Drives the save dialog with scripted answers and files held in memory. The console is built on
// the keys and the host on the files and the clock, so those members have to be declared first.
// The two name strings live across calls, which lets a test save twice and see what the first save
// left for the second.
struct ValuesFileWriterDialog : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  MemoryFileStore files;
  FixedClock clock;
  ValuesFileHost host{files, clock};
  ReportRecords records;
  std::string valuesFileName;
  std::string defaultValuesFileName = "TCVALUE.VAL";

  // The default of 8 gives the 43-line report without a resonator section; 14 adds that section.
  std::string save(std::int16_t lastReportRow = 8) {
    return writeValuesFile(console, host, records.view(), lastReportRow, valuesFileName,
                           defaultValuesFileName);
  }
};

TEST_F(ValuesFileWriterDialog, EmptyAnswerSavesTcvalueAndSaysWhatWasNotSaved) {
  // Text far below the dialog's own rows shows whether the screen is cleared at the start: row 20
  // must be blank afterwards.
  console.moveTo(20, 1);
  console.write("left over from the menu");
  keys.answer("");
  EXPECT_EQ(save(), "TCVALUE.VAL");
  // clang-format off
  expectRows(console, 1, {
      "Enter File Name for saved values? ",
      "Writing Tesla Coil parameter values on file TCVALUE.VAL",
      "Vind(t) and R(t) were not computed and cannot be saved.",
      "The Fourier Spectrum was not computed and cannot be saved.",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.rowText(20), testing_support::screenRow(""));
  // Four rows were written, so the cursor waits at the start of the fifth.
  EXPECT_EQ(console.cursor(), (CursorPosition{5, 1}));
  EXPECT_EQ(valuesFileName, "TCVALUE.VAL");
  ASSERT_EQ(files.files.count("TCVALUE.VAL"), 1u);
  const std::vector<std::string> lines = fileLines(files.files["TCVALUE.VAL"]);
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[0], "TESLA COIL component values computed on 12-21-1989 at 14:03:07");
}

TEST_F(ValuesFileWriterDialog, TheLastNameUsedIsTheNextDefault) {
  keys.answer("mycoil");
  EXPECT_EQ(save(), "MYCOIL.VAL");
  // The first save changes valuesFileName but leaves the default as it was; the new default shows
  // only after the next call.
  EXPECT_EQ(defaultValuesFileName, "TCVALUE.VAL");
  // The file is there now, so the empty answer meets the overwrite question.
  keys.answer("").answer("y");
  EXPECT_EQ(save(), "MYCOIL.VAL");
  EXPECT_EQ(defaultValuesFileName, "MYCOIL.VAL");
  // clang-format off
  expectRows(console, 1, {
      "Enter File Name for saved values? ",
      "File MYCOIL.VAL exists. Overwrite it (Y/N) [N]? y",
      "Writing Tesla Coil parameter values on file MYCOIL.VAL",
  });
  // clang-format on
  EXPECT_EQ(files.files.size(), 1u);
}

// Only the file's own name is folded and given the extension: the folders
// are the host's names as typed, a point in one of them is no extension, and
// a name that ends in "/" (a folder) gets no hidden ".VAL" inside it.
TEST_F(ValuesFileWriterDialog, NamesAreCapitalsWithTheExtensionAddedWithoutAPoint) {
  const struct {
    const char* answer;
    const char* name;
  } cases[] = {
      {"mycoil", "MYCOIL.VAL"},
      {"coil.txt", "COIL.TXT"},
      {"a.b.c", "A.B.C"},
      {"q", "Q.VAL"},
      {"x", "X.VAL"},
      {"Coils/tesla", "Coils/TESLA.VAL"},
      {"sub/coil", "sub/COIL.VAL"},
      {"/tmp/run1/mycoil.val", "/tmp/run1/MYCOIL.VAL"},
      {"old.d/coil", "old.d/COIL.VAL"},
      {"./coil", "./COIL.VAL"},
      {"coils/", "coils/"},
      // A blank is refused in the file's own name only.
      {"my coils/small/coil4x20", "my coils/small/COIL4X20.VAL"},
      {"a b/c?d/coil", "a b/c?d/COIL.VAL"},
  };
  for (const auto& c : cases) {
    keys.answer(c.answer);
    EXPECT_EQ(save(), c.name);
    EXPECT_EQ(valuesFileName, c.name);
    EXPECT_EQ(files.files.count(c.name), 1u) << c.answer;
  }
}

TEST_F(ValuesFileWriterDialog, InvalidCharactersAreRefusedAndAskedAgain) {
  keys.answer("two words")
      .answer("coil*")
      .answer("coil?.val")
      .answer("my coils/two words")
      .answer("good");
  EXPECT_EQ(save(), "GOOD.VAL");
  // clang-format off
  expectRows(console, 1, {
      "Enter File Name for saved values? two words",
      "ERROR - Invalid character in File Name TWO WORDS",
      "Enter File Name for saved values? coil*",
      "ERROR - Invalid character in File Name COIL*",
      "Enter File Name for saved values? coil?.val",
      "ERROR - Invalid character in File Name COIL?.VAL",
      "Enter File Name for saved values? my coils/two words",
      "ERROR - Invalid character in File Name my coils/TWO WORDS",
      "Enter File Name for saved values? good",
      "Writing Tesla Coil parameter values on file GOOD.VAL",
  });
  // clang-format on
  EXPECT_EQ(files.files.size(), 1u);
}

TEST_F(ValuesFileWriterDialog, OnlyAnAnswerBeginningWithYOverwrites) {
  // The empty answer takes the bracketed N, and "x" counts as a plain no and does not end the run.
  for (const char* refusal : {"", "n", "x", "no"}) {
    // The store is reset on each pass, or the NEW.VAL saved by the pass before would bring up a
    // second overwrite question.
    files.files = {{"OLD.VAL", "old"}};
    keys.answer("old").answer(refusal).answer("new");
    EXPECT_EQ(save(), "NEW.VAL") << refusal;
    EXPECT_EQ(files.files["OLD.VAL"], "old") << refusal;
    EXPECT_EQ(console.rowText(2),
              testing_support::screenRow(
                  std::string("File OLD.VAL exists. Overwrite it (Y/N) [N]? ") + refusal));
    // A refusal leads straight back to the name prompt, with no message in between.
    EXPECT_EQ(console.rowText(3),
              testing_support::screenRow("Enter File Name for saved values? new"));
  }
  files.files = {{"OLD.VAL", "old"}};
  keys.answer("old").answer("yes");
  EXPECT_EQ(save(), "OLD.VAL");
  // The report itself is not compared here; it is enough that the old content is gone.
  EXPECT_NE(files.files["OLD.VAL"], "old");
}

TEST_F(ValuesFileWriterDialog, FileThatCannotBeWrittenIsReportedAndTheNameAskedAgain) {
  files.writeFailures["FULL.VAL"] = "No space left on device";
  // The empty answer after the failed "full" shows that a failed name does not become the default:
  // it tries TCVALUE.VAL, not FULL.VAL. In both failures the error row stands where the "Writing"
  // row would be.
  keys.answer("full").answer("").answer("other");
  // The default offered stays TCVALUE.VAL: only a save that worked sets it.
  files.writeFailures["TCVALUE.VAL"] = "Permission denied";
  EXPECT_EQ(save(), "OTHER.VAL");
  // clang-format off
  expectRows(console, 1, {
      "Enter File Name for saved values? full",
      "ERROR - Cannot write file FULL.VAL: No space left on device",
      "Enter File Name for saved values? ",
      "ERROR - Cannot write file TCVALUE.VAL: Permission denied",
      "Enter File Name for saved values? other",
      "Writing Tesla Coil parameter values on file OTHER.VAL",
  });
  // clang-format on
  EXPECT_EQ(files.files.size(), 1u);
  // Neither failed attempt leaves a file behind, and the name kept is that of the save that
  // worked.
  EXPECT_EQ(valuesFileName, "OTHER.VAL");
}

TEST_F(ValuesFileWriterDialog, ResonatorSaveWritesTheSectionAndComputedTablesOnly) {
  records.resonator = testing_support::referenceResonator();
  // A non-zero usefulPeak is enough to have the Vind and R table written. The spectrum stays empty
  // and is reported, while the VC2 table is left out without a message.
  records.timeTable.usefulPeak = 1.0f;
  keys.answer("");
  save(14);
  // clang-format off
  expectRows(console, 2, {
      "Writing Tesla Coil parameter values on file TCVALUE.VAL",
      "The Fourier Spectrum was not computed and cannot be saved.",
      "",
  });
  // clang-format on
  const std::vector<std::string> lines = fileLines(files.files["TCVALUE.VAL"]);
  EXPECT_EQ(lines[17], "Resonator / Extra Coil Values");
  // Header and drawing 17, resonator section 19, one table of 3 heading lines and 71 rows, recap
  // 25: 135 lines in all.
  EXPECT_EQ(lines.size(), 17u + 19u + 74u + 25u);
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

// The charts' name beside each values file: the extension made .SVG, never
// the values file's own name.
TEST(ChartsSvgFileName, ExtensionMadeSvgAndNeverTheValuesFilesOwn) {
  struct Case {
    const char* valuesFile;
    const char* charts;
  };
  const Case cases[] = {
      {"TCVALUE.VAL", "TCVALUE.SVG"},
      {"COIL", "COIL.SVG"},
      {"COIL.TXT", "COIL.SVG"},
      {"A.B.VAL", "A.B.SVG"},
      {"COIL.SVG", "COIL.SVG.SVG"},
      {"coil.svg", "coil.svg.SVG"},
      {"my coils/COIL.VAL", "my coils/COIL.SVG"},
      {"v1.2/COIL", "v1.2/COIL.SVG"},  // a point in a folder is no extension
  };
  for (const Case& c : cases) EXPECT_EQ(chartsSvgFileName(c.valuesFile), c.charts) << c.valuesFile;
}

struct ChartsSvgSave : ValuesFileWriterDialog {
  std::string saveWithCharts(const std::string& chartsSvg) {
    return writeValuesFile(console, host, records.view(), 8, valuesFileName, defaultValuesFileName,
                           &chartsSvg);
  }
};

TEST_F(ChartsSvgSave, ChartsAreWrittenBesideTheReportAndTheSaveSaysSo) {
  keys.answer("coil4");
  EXPECT_EQ(saveWithCharts("<svg/>\n"), "COIL4.VAL");
  // clang-format off
  expectRows(console, 1, {
      "Enter File Name for saved values? coil4",
      "Writing Tesla Coil parameter values on file COIL4.VAL",
      "Vind(t) and R(t) were not computed and cannot be saved.",
      "The Fourier Spectrum was not computed and cannot be saved.",
      "Writing the charts as SVG on file COIL4.SVG",
      "",
  });
  // clang-format on
  EXPECT_EQ(files.files.size(), 2u);
  EXPECT_EQ(files.files["COIL4.SVG"], "<svg/>\n");
  // The report is the one a save without the charts writes.
  MemoryFileStore plainFiles;
  ValuesFileHost plainHost{plainFiles, clock};
  ScriptedKeys plainKeys;
  Console plainConsole{plainKeys};
  plainKeys.answer("coil4");
  std::string name, defaultName = "TCVALUE.VAL";
  writeValuesFile(plainConsole, plainHost, records.view(), 8, name, defaultName);
  EXPECT_EQ(plainFiles.files.size(), 1u);
  EXPECT_EQ(plainFiles.files["COIL4.VAL"], files.files["COIL4.VAL"]);
  for (std::int16_t row = 1; row <= 24; ++row) {
    if (row == 5) continue;
    EXPECT_EQ(plainConsole.rowText(row), console.rowText(row)) << row;
  }
  EXPECT_EQ(plainConsole.rowText(5), testing_support::screenRow(""));
}

TEST_F(ChartsSvgSave, NoChartComputedWritesNoSvgAndSaysSo) {
  keys.answer("");
  saveWithCharts("");
  EXPECT_EQ(console.rowText(5),
            testing_support::screenRow("No chart computed: no SVG file written"));
  EXPECT_EQ(files.files.count("TCVALUE.SVG"), 0u);
  EXPECT_EQ(files.files.count("TCVALUE.VAL"), 1u);
}

// The charts that cannot be written leave the report saved: the reason is
// shown and no name is asked again.
TEST_F(ChartsSvgSave, ChartsThatCannotBeWrittenAreReportedAndTheReportStays) {
  files.writeFailures["TCVALUE.SVG"] = "No space left on device";
  keys.answer("");
  EXPECT_EQ(saveWithCharts("<svg/>\n"), "TCVALUE.VAL");
  EXPECT_EQ(
      console.rowText(5),
      testing_support::screenRow("ERROR - Cannot write file TCVALUE.SVG: No space left on device"));
  EXPECT_EQ(files.files.count("TCVALUE.VAL"), 1u);
  EXPECT_EQ(files.files.count("TCVALUE.SVG"), 0u);
  EXPECT_TRUE(keys.isEmpty());
}

// An earlier chart file of the name is replaced without a question: only the
// values file has the overwrite question, as before.
TEST_F(ChartsSvgSave, EarlierChartsAreReplacedWithoutAQuestion) {
  files.files["TCVALUE.SVG"] = "old";
  keys.answer("");
  saveWithCharts("<svg>new</svg>\n");
  EXPECT_EQ(files.files["TCVALUE.SVG"], "<svg>new</svg>\n");
  EXPECT_TRUE(keys.isEmpty());
}

}  // namespace
}  // namespace quellor
