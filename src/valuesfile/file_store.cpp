// The names a save and a load use, apart from the file system that holds
// them: the temporary of a save and the match of a name in any case.
#include "valuesfile/file_store.h"

#include <algorithm>
#include <charconv>

namespace quellor {

namespace {

// A temporary is ".", the target's name, ".", the saving process's id and
// this ending. The longest name most file systems take, and room for the
// longest process id, bound the part of the target's name it keeps.
constexpr std::string_view TemporaryEnding = ".quellor.tmp";
constexpr std::size_t LongestFileName = 255;
constexpr std::size_t LongestProcessId = 10;  // the digits of a 32-bit id
constexpr std::size_t KeptTargetLength =
    LongestFileName - 2 - LongestProcessId - TemporaryEnding.size();

std::string_view keptTargetPart(std::string_view targetName) {
  return targetName.substr(0, std::min(targetName.size(), KeptTargetLength));
}

}  // namespace

std::string temporaryNameFor(std::string_view targetName, long processId) {
  return "." + std::string(keptTargetPart(targetName)) + "." + std::to_string(processId) +
         std::string(TemporaryEnding);
}

std::optional<long> temporaryProcessOf(std::string_view entryName, std::string_view targetName) {
  const std::string_view kept = keptTargetPart(targetName);
  if (entryName.size() < 2 + kept.size() + TemporaryEnding.size()) return std::nullopt;
  if (entryName[0] != '.' || entryName.substr(1, kept.size()) != kept ||
      entryName[1 + kept.size()] != '.') {
    return std::nullopt;
  }
  std::string_view digits = entryName.substr(2 + kept.size());
  if (!digits.ends_with(TemporaryEnding)) return std::nullopt;
  digits.remove_suffix(TemporaryEnding.size());
  if (digits.empty() || digits.size() > LongestProcessId ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long processId = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), processId);
  return processId;
}

bool isLinkSafeToFollow(const LinkInFolder& link, long user) {
  using std::filesystem::perms;
  const bool isSharedFolder = (link.folderPermissions & perms::sticky_bit) != perms::none &&
                              (link.folderPermissions & perms::others_write) != perms::none;
  return !isSharedFolder || link.linkOwner == user || link.linkOwner == link.folderOwner;
}

bool isSameNameIgnoringCase(std::string_view a, std::string_view b) {
  const auto capital = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return capital(x) == capital(y);
         });
}

}  // namespace quellor
