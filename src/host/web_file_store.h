// The values files of the page: the program's own file store on the folder
// the page keeps in the browser's storage. A save is finished only once the
// folder is kept there again, so a page closed right after it loses nothing.
#pragma once

#include "host/system_file_store.h"

namespace quellor {

class WebFileStore : public SystemFileStore {
 public:
  SaveOutcome replaceFile(const std::string& name, std::string_view bytes) override;

 protected:
  // The folder lives in the page's memory: a file reaches the browser's
  // storage when the page keeps it, after the rename. The platform's own sync
  // would copy the whole folder there instead, and so remove the files
  // another tab has kept since this one read the folder.
  int syncToDisk(int descriptor) override;
};

}  // namespace quellor
