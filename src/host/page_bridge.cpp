// Each call is a small piece of JavaScript that hands over to the page object
// of web/page.js (Module.page). The waits are asynchronous on the page's
// side; Asyncify suspends the program inside them and resumes it after, so
// the C++ above reads as plain blocking calls.
#include "host/page_bridge.h"

#include <emscripten.h>

#include <array>

// clang-format off
EM_JS(void, pageWrite, (const char* data, int length), {
  Module.page.write(HEAPU8.slice(data, data + length));
});

EM_ASYNC_JS(void, pageWaitForKeyBytes, (int timeoutMilliseconds), {
  await Module.page.waitForKeyBytes(timeoutMilliseconds);
});

EM_JS(int, pageTakeKeyBytes, (char* buffer, int capacity), {
  const bytes = Module.page.takeKeyBytes(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

EM_JS(int, pageTakeInterrupt, (), {
  return Module.page.takeInterrupt() ? 1 : 0;
});

EM_ASYNC_JS(void, pageYield, (), {
  await Module.page.yieldToPage();
});

EM_ASYNC_JS(int, pageKeepSavedFile, (const char* name), {
  return (await Module.page.keepSavedFile(UTF8ToString(name))) ? 1 : 0;
});

EM_ASYNC_JS(void, pageWaitForNewRun, (), {
  await Module.page.waitForNewRun();
});
EM_JS(void, pageReportFailure, (const char* what), {
  Module.page.reportFailure(UTF8ToString(what));
});
// clang-format on

namespace quellor::page {

void writeToTerminal(std::string_view bytes) {
  if (bytes.empty()) return;
  pageWrite(bytes.data(), static_cast<int>(bytes.size()));
}

void waitForKeyBytes(int timeoutMilliseconds) { pageWaitForKeyBytes(timeoutMilliseconds); }

std::string takeKeyBytes() {
  std::string bytes;
  std::array<char, 256> buffer{};
  for (;;) {
    const int count = pageTakeKeyBytes(buffer.data(), static_cast<int>(buffer.size()));
    if (count <= 0) return bytes;
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
  }
}

bool takeInterrupt() { return pageTakeInterrupt() != 0; }

void yieldToPage() { pageYield(); }

std::string keepSavedFile(const std::string& name) {
  if (pageKeepSavedFile(name.c_str()) != 0) return {};
  return "The browser's storage did not keep it";
}

void reportFailure(const char* what) { pageReportFailure(what); }

void waitForNewRun() { pageWaitForNewRun(); }

}  // namespace quellor::page
