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
#include "valuesfile/values_file_reader_dialog.h"
#include "valuesfile/values_file_writer_dialog.h"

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
// the dialogs fold every name to capitals. The suite takes the name of the unit
// it tests, so in this file FileStore is the fixture and the interface is spelt
// quellor::FileStore.
struct FileStore : ::testing::Test {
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

  std::string save(quellor::FileStore& files) {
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

TEST_F(FileStore, SavedFileIsTheReportAndNothingElseIsLeft) {
  SystemFileStore files;
  keys.answer("");
  EXPECT_EQ(save(files), "TCVALUE.VAL");
  EXPECT_EQ(entries(), (std::vector<std::string>{"TCVALUE.VAL"}));
  EXPECT_EQ(testing_support::fileLines(contentsOf("TCVALUE.VAL")).size(), 43u);
}

TEST_F(FileStore, MissingFolderIsReportedAndALaterSaveSucceeds) {
  SystemFileStore files;
  keys.answer("nowhere/coil").answer("coil");
  EXPECT_EQ(save(files), "COIL.VAL");
  expectRefusal(2, "ERROR - Cannot write file NOWHERE/COIL.VAL: No such file or directory");
  EXPECT_EQ(entries(), (std::vector<std::string>{"COIL.VAL"}));
}

TEST_F(FileStore, FolderAsTheNameAndAFileAsTheFolderAreReported) {
  SystemFileStore files;
  fs::create_directory("COILS.VAL");
  std::ofstream("PLAIN.VAL") << "a plain file";
  keys.answer("coils").answer("coils.val/").answer("plain.val/coil").answer("good");
  EXPECT_EQ(save(files), "GOOD.VAL");
  expectRefusal(2, "ERROR - Cannot write file COILS.VAL: Is a directory");
  expectRefusal(4, "ERROR - Cannot write file COILS.VAL/: Is a directory");
  expectRefusal(6, "ERROR - Cannot write file PLAIN.VAL/COIL: Not a directory");
  EXPECT_TRUE(fs::is_empty("COILS.VAL"));
  EXPECT_EQ(contentsOf("PLAIN.VAL"), "a plain file");
  EXPECT_EQ(entries(), (std::vector<std::string>{"COILS.VAL", "GOOD.VAL", "PLAIN.VAL"}));
}

TEST_F(FileStore, FolderThatTakesNoNewFileIsReported) {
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
  keys.answer("locked/coil").answer("coil");
  EXPECT_EQ(save(files), "COIL.VAL");
  const std::string row2 = console.rowText(2);
  EXPECT_TRUE(row2 == screenRow("ERROR - Cannot write file LOCKED/COIL.VAL: Permission denied") ||
              row2 == screenRow("ERROR - Cannot write file LOCKED/COIL.VAL: Read-only file system"))
      << row2;
  EXPECT_FALSE(fs::exists("LOCKED/COIL.VAL"));
  EXPECT_TRUE(fs::exists("COIL.VAL"));
}

TEST_F(FileStore, FullDiskLeavesTheOldFileAndNoTemporary) {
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

TEST_F(FileStore, NameAtTheLengthLimitIsSaved) {
  // The temporary beside the target must not need a longer name than it.
  SystemFileStore files;
  const std::string name = std::string(251, 'C') + ".VAL";
  keys.answer(name);
  EXPECT_EQ(save(files), name);
  EXPECT_EQ(entries(), (std::vector<std::string>{name}));
}

TEST_F(FileStore, WriteToAFullDeviceFails) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full on this system";
  EXPECT_EQ(writeAndFlush(full, std::string(100000, 'x')), ENOSPC);
  std::fclose(full);
  EXPECT_EQ(errorReason(ENOSPC), "No space left on device");
}

TEST_F(FileStore, LinksAreFollowedAndDevicesAreNeverReplaced) {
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

TEST_F(FileStore, FoldersDevicesAndMissingFilesAreNotFoundForTheReader) {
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

}  // namespace
}  // namespace quellor
