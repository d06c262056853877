// The host file system as the values file uses it: the existence test before
// overwriting, the replacement of a whole file, and opening a file to read.
// Tests put their own store in its place to stand for faults of the medium.
#pragma once

#include <cstdio>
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
};

// The real file system. A file is replaced through a temporary in the same
// folder that is renamed over it only once it is complete and flushed, so a
// failed save never leaves a half-written file under the user's name and an
// existing file stays untouched until then.
class SystemFileStore : public FileStore {
 public:
  bool isReadable(const std::string& name) override;
  std::optional<std::string> replaceFile(const std::string& name, std::string_view bytes) override;
  std::unique_ptr<std::istream> openForReading(const std::string& name) override;

 protected:
  // Puts the bytes into the open temporary and flushes them to the system;
  // 0, or the error number of the failure. A test overrides it to stand for a
  // full disk.
  virtual int writeBytes(std::FILE* file, std::string_view bytes);
};

// The default writeBytes: all the bytes, then a flush; 0 or the error number.
int writeAndFlush(std::FILE* file, std::string_view bytes);

// The system's words for an error number ("No such file or directory").
std::string errorReason(int errorNumber);

}  // namespace quellor
