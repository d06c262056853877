// The values file on the host's file system. A save goes to a temporary in
// the target's folder, created exclusively (so that nothing there is ever
// clobbered) with the target's permissions from the start, and is renamed over
// the target only after every byte has been written and synced to the disk;
// the folder is synced after the rename. Any failure removes the temporary
// again, and a save clears away the temporaries of its target that saves
// killed midway left behind.
//
// It speaks POSIX besides the standard library: the syncs, the permissions
// of a descriptor and the test whether the process that left a temporary still
// runs have no portable C++ form. The names of the temporaries are the values
// file's own rule (valuesfile/file_store.h).
#include "host/system_file_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace quellor {

namespace fs = std::filesystem;

namespace {

// A save is written in pieces of this size, with the recorded signals let in
// between them.
constexpr std::size_t WriteChunkSize = 64 * 1024;

bool isRegularFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(fs::status(path, ignored));
}

// The failure of the last C library call, never 0.
int lastError() { return errno != 0 ? errno : EIO; }

// Whether a temporary that process left may go: this process writes no other
// save while it starts one, and of any other process only one that is gone
// for certain; a process of another user (EPERM) may still be writing.
bool isLeftBehind(long processId) {
  if (processId == static_cast<long>(getpid())) return true;
  if (processId <= 0 || processId > static_cast<long>(INT32_MAX)) return false;
  return kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

// Removes the temporaries of saves of that target whose process is gone.
void removeLeftoverTemporaries(const fs::path& folder, std::string_view targetName) {
  std::error_code error;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const std::string entryName = entries->path().filename().string();
    const std::optional<long> processId = temporaryProcessOf(entryName, targetName);
    if (!processId || !isLeftBehind(*processId)) continue;
    std::error_code ignored;
    // Only a plain file: a link or a folder of that name is no temporary of ours.
    if (fs::is_regular_file(fs::symlink_status(entries->path(), ignored))) {
      fs::remove(entries->path(), ignored);
    }
  }
}

// A name resolved link by link, as the system resolves it, with every link
// met on the way judged by the rule of planted links.
struct ResolvedName {
  fs::path path;                       // the name with no link left in it
  std::optional<std::string> refusal;  // a link that must not be followed
};

// The longest chain of links followed, as the system's own limit.
constexpr int MostLinksFollowed = 40;

ResolvedName resolveLinks(const fs::path& name) {
  std::deque<fs::path> pending(name.begin(), name.end());
  // What is resolved so far holds no link, so ".." may be taken from it by
  // its text: its parent is the folder it really stands in.
  fs::path resolved;
  int linksFollowed = 0;
  while (!pending.empty()) {
    const fs::path part = pending.front();
    pending.pop_front();
    if (part == "/") {
      resolved = "/";
      continue;
    }
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (resolved.empty() || resolved.filename() == "..") {
        resolved /= "..";
      } else if (resolved != "/") {
        resolved = resolved.parent_path();
      }
      continue;
    }
    const fs::path candidate = resolved / part;
    struct stat linkInfo {};
    if (lstat(candidate.c_str(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode)) {
      resolved = candidate;
      continue;
    }
    struct stat folderInfo {};
    const fs::path folder = resolved.empty() ? fs::path(".") : resolved;
    if (stat(folder.c_str(), &folderInfo) == 0) {
      const LinkInFolder link{static_cast<fs::perms>(folderInfo.st_mode) & fs::perms::mask,
                              static_cast<long>(folderInfo.st_uid),
                              static_cast<long>(linkInfo.st_uid)};
      if (!isLinkSafeToFollow(link, static_cast<long>(geteuid()))) {
        return {candidate, std::string(PlantedLinkRefusal)};
      }
    }
    std::error_code error;
    // A link that names nothing stands for itself: a save replaces the link.
    if (!fs::exists(fs::status(candidate, error))) {
      resolved = candidate;
      continue;
    }
    const fs::path target = fs::read_symlink(candidate, error);
    if (error || ++linksFollowed > MostLinksFollowed) {
      // Left to the system, which reports the loop or the failure itself.
      resolved = candidate;
      continue;
    }
    // The link's own text takes its place, read from the link's folder.
    std::vector<fs::path> targetParts(target.begin(), target.end());
    for (auto it = targetParts.rbegin(); it != targetParts.rend(); ++it) pending.push_front(*it);
  }
  return {resolved, std::nullopt};
}

// The temporary of one save: closed, and removed unless it became the target,
// on every way out of the save, an exception included.
struct Temporary {
  fs::path path;
  std::FILE* file = nullptr;
  bool isRenamed = false;

  Temporary() = default;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (file != nullptr) std::fclose(file);
    if (!isRenamed && !path.empty()) {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  }
  // 0, or the error number of a failed close.
  int close() {
    errno = 0;
    const int result = std::fclose(file);
    file = nullptr;
    return result == 0 ? 0 : lastError();
  }
};

// Creates the temporary exclusively. A replaced file's permissions are given
// to it before any byte is in it, so the new contents are never readable by
// more people than the old ones were; a new file gets what the umask leaves.
int createTemporary(Temporary& temporary, const std::optional<fs::perms>& targetPermissions) {
  errno = 0;
  const int descriptor = open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              targetPermissions ? S_IRUSR | S_IWUSR : 0666);
  if (descriptor < 0) return lastError();
  if (targetPermissions) {
    // A file system without permissions refuses; the file then has its own.
    fchmod(descriptor, static_cast<mode_t>(*targetPermissions & fs::perms::mask));
  }
  errno = 0;
  temporary.file = fdopen(descriptor, "wb");
  if (temporary.file == nullptr) {
    const int error = lastError();
    ::close(descriptor);
    return error;
  }
  return 0;
}

}  // namespace

std::string errorReason(int errorNumber) {
  return std::error_code(errorNumber, std::generic_category()).message();
}

int writeAndFlush(std::FILE* file, std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return lastError();
  errno = 0;
  if (std::fflush(file) != 0) return lastError();
  return 0;
}

SystemFileStore::SystemFileStore(std::function<void()> betweenChunks)
    : betweenChunks_(std::move(betweenChunks)) {}

int SystemFileStore::writeBytes(std::FILE* file, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::string_view chunk = bytes.substr(0, WriteChunkSize);
    if (const int error = writeAndFlush(file, chunk); error != 0) return error;
    bytes.remove_prefix(chunk.size());
    if (betweenChunks_) betweenChunks_();
  }
  return 0;
}

int SystemFileStore::syncToDisk(int descriptor) {
  int result = 0;
  do {
    errno = 0;
    result = fsync(descriptor);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : lastError();
}

bool SystemFileStore::isReadable(const std::string& name) {
  const ResolvedName resolved = resolveLinks(name);
  if (resolved.refusal || !isRegularFile(resolved.path)) return false;
  std::ifstream file(resolved.path, std::ios::binary);
  return file.is_open();
}

std::unique_ptr<std::istream> SystemFileStore::openForReading(const std::string& name) {
  const ResolvedName resolved = resolveLinks(name);
  if (resolved.refusal) return nullptr;
  // Only a regular file: a folder reads as nothing, and a device or a pipe
  // might never end.
  if (!isRegularFile(resolved.path)) return nullptr;
  auto file = std::make_unique<std::ifstream>(resolved.path, std::ios::binary);
  if (!file->is_open()) return nullptr;
  return file;
}

std::optional<std::string> SystemFileStore::readRefusal(const std::string& name) {
  return resolveLinks(name).refusal;
}

std::string SystemFileStore::nameToRead(const std::string& foldedName) {
  std::error_code error;
  if (foldedName.empty() || fs::exists(fs::status(foldedName, error))) return foldedName;
  const std::size_t lastPart = foldedName.rfind('/') + 1;  // 0 without a folder
  const std::string folder = foldedName.substr(0, lastPart);
  const std::string_view wanted = std::string_view(foldedName).substr(lastPart);
  if (wanted.empty()) return foldedName;
  std::vector<std::string> matches;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    std::string entryName = entries->path().filename().string();
    if (isSameNameIgnoringCase(entryName, wanted) && isRegularFile(entries->path())) {
      matches.push_back(std::move(entryName));
    }
  }
  if (matches.empty()) return foldedName;
  // The folders as typed, the file's own name as the disk spells it.
  return folder + *std::min_element(matches.begin(), matches.end());
}

SaveOutcome SystemFileStore::replaceFile(const std::string& name, std::string_view bytes) {
  if (name.empty()) return {.failure = errorReason(ENOENT)};
  std::error_code error;
  // A link to a file is followed: the file it names is replaced and the link
  // stays. A link that names nothing is replaced by the saved file itself.
  // A link another user planted in a shared folder is not followed at all.
  const ResolvedName resolved = resolveLinks(name);
  if (resolved.refusal) return {.failure = resolved.refusal};
  const fs::path target = resolved.path.empty() ? fs::path(".") : resolved.path;
  const fs::file_status status = fs::status(target, error);
  if (fs::is_directory(status)) return {.failure = errorReason(EISDIR)};
  const bool isReplacing = fs::is_regular_file(status);
  // Renaming over a device or a pipe would replace the node itself.
  if (fs::exists(status) && !isReplacing) return {.failure = "Not a regular file"};
  if (isReplacing) {
    // A file that cannot be written is refused, as creating it would be. The
    // probe opens for appending and changes nothing; it creates nothing and
    // follows no link, so a link put in the file's place since it was
    // resolved cannot make it write elsewhere.
    errno = 0;
    const int probe = open(target.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (probe < 0) return {.failure = errorReason(lastError())};
    ::close(probe);
  }

  const fs::path folder = target.parent_path();
  const std::string targetName = target.filename().string();
  // A save killed midway left its temporary; no later save could ever finish
  // it, so the first save of the same name clears it away.
  removeLeftoverTemporaries(folder, targetName);
  Temporary temporary;
  temporary.path = folder / temporaryNameFor(targetName, static_cast<long>(getpid()));
  // The read and write bits of the file replaced, and only those: a report is
  // no program, and set-user-ID or set-group-ID bits on it would be a hazard.
  const std::optional<fs::perms> targetPermissions =
      isReplacing ? std::optional<fs::perms>(status.permissions() & fs::perms::all) : std::nullopt;
  if (const int openError = createTemporary(temporary, targetPermissions); openError != 0) {
    temporary.path.clear();  // not ours: never created
    return {.failure = errorReason(openError)};
  }

  // The bytes must be on the disk before the rename is: a rename that reached
  // the disk first would leave the name on an empty or partial file.
  int writeError = writeBytes(temporary.file, bytes);
  if (writeError == 0) writeError = syncToDisk(fileno(temporary.file));
  if (const int closeError = temporary.close(); writeError == 0) writeError = closeError;
  if (writeError != 0) return {.failure = errorReason(writeError)};
  fs::rename(temporary.path, target, error);
  if (error) return {.failure = error.message()};
  temporary.isRenamed = true;

  // From here the new file is in place whatever happens: what remains is to
  // make its name last. The rename is an entry of the folder, on the disk
  // only once the folder is synced. A folder that cannot be opened to read
  // (write and search permission only) or a file system that syncs no folders
  // (EINVAL) leave nothing more to do; any other failure leaves a file saved
  // that a power loss could still take away.
  errno = 0;
  const int folderDescriptor = openFolder(folder.empty() ? fs::path(".") : folder);
  if (folderDescriptor < 0) {
    const int openError = lastError();
    if (openError == EACCES) return {};
    return {.durabilityDoubt = errorReason(openError)};
  }
  const int folderError = syncToDisk(folderDescriptor);
  ::close(folderDescriptor);
  if (folderError != 0 && folderError != EINVAL) {
    return {.durabilityDoubt = errorReason(folderError)};
  }
  return {};
}

int SystemFileStore::openFolder(const fs::path& folder) {
  return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace quellor
