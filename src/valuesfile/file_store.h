// The host file system as the values file uses it: the existence test before
// overwriting, the replacement of a whole file, and opening a file to read.
// Tests put their own store in its place to stand for faults of the medium.
#pragma once

#include <cstdio>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quellor {

class FileStore {
 public:
  virtual ~FileStore() = default;
  // Whether a regular file of that name opens for reading.
  virtual bool isReadable(const std::string& name) = 0;
  // Replaces the whole file, or leaves everything as it was and says why not
  // ("No such file or directory", "No space left on device", ...).
  virtual std::optional<std::string> replaceFile(const std::string& name,
                                                 std::string_view bytes) = 0;
  // The regular file of that name opened for reading; null when there is none
  // or it cannot be opened.
  virtual std::unique_ptr<std::istream> openForReading(const std::string& name) = 0;
  // The name a load opens for the folded name it was given: that name where
  // it exists; otherwise the file of its folder whose name is the same in any
  // mix of capitals and small letters (the first in sorted order if several
  // are); otherwise the name itself. A store without such files keeps it.
  virtual std::string nameToRead(const std::string& foldedName) { return foldedName; }
};

// The real file system. A file is replaced through a temporary in the same
// folder, named after the target and the saving process, that is renamed over
// it only once it is complete and on the disk; the folder is then synced too,
// so that after a power loss the name holds the old file or the new one,
// never an empty or partial one.
class SystemFileStore : public FileStore {
 public:
  SystemFileStore() = default;
  // betweenChunks runs after each piece of a save written (64 KiB): the
  // program lets its recorded signals in there. It may throw to end the run;
  // the temporary is then removed and the old file stays.
  explicit SystemFileStore(std::function<void()> betweenChunks);

  bool isReadable(const std::string& name) override;
  std::optional<std::string> replaceFile(const std::string& name, std::string_view bytes) override;
  std::unique_ptr<std::istream> openForReading(const std::string& name) override;
  std::string nameToRead(const std::string& foldedName) override;

 protected:
  // Puts the bytes into the open temporary and flushes them to the system;
  // 0, or the error number of the failure. A test overrides it to stand for a
  // full disk.
  virtual int writeBytes(std::FILE* file, std::string_view bytes);
  // Brings what was written to the open file or folder onto the disk itself;
  // 0, or the error number of the failure. A test overrides it to stand for a
  // disk that fails.
  virtual int syncToDisk(int descriptor);

 private:
  std::function<void()> betweenChunks_;
};

// The default writeBytes: all the bytes, then a flush; 0 or the error number.
int writeAndFlush(std::FILE* file, std::string_view bytes);

// The system's words for an error number ("No such file or directory").
std::string errorReason(int errorNumber);

// The name of the temporary through which the process with that id saves the
// file of that name (the name without its folder): hidden, after the target,
// shortened so that it stays within the length limit of a name.
std::string temporaryNameFor(std::string_view targetName, long processId);

}  // namespace quellor
