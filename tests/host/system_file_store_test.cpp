// The real file system under the save and load dialogs: faults that stop a
// save even for root (a missing folder, a folder as the name, a folder that
// takes no new file, a full disk), what they leave behind, and files that
// cannot be read.
#include "host/system_file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "support/memory_file_store.h"
#include "support/scripted_keys.h"
#include "support/values_records.h"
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
  expectRefusal(2, "ERROR - Cannot write file nowhere/COIL.VAL: No such file or directory");
  EXPECT_EQ(entries(), (std::vector<std::string>{"COIL.VAL"}));
}

TEST_F(FileStore, FolderAsTheNameAndAFileAsTheFolderAreReported) {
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
  keys.answer("LOCKED/coil").answer("coil");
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

TEST_F(FileStore, LinkThatNamesNothingIsReplacedByTheFile) {
  SystemFileStore files;
  fs::create_symlink("nowhere.val", "GONE.VAL");
  keys.answer("gone");
  EXPECT_EQ(save(files), "GONE.VAL");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("GONE.VAL")));
  EXPECT_EQ(testing_support::fileLines(contentsOf("GONE.VAL")).size(), 43u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"GONE.VAL"}));
}

// Regression: a link to a file of the system's that never ends was read on
// and on, and a 2 GiB file of zeros to its last byte (6.5 s).
TEST_F(FileStore, EndlessOrHugeFileIsReadNoFurtherThanAnyValuesFile) {
  std::vector<std::string> names;
  if (fs::exists("/proc/self/pagemap")) {
    fs::create_symlink("/proc/self/pagemap", "ENDLESS.VAL");
    names.push_back("endless");
  }
  { std::ofstream("ZEROS.VAL"); }
  fs::resize_file("ZEROS.VAL", std::uintmax_t{2} << 30);  // sparse: no disk taken
  names.push_back("zeros");
  SystemFileStore files;
  ParameterTable parameters = testing_support::referenceParameters();
  std::string kind = "1";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ScriptedKeys loadKeys;
    Console loadConsole{loadKeys};
    loadKeys.answer(name).type(" ");
    EXPECT_FALSE(readValuesFile(loadConsole, files, parameters, kind).reloadFound);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(loadConsole.rowText(2), screenRow("Reading of file " + upper +
                                                ".VAL stopped after 64 MiB: no values file is "
                                                "that long."));
    EXPECT_EQ(loadConsole.rowText(3), screenRow("No reload values were found."));
  }
}

// A recap that sets C1 alone, to tell the files apart.
std::string recapSettingC1(const std::string& value) {
  return "----[ Recap of Component Values ]----\r\nC1 " + value + "\r\n----[ EOF ]----\r\n";
}

// Regression: in a folder everyone may write with the sticky bit (as the
// system's temporary folder), another user could plant TCVALUE.VAL as a link
// to a file of the person saving, and the save replaced that file. Here the
// stranger is user 65534; giving a link to another owner takes root.
TEST_F(FileStore, LinkPlantedByAnotherUserInASharedFolderIsNeitherSavedThroughNorLoaded) {
  if (geteuid() != 0) GTEST_SKIP() << "making a link of another owner takes root";
  fs::create_directory("victim");
  std::ofstream("victim/passwd", std::ios::binary) << "root:x:0:0::/root:/bin/bash\n";
  std::ofstream("victim/MINE.VAL", std::ios::binary) << recapSettingC1(".3");
  const fs::path victim = fs::absolute("victim");
  fs::create_directory("shared");
  fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
  fs::current_path("shared");
  fs::create_symlink(victim / "passwd", "TCVALUE.VAL");
  ASSERT_EQ(lchown("TCVALUE.VAL", 65534, 65534), 0);
  // One's own link beside it is followed as anywhere else.
  fs::create_symlink(victim / "MINE.VAL", "MINE.VAL");

  SystemFileStore files;
  keys.answer("").answer("mine").answer("y");
  EXPECT_EQ(save(files), "MINE.VAL");
  expectRefusal(2, "ERROR - Cannot write file TCVALUE.VAL: another user's link in a shared folder");
  EXPECT_EQ(contentsOf(victim / "passwd"), "root:x:0:0::/root:/bin/bash\n");
  EXPECT_EQ(testing_support::fileLines(contentsOf(victim / "MINE.VAL")).size(), 43u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"MINE.VAL", "TCVALUE.VAL"}));
  EXPECT_TRUE(fs::is_symlink("TCVALUE.VAL"));

  std::ofstream(victim / "passwd", std::ios::binary) << recapSettingC1(".4");
  ParameterTable parameters = testing_support::referenceParameters();
  std::string kind = "1";
  ScriptedKeys loadKeys;
  Console loadConsole{loadKeys};
  loadKeys.answer("tcvalue").answer("x");
  EXPECT_TRUE(readValuesFile(loadConsole, files, parameters, kind).isRunEnded);
  EXPECT_EQ(
      loadConsole.rowText(2),
      screenRow("ERROR - Cannot read file TCVALUE.VAL: another user's link in a shared folder"));
  EXPECT_EQ(parameters.row(Row::C1).currentValue, 0.127f);

  // Outside a shared folder the same link is followed, as the system would.
  fs::permissions(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(files.readRefusal("TCVALUE.VAL"), std::nullopt);
  EXPECT_TRUE(files.isReadable("TCVALUE.VAL"));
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

// Regression: the whole typed name was folded, folders included, so a file
// named in small letters, or in a folder named so, could never be loaded.
TEST_F(FileStore, LoadFindsTheFileWhateverItsCapitalsAndKeepsTheFoldersAsTyped) {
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

TEST_F(FileStore, SaveKeepsTheFoldersAsTypedAndWritesTheFoldedName) {
  SystemFileStore files;
  fs::create_directory("sub");
  keys.answer("sub/coil");
  EXPECT_EQ(save(files), "sub/COIL.VAL");
  EXPECT_EQ(entries(), (std::vector<std::string>{"sub"}));
  EXPECT_EQ(fs::directory_iterator("sub")->path().filename(), "COIL.VAL");
  EXPECT_EQ(testing_support::fileLines(contentsOf("sub/COIL.VAL")).size(), 43u);
}

// A folder with a blank, as desktops make them: the blank rule is for the
// file's own name only, and the load finds what the save wrote.
TEST_F(FileStore, SaveToAndLoadFromAFolderWithABlank) {
  SystemFileStore files;
  fs::create_directory("my coils");
  records.parameters.row(Row::C1).currentValue = 0.25f;
  keys.answer("my coils/COIL");
  EXPECT_EQ(save(files), "my coils/COIL.VAL");
  EXPECT_EQ(fs::directory_iterator("my coils")->path().filename(), "COIL.VAL");

  ParameterTable parameters = testing_support::referenceParameters();
  std::string kind = "1";
  keys.answer("my coils/coil").type(" ");
  EXPECT_TRUE(readValuesFile(console, files, parameters, kind).reloadFound);
  EXPECT_EQ(parameters.row(Row::C1).currentValue, 0.25f);
}

// ---------------------------------------------------------------------------
// Durability: the temporary, its permissions, the syncs, killed saves
// ---------------------------------------------------------------------------

TEST_F(FileStore, TemporaryIsNamedAfterItsTargetAndProcessWithinTheNameLimit) {
  EXPECT_EQ(temporaryNameFor("COIL.VAL", 4242), ".COIL.VAL.4242.quellor.tmp");
  // The longest name and the longest process id still give a name of 255.
  const std::string longest = std::string(251, 'C') + ".VAL";
  const std::string temporary = temporaryNameFor(longest, 4294967295L);
  EXPECT_EQ(temporary.size(), 255u);
  EXPECT_EQ(temporary.substr(0, 232), "." + longest.substr(0, 231));
}

// The id of a process that has ended and been reaped.
pid_t endedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Regression: a save killed midway left its temporary, and no later run ever
// removed it.
TEST_F(FileStore, SaveRemovesWhatKilledSavesOfItsNameLeftAndNothingElse) {
  const pid_t ended = endedProcessId();
  const std::string ofEnded = temporaryNameFor("COIL.VAL", ended);
  const std::string ofThisProcess = temporaryNameFor("COIL.VAL", getpid());
  // A program still running may still be writing its temporary.
  const std::string ofRunning = temporaryNameFor("COIL.VAL", getppid());
  const std::string ofOtherName = temporaryNameFor("OTHER.VAL", ended);
  const std::string lookalike = ".COIL.VAL.12x4.quellor.tmp";
  for (const std::string& name : {ofEnded, ofThisProcess, ofRunning, ofOtherName, lookalike}) {
    std::ofstream(name) << "partial";
  }
  // A link of that form is no temporary: its file must not go.
  std::ofstream("TARGET") << "kept";
  const std::string linkAsLeftover = temporaryNameFor("COIL.VAL", endedProcessId());
  fs::create_symlink("TARGET", linkAsLeftover);
  SystemFileStore files;
  keys.answer("coil");
  EXPECT_EQ(save(files), "COIL.VAL");
  std::vector<std::string> expected{"COIL.VAL", "TARGET",    linkAsLeftover,
                                    ofRunning,  ofOtherName, lookalike};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(contentsOf("TARGET"), "kept");
}

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

// Records the temporary's permissions as the bytes go into it.
class ModeRecordingStore : public SystemFileStore {
 public:
  mode_t modeWhileWriting = 0;

 protected:
  int writeBytes(std::FILE* file, std::string_view bytes) override {
    struct stat status {};
    fstat(fileno(file), &status);
    modeWhileWriting = status.st_mode & 07777;
    return SystemFileStore::writeBytes(file, bytes);
  }
};

// Regression: the temporary was created 0644 and given the target's mode only
// after writing, so the new contents of a private report were readable by all.
TEST_F(FileStore, TemporaryHasTheTargetsPermissionsFromTheStart) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
    SCOPED_TRACE(mode);
    std::ofstream("PRIVATE.VAL") << "old";
    chmod("PRIVATE.VAL", mode);
    ModeRecordingStore files;
    keys.answer("private").answer("y");
    EXPECT_EQ(save(files), "PRIVATE.VAL");
    EXPECT_EQ(files.modeWhileWriting, mode);
    EXPECT_EQ(modeOf("PRIVATE.VAL"), mode);
    EXPECT_EQ(entries(), (std::vector<std::string>{"PRIVATE.VAL"}));
  }
  // Regression: set-user-ID, set-group-ID and sticky bits were copied onto
  // the new report, so replacing a 4755 file gave a 4755 report.
  for (const mode_t mode : {mode_t{04755}, mode_t{02750}, mode_t{07644}}) {
    SCOPED_TRACE(mode);
    std::ofstream("PROGRAM.VAL") << "old";
    chmod("PROGRAM.VAL", mode);
    ModeRecordingStore files;
    keys.answer("program").answer("y");
    EXPECT_EQ(save(files), "PROGRAM.VAL");
    EXPECT_EQ(modeOf("PROGRAM.VAL"), mode & 0777);
    EXPECT_EQ(files.modeWhileWriting, mode & 0777);
  }
  // A new file gets what the umask leaves of 0666.
  const mode_t mask = umask(022);
  ModeRecordingStore files;
  keys.answer("fresh");
  EXPECT_EQ(save(files), "FRESH.VAL");
  umask(mask);
  EXPECT_EQ(files.modeWhileWriting, mode_t{0644});
  EXPECT_EQ(modeOf("FRESH.VAL"), mode_t{0644});
}

// Stands for a disk whose sync fails at the given call (1: the file, 2: its
// folder), and records what the target held at each sync.
class SyncRecordingStore : public SystemFileStore {
 public:
  explicit SyncRecordingStore(int failingCall) : failingCall_(failingCall) {}
  std::vector<std::string> targetAtSync;

 protected:
  int syncToDisk(int descriptor) override {
    targetAtSync.push_back(contentsOf("KEEP.VAL").substr(0, 3));
    if (static_cast<int>(targetAtSync.size()) == failingCall_) return EIO;
    return SystemFileStore::syncToDisk(descriptor);
  }

 private:
  int failingCall_;
};

// Regression: the save was flushed but never synced, so after a power loss the
// name could be left on an empty file, or the rename lost.
TEST_F(FileStore, FileIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
  std::ofstream("KEEP.VAL", std::ios::binary) << "old design\r\n";
  SyncRecordingStore files(0);
  keys.answer("keep").answer("y");
  EXPECT_EQ(save(files), "KEEP.VAL");
  // The file's sync saw the old target, the folder's the new one in place.
  EXPECT_EQ(files.targetAtSync, (std::vector<std::string>{"old", "TES"}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"KEEP.VAL"}));
}

TEST_F(FileStore, FailedSyncOfTheFileIsAFailedWrite) {
  std::ofstream("KEEP.VAL", std::ios::binary) << "old design\r\n";
  SyncRecordingStore files(1);  // the file's own sync fails: nothing replaced
  keys.answer("keep").answer("y").thenStop();
  EXPECT_THROW(save(files), testing_support::ScriptExhausted);
  expectRefusal(3, "ERROR - Cannot write file KEEP.VAL: Input/output error");
  EXPECT_EQ(contentsOf("KEEP.VAL"), "old design\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"KEEP.VAL"}));
}

// Stands for a process that has run out of descriptors when the folder is to
// be opened for its sync.
class NoDescriptorForTheFolderStore : public SystemFileStore {
 protected:
  int openFolder(const fs::path& /*folder*/) override {
    errno = EMFILE;
    return -1;
  }
};

// Regression: once the report had been renamed into place, a failed sync of
// its folder (EIO) or a folder that could not be opened for it (EMFILE) was
// reported as "Cannot write" and the name asked again, as if nothing had been
// written, while the new report stood under the name.
TEST_F(FileStore, FolderThatCannotBeSyncedLeavesTheReportSavedWithAWarning) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<SystemFileStore>()> store;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"sync fails", [] { return std::make_unique<SyncRecordingStore>(2); }, "Input/output error"},
      {"no descriptor", [] { return std::make_unique<NoDescriptorForTheFolderStore>(); },
       "Too many open files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream("KEEP.VAL", std::ios::binary) << "old design\r\n";
    const std::unique_ptr<SystemFileStore> files = c.store();
    ScriptedKeys caseKeys;
    Console caseConsole{caseKeys};
    ValuesFileHost host{*files, clock};
    std::string name;
    std::string defaultName = "TCVALUE.VAL";
    caseKeys.answer("keep").answer("y");
    EXPECT_EQ(writeValuesFile(caseConsole, host, records.view(), 8, name, defaultName), "KEEP.VAL");
    EXPECT_EQ(caseConsole.rowText(3),
              screenRow("Writing Tesla Coil parameter values on file KEEP.VAL"));
    EXPECT_EQ(caseConsole.rowText(4),
              screenRow(std::string("WARNING - Saved, but the folder could not be synced: ") +
                        c.reason + "."));
    EXPECT_EQ(caseConsole.rowText(5), screenRow("The file may not survive a power loss."));
    EXPECT_EQ(testing_support::fileLines(contentsOf("KEEP.VAL")).size(), 43u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"KEEP.VAL"}));
  }
}

struct EndOfRun {};

// A signal that ends the run while a save is written: the exception leaves
// the old file and no temporary.
TEST_F(FileStore, RunEndedBetweenThePiecesOfASaveLeavesTheOldFile) {
  std::ofstream("KEEP.VAL", std::ios::binary) << "old design\r\n";
  int calls = 0;
  SystemFileStore files([&calls] {
    ++calls;
    throw EndOfRun{};
  });
  EXPECT_THROW(files.replaceFile("KEEP.VAL", std::string(200 * 1024, 'x')), EndOfRun);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(contentsOf("KEEP.VAL"), "old design\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"KEEP.VAL"}));
  // Without an end, every piece of a long save is followed by the call.
  SystemFileStore counted([&calls] { ++calls; });
  calls = 0;
  const SaveOutcome outcome = counted.replaceFile("KEEP.VAL", std::string(200 * 1024, 'x'));
  EXPECT_EQ(outcome.failure, std::nullopt);
  EXPECT_EQ(outcome.durabilityDoubt, std::nullopt);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(fs::file_size("KEEP.VAL"), 200u * 1024u);
}

// Where a save can fail, and how: every step that reaches the system.
enum class SaveStep { Write, FileSync, FolderOpen, FolderSync };

class FaultAtOneStep : public SystemFileStore {
 public:
  FaultAtOneStep(SaveStep step, int error) : step_(step), error_(error) {}

 protected:
  int writeBytes(std::FILE* file, std::string_view bytes) override {
    if (step_ == SaveStep::Write) return error_;
    return SystemFileStore::writeBytes(file, bytes);
  }
  int syncToDisk(int descriptor) override {
    // The file is synced first, the folder after the rename.
    const bool isFolder = isFileSynced_;
    isFileSynced_ = true;
    if (step_ == (isFolder ? SaveStep::FolderSync : SaveStep::FileSync)) return error_;
    return SystemFileStore::syncToDisk(descriptor);
  }
  int openFolder(const fs::path& folder) override {
    if (step_ == SaveStep::FolderOpen) {
      errno = error_;
      return -1;
    }
    return SystemFileStore::openFolder(folder);
  }

 private:
  SaveStep step_;
  int error_;
  bool isFileSynced_ = false;
};

// Every failure at every step, over a new name and over an old file, with
// saves of several sizes: a save that failed leaves the old file (or none)
// and no temporary; one whose folder could not be synced leaves the new
// file, says so, and leaves no temporary either; a folder that cannot be
// read or synced at all (EACCES, EINVAL) is no failure.
TEST_F(FileStore, EveryFailureOfASaveLeavesTheOldFileOrTheNewOneAndNoTemporary) {
  struct Fault {
    SaveStep step;
    int error;
    enum { Fails, SavedInDoubt, Saved } outcome;
  };
  const Fault faults[] = {
      {SaveStep::Write, ENOSPC, Fault::Fails},
      {SaveStep::Write, EIO, Fault::Fails},
      {SaveStep::FileSync, EIO, Fault::Fails},
      {SaveStep::FolderOpen, EMFILE, Fault::SavedInDoubt},
      {SaveStep::FolderOpen, ENOMEM, Fault::SavedInDoubt},
      {SaveStep::FolderOpen, EACCES, Fault::Saved},
      {SaveStep::FolderSync, EIO, Fault::SavedInDoubt},
      {SaveStep::FolderSync, EINVAL, Fault::Saved},
  };
  for (const Fault& fault : faults) {
    for (const bool isOldFile : {false, true}) {
      for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{64 * 1024 + 1}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(fault.step) << " " << fault.error
                                        << " old " << isOldFile << " size " << size);
        fs::remove("COIL.VAL");
        if (isOldFile) std::ofstream("COIL.VAL", std::ios::binary) << "old";
        FaultAtOneStep files(fault.step, fault.error);
        const std::string bytes(size, 'n');
        const SaveOutcome outcome = files.replaceFile("COIL.VAL", bytes);
        EXPECT_EQ(outcome.failure.has_value(), fault.outcome == Fault::Fails);
        EXPECT_EQ(outcome.durabilityDoubt.has_value(), fault.outcome == Fault::SavedInDoubt);
        if (fault.outcome == Fault::Fails) {
          EXPECT_EQ(*outcome.failure, errorReason(fault.error));
          EXPECT_EQ(fs::exists("COIL.VAL"), isOldFile);
          if (isOldFile) {
            EXPECT_EQ(contentsOf("COIL.VAL"), "old");
          }
        } else {
          EXPECT_EQ(contentsOf("COIL.VAL"), bytes);
        }
        EXPECT_EQ(entries().size(), fs::exists("COIL.VAL") ? 1u : 0u) << "a temporary is left";
      }
    }
  }
}

// Whether the child, given two seconds, finds the name neither readable nor
// open to read: a store that tried to open a pipe with no writer would wait
// for ever, and the alarm ends the child instead of the test run.
bool isRefusedWithinTwoSeconds(const std::string& name) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(2);
    SystemFileStore files;
    const bool isRefused = !files.isReadable(name) && files.openForReading(name) == nullptr;
    _exit(isRefused ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Only a regular file is read: a folder reads as nothing, a device or a pipe
// might never end (or never open), directly or through a link.
TEST_F(FileStore, NothingButARegularFileIsOpenedToRead) {
  fs::create_directory("FOLDER.VAL");
  ASSERT_EQ(mkfifo("PIPE.VAL", 0600), 0);
  fs::create_symlink("PIPE.VAL", "TOPIPE.VAL");
  fs::create_symlink("/dev/zero", "ZERO.VAL");
  fs::create_symlink("FOLDER.VAL", "TOFOLDER.VAL");
  fs::create_symlink("TOPIPE.VAL", "CHAIN.VAL");
  for (const std::string name :
       {"FOLDER.VAL", "PIPE.VAL", "TOPIPE.VAL", "ZERO.VAL", "TOFOLDER.VAL", "CHAIN.VAL"}) {
    EXPECT_TRUE(isRefusedWithinTwoSeconds(name)) << name;
  }
  std::ofstream("PLAIN.VAL") << "x";
  fs::create_symlink("PLAIN.VAL", "TOPLAIN.VAL");
  SystemFileStore files;
  EXPECT_TRUE(files.isReadable("TOPLAIN.VAL"));
  EXPECT_NE(files.openForReading("TOPLAIN.VAL"), nullptr);
}

}  // namespace
}  // namespace quellor
