// The host file system as the values file uses it: the existence test before
// overwriting, the replacement of a whole file, and opening a file to read;
// and the names the stores give the files they write. The real file system is
// host/system_file_store.h; tests put their own store in its place to stand
// for faults of the medium.
#pragma once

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

// The name of the temporary through which the process with that id saves the
// file of that name (the name without its folder): hidden, after the target,
// shortened so that it stays within the length limit of a name.
std::string temporaryNameFor(std::string_view targetName, long processId);

// The saving process's id in the name of a temporary of that target's saves
// (as temporaryNameFor names them); nothing for any other name.
std::optional<long> temporaryProcessOf(std::string_view entryName, std::string_view targetName);

// Whether two names of files are the same in any mix of capitals and small
// letters: the name a load looks for in a folder.
bool isSameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace quellor
