#include "host/web_file_store.h"

#include "host/page_bridge.h"

namespace quellor {

std::optional<std::string> WebFileStore::replaceFile(const std::string& name,
                                                     std::string_view bytes) {
  std::optional<std::string> failure = SystemFileStore::replaceFile(name, bytes);
  if (failure) return failure;
  const std::string notKept = page::keepSavedFile(name);
  if (!notKept.empty()) return notKept;
  return std::nullopt;
}

int WebFileStore::syncToDisk(int /*descriptor*/) { return 0; }

}  // namespace quellor
