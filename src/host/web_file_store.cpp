/*
 * Saves through the base store, then has the page keep the file; a failure of either fails the
 * save.
 */
#include "host/web_file_store.h"

#include "host/page_bridge.h"

namespace quellor {

SaveOutcome WebFileStore::replaceFile(const std::string& name, std::string_view bytes) {
  SaveOutcome outcome = SystemFileStore::replaceFile(name, bytes);
  if (outcome.failure) return outcome;
  const std::string notKept = page::keepSavedFile(name);
  // By now the folder already holds the new bytes, even though failure is returned.
  if (!notKept.empty()) return {.failure = notKept};
  return outcome;
}

int WebFileStore::syncToDisk(int /*descriptor*/) { return 0; }

}  // namespace quellor
