// The real file system under the values file: the one store of the terminal
// program, and the base of the page's.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "valuesfile/file_store.h"

namespace quellor {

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
  SaveOutcome replaceFile(const std::string& name, std::string_view bytes) override;
  std::unique_ptr<std::istream> openForReading(const std::string& name) override;
  std::optional<std::string> readRefusal(const std::string& name) override;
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
  // Opens the folder of a saved file to sync it; the descriptor, or -1 with
  // errno set. A test overrides it to stand for a process out of descriptors.
  virtual int openFolder(const std::filesystem::path& folder);

 private:
  std::function<void()> betweenChunks_;
};

// The default writeBytes: all the bytes, then a flush; 0 or the error number.
int writeAndFlush(std::FILE* file, std::string_view bytes);

// The system's words for an error number ("No such file or directory").
std::string errorReason(int errorNumber);

}  // namespace quellor
