// The real file system under the save and load dialogs: faults that stop a
// save even for root (a missing folder, a folder as the name, a folder that
// takes no new file, a full disk), what they leave behind, and files that
// cannot be read.
#include "valuesfile/file_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "support/memory_file_store.h"
#include "support/scripted_keys.h"
#include "values_records.h"
#include "valuesfile/values_file_reader.h"
#include "valuesfile/values_file_writer.h"

namespace quellor {
namespace {

namespace fs = std::filesystem;
using testing_support::FixedClock;
using testing_support::ReportRecords;
using testing_support::screenRow;
using testing_support::ScriptedKeys;

std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Stands for a disk that fills up halfway through the file.
class FullDiskStore : public SystemFileStore {
 protected:
  int writeBytes(std::FILE* file, std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
    std::fflush(file);
    return ENOSPC;
  }
};

// Each test works in a fresh folder of its own, the working directory, since
// the dialogs fold every name to capitals.
struct DiskFixture : ::testing::Test {
  fs::path previous;
  fs::path folder;
  ScriptedKeys keys;
  Console console{keys};
  FixedClock clock;
  ReportRecords records;
  std::string valuesFileName;
  std::string defaultValuesFileName = "TCVALUE.VAL";

  void SetUp() override {
    previous = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path(::testing::TempDir()) /
             ("quellor-values-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(previous);
    std::error_code ignored;
    fs::permissions(folder / "LOCKED", fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }

  std::string save(FileStore& files) {
    ValuesFileHost host{files, clock};
    return writeValuesFile(console, host, records.view(), 8, valuesFileName, defaultValuesFileName);
  }

  // Every entry of the working folder, so that a temporary left behind shows.
  std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The row after the error line asks again.
  void expectRefusal(int row, const std::string& message) {
    EXPECT_EQ(console.rowText(row), screenRow(message));
    EXPECT_EQ(console.rowText(row + 1).substr(0, 34), "Enter File Name for saved values? ");
  }
};

TEST_F(DiskFixture, SavedFileIsTheReportAndNothingElseIsLeft) {
  SystemFileStore files;
  keys.answer("");
  EXPECT_EQ(save(files), "TCVALUE.VAL");
  EXPECT_EQ(entries(), (std::vector<std::string>{"TCVALUE.VAL"}));
  EXPECT_EQ(testing_support::fileLines(contentsOf("TCVALUE.VAL")).size(), 43u);
}

TEST_F(DiskFixture, MissingFolderIsReportedAndALaterSaveSucceeds) {
  SystemFileStore files;
  keys.answer("nowhere/coil").answer("coil");
  EXPECT_EQ(save(files), "COIL.VAL");
  expectRefusal(2, "ERROR - Cannot write file nowhere/COIL.VAL: No such file or directory");
  EXPECT_EQ(entries(), (std::vector<std::string>{"COIL.VAL"}));
}

TEST_F(DiskFixture, FolderAsTheNameAndAFileAsTheFolderAreReported) {
  SystemFileStore files;
  fs::create_directory("COILS.VAL");
  std::ofstream("PLAIN.VAL") << "a plain file";
  keys.answer("coils").answer("COILS.VAL/").answer("PLAIN.VAL/coil").answer("good");
  EXPECT_EQ(save(files), "GOOD.VAL");
  expectRefusal(2, "ERROR - Cannot write file COILS.VAL: Is a directory");
  expectRefusal(4, "ERROR - Cannot write file COILS.VAL/: Is a directory");
  expectRefusal(6, "ERROR - Cannot write file PLAIN.VAL/COIL.VAL: Not a directory");
  EXPECT_TRUE(fs::is_empty("COILS.VAL"));
  EXPECT_EQ(contentsOf("PLAIN.VAL"), "a plain file");
  EXPECT_EQ(entries(), (std::vector<std::string>{"COILS.VAL", "GOOD.VAL", "PLAIN.VAL"}));
}

TEST_F(DiskFixture, FolderThatTakesNoNewFileIsReported) {
  SystemFileStore files;
  fs::create_directory("LOCKED");
  fs::permissions("LOCKED", fs::perms::owner_read | fs::perms::owner_exec);
  // Root writes through permission bits; a folder of the kernel's takes no
  // new file from anyone.
  if (std::FILE* probe = std::fopen("LOCKED/PROBE", "wb")) {
    std::fclose(probe);
    fs::permissions("LOCKED", fs::perms::owner_all);
    fs::remove_all("LOCKED");
    fs::create_directory_symlink("/sys", "LOCKED");
  }
  keys.answer("LOCKED/coil").answer("coil");
  EXPECT_EQ(save(files), "COIL.VAL");
  const std::string row2 = console.rowText(2);
  EXPECT_TRUE(row2 == screenRow("ERROR - Cannot write file LOCKED/COIL.VAL: Permission denied") ||
              row2 == screenRow("ERROR - Cannot write file LOCKED/COIL.VAL: Read-only file system"))
      << row2;
  EXPECT_FALSE(fs::exists("LOCKED/COIL.VAL"));
  EXPECT_TRUE(fs::exists("COIL.VAL"));
}

TEST_F(DiskFixture, FullDiskLeavesTheOldFileAndNoTemporary) {
  std::ofstream("KEEP.VAL", std::ios::binary) << "the saved design\r\n";
  FullDiskStore fullDisk;
  keys.answer("keep").answer("y").answer("new");
  // The disk stays full: the second name fails as well, then input ends.
  keys.thenStop();
  EXPECT_THROW(save(fullDisk), testing_support::ScriptExhausted);
  expectRefusal(3, "ERROR - Cannot write file KEEP.VAL: No space left on device");
  expectRefusal(5, "ERROR - Cannot write file NEW.VAL: No space left on device");
  EXPECT_EQ(contentsOf("KEEP.VAL"), "the saved design\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"KEEP.VAL"}));
  // Once there is room again the same name saves.
  SystemFileStore files;
  keys.answer("keep").answer("y");
  EXPECT_EQ(save(files), "KEEP.VAL");
  EXPECT_EQ(testing_support::fileLines(contentsOf("KEEP.VAL")).size(), 43u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"KEEP.VAL"}));
}

TEST_F(DiskFixture, NameAtTheLengthLimitIsSaved) {
  // The temporary beside the target must not need a longer name than it.
  SystemFileStore files;
  const std::string name = std::string(251, 'C') + ".VAL";
  keys.answer(name);
  EXPECT_EQ(save(files), name);
  EXPECT_EQ(entries(), (std::vector<std::string>{name}));
}

TEST(FileStore, WriteToAFullDeviceFails) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full on this system";
  EXPECT_EQ(writeAndFlush(full, std::string(100000, 'x')), ENOSPC);
  std::fclose(full);
  EXPECT_EQ(errorReason(ENOSPC), "No space left on device");
}

TEST_F(DiskFixture, LinksAreFollowedAndDevicesAreNeverReplaced) {
  SystemFileStore files;
  std::ofstream("REAL.VAL") << "old";
  fs::create_symlink("REAL.VAL", "LINK.VAL");
  fs::create_symlink("/dev/null", "NULL.VAL");
  // A device is no file to overwrite: no question, only the refusal.
  keys.answer("null").answer("link").answer("y");
  EXPECT_EQ(save(files), "LINK.VAL");
  expectRefusal(2, "ERROR - Cannot write file NULL.VAL: Not a regular file");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink("LINK.VAL"));
  EXPECT_EQ(testing_support::fileLines(contentsOf("REAL.VAL")).size(), 43u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"LINK.VAL", "NULL.VAL", "REAL.VAL"}));
}

TEST_F(DiskFixture, FoldersDevicesAndMissingFilesAreNotFoundForTheReader) {
  SystemFileStore files;
  fs::create_directory("COILS.VAL");
  fs::create_symlink("/dev/zero", "ZERO.VAL");
  std::ofstream("GOOD.VAL", std::ios::binary)
      << "----[ Recap of Component Values ]----\r\nC1 .2\r\n----[ EOF ]----\r\n";
  ParameterTable parameters = testing_support::referenceParameters();
  std::string kind = "1";
  keys.answer("coils").answer("zero").answer("missing").answer("good").type(" ");
  const ReloadResult result = readValuesFile(console, files, parameters, kind);
  EXPECT_TRUE(result.reloadFound);
  EXPECT_EQ(console.rowText(2), screenRow("File COILS.VAL *NOT* found."));
  EXPECT_EQ(console.rowText(4), screenRow("File ZERO.VAL *NOT* found."));
  EXPECT_EQ(console.rowText(6), screenRow("File MISSING.VAL *NOT* found."));
  EXPECT_EQ(parameters.row(Row::C1).currentValue, 0.2f);
}

// A recap that sets C1 alone, to tell the files apart.
std::string recapSettingC1(const std::string& value) {
  return "----[ Recap of Component Values ]----\r\nC1 " + value + "\r\n----[ EOF ]----\r\n";
}

// Regression: the whole typed name was folded, folders included, so a file
// named in small letters, or in a folder named so, could never be loaded.
TEST_F(DiskFixture, LoadFindsTheFileWhateverItsCapitalsAndKeepsTheFoldersAsTyped) {
  SystemFileStore files;
  fs::create_directories("lower/case/dir");
  std::ofstream("lower/case/dir/mycoil.val", std::ios::binary) << recapSettingC1(".2");
  // The folded name wins where it exists.
  std::ofstream("BOTH.VAL", std::ios::binary) << recapSettingC1(".3");
  std::ofstream("both.val", std::ios::binary) << recapSettingC1(".4");
  // Of several spellings the first in sorted order; a folder is no file to read.
  fs::create_directory("Alpha.val");
  std::ofstream("alpha.VAL", std::ios::binary) << recapSettingC1(".5");
  std::ofstream("alpha.val", std::ios::binary) << recapSettingC1(".6");
  const struct {
    const char* answer;
    const char* shownName;
    float C1;
  } cases[] = {
      {"lower/case/dir/mycoil.val", "lower/case/dir/mycoil.val", 0.2f},
      {"lower/case/dir/MyCoil", "lower/case/dir/mycoil.val", 0.2f},
      {"both", "BOTH.VAL", 0.3f},
      {"./alpha", "./alpha.VAL", 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ScriptedKeys caseKeys;
    Console caseConsole{caseKeys};
    ParameterTable parameters = testing_support::referenceParameters();
    std::string kind = "1";
    caseKeys.answer(c.answer).type(" ");
    EXPECT_TRUE(readValuesFile(caseConsole, files, parameters, kind).reloadFound);
    EXPECT_EQ(parameters.row(Row::C1).currentValue, c.C1);
    EXPECT_EQ(caseConsole.rowText(3), screenRow(" 1 values reloaded."));
  }
  // The case-blind search is for a file's own name only: a folder is taken as
  // typed, and a name no spelling of which exists is not found under it.
  keys.answer("LOWER/case/dir/mycoil").answer("lower/case/dir/other").answer("q");
  ParameterTable parameters = testing_support::referenceParameters();
  std::string kind = "1";
  EXPECT_TRUE(readValuesFile(console, files, parameters, kind).isRunEnded);
  EXPECT_EQ(console.rowText(2), screenRow("File LOWER/case/dir/MYCOIL.VAL *NOT* found."));
  EXPECT_EQ(console.rowText(4), screenRow("File lower/case/dir/OTHER.VAL *NOT* found."));
}

TEST_F(DiskFixture, SaveKeepsTheFoldersAsTypedAndWritesTheFoldedName) {
  SystemFileStore files;
  fs::create_directory("sub");
  keys.answer("sub/coil");
  EXPECT_EQ(save(files), "sub/COIL.VAL");
  EXPECT_EQ(entries(), (std::vector<std::string>{"sub"}));
  EXPECT_EQ(fs::directory_iterator("sub")->path().filename(), "COIL.VAL");
  EXPECT_EQ(testing_support::fileLines(contentsOf("sub/COIL.VAL")).size(), 43u);
}

}  // namespace
}  // namespace quellor
