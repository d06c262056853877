// The host file system as the values file uses it: the existence test before
// overwriting, the replacement of a whole file, and opening a file to read;
// and the names the stores give the files they write. The real file system is
// host/system_file_store.h; tests put their own store in its place to stand
// for faults of the medium.
#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quellor {

// What became of a save.
struct SaveOutcome {
  // Why nothing was saved ("No such file or directory", "No space left on
  // device", ...): any earlier file of that name is as it was.
  std::optional<std::string> failure = std::nullopt;
  // The new file is in place, but its folder's entry for it could not be
  // brought onto the disk, so it may not survive a power loss: why.
  std::optional<std::string> durabilityDoubt = std::nullopt;
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  // Whether a regular file of that name opens for reading.
  virtual bool isReadable(const std::string& name) = 0;
  // Replaces the whole file, or leaves everything as it was and says why not.
  virtual SaveOutcome replaceFile(const std::string& name, std::string_view bytes) = 0;
  // The regular file of that name opened for reading; null when there is none
  // or it cannot be opened.
  virtual std::unique_ptr<std::istream> openForReading(const std::string& name) = 0;
  // Why a load must not open that name though it may exist (a link another
  // user planted in a shared folder); nothing when no such rule forbids it.
  virtual std::optional<std::string> readRefusal(const std::string& /*name*/) {
    return std::nullopt;
  }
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

// A symbolic link met on the way to a file, as the rule below judges it.
struct LinkInFolder {
  std::filesystem::perms folderPermissions;  // of the folder that holds the link
  long folderOwner = 0;
  long linkOwner = 0;
};

// Whether a link may be followed by that user: not when it stands in a
// sticky folder that everyone may write (as the system's temporary folder is)
// and belongs neither to the user nor to the folder's owner. There anyone
// could have planted it, pointing at a file of the user's own, and following
// it would replace that file: the rule the kernel itself applies where it is
// set to protect such links.
bool isLinkSafeToFollow(const LinkInFolder& link, long user);

// The refusal a save or load of a planted link is given.
inline constexpr std::string_view PlantedLinkRefusal = "another user's link in a shared folder";

// Whether two names of files are the same in any mix of capitals and small
// letters: the name a load looks for in a folder.
bool isSameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace quellor
