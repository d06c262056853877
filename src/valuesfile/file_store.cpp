// The values file on the host's file system. A save goes to a temporary in
// the target's folder, created exclusively so that nothing there is ever
// clobbered, and is renamed over the target only after every byte has been
// written and flushed; any failure removes the temporary again.
#include "valuesfile/file_store.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace quellor {

namespace fs = std::filesystem;

namespace {

constexpr int TemporaryNameAttempts = 16;

bool isRegularFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(fs::status(path, ignored));
}

// The failure of the last C library call, never 0.
int lastError() { return errno != 0 ? errno : EIO; }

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

int SystemFileStore::writeBytes(std::FILE* file, std::string_view bytes) {
  return writeAndFlush(file, bytes);
}

bool SystemFileStore::isReadable(const std::string& name) {
  if (!isRegularFile(name)) return false;
  std::ifstream file(name, std::ios::binary);
  return file.is_open();
}

std::unique_ptr<std::istream> SystemFileStore::openForReading(const std::string& name) {
  // Only a regular file: a folder reads as nothing, and a device or a pipe
  // might never end.
  if (!isRegularFile(name)) return nullptr;
  auto file = std::make_unique<std::ifstream>(name, std::ios::binary);
  if (!file->is_open()) return nullptr;
  return file;
}

std::optional<std::string> SystemFileStore::replaceFile(const std::string& name,
                                                        std::string_view bytes) {
  if (name.empty()) return errorReason(ENOENT);
  std::error_code error;
  fs::path target(name);
  // A link is followed: the file it names is replaced and the link stays.
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    fs::path resolved = fs::weakly_canonical(target, error);
    if (error) return error.message();
    target = resolved;
  }
  const fs::file_status status = fs::status(target, error);
  if (fs::is_directory(status)) return errorReason(EISDIR);
  const bool isReplacing = fs::is_regular_file(status);
  // Renaming over a device or a pipe would replace the node itself.
  if (fs::exists(status) && !isReplacing) return std::string("Not a regular file");
  if (isReplacing) {
    // A file that cannot be written is refused, as creating it would be; the
    // probe in append mode changes nothing.
    errno = 0;
    std::FILE* probe = std::fopen(target.c_str(), "ab");
    if (probe == nullptr) return errorReason(lastError());
    std::fclose(probe);
  }

  const fs::path folder = target.parent_path();
  std::random_device entropy;
  fs::path temporary;
  std::FILE* file = nullptr;
  int openError = 0;
  for (int attempt = 0; attempt < TemporaryNameAttempts && file == nullptr; ++attempt) {
    // A short name of its own, so that a target name near the length limit
    // still leaves room for it.
    temporary = folder / (".quellor-" + std::to_string(entropy()) + ".tmp");
    errno = 0;
    // "x": created here or not at all, never an existing file opened.
    file = std::fopen(temporary.c_str(), "wbx");
    openError = file == nullptr ? lastError() : 0;
    if (file == nullptr && openError != EEXIST) break;
  }
  if (file == nullptr) return errorReason(openError);

  int writeError = writeBytes(file, bytes);
  errno = 0;
  if (std::fclose(file) != 0 && writeError == 0) writeError = lastError();
  if (writeError != 0) {
    fs::remove(temporary, error);
    return errorReason(writeError);
  }
  if (isReplacing) {
    fs::permissions(temporary, fs::status(target, error).permissions(), error);
  }
  fs::rename(temporary, target, error);
  if (error) {
    const std::string reason = error.message();
    fs::remove(temporary, error);
    return reason;
  }
  return std::nullopt;
}

}  // namespace quellor
