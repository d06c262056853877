// The calls between the program and its page. The page's side is the
// JavaScript in web/page.js; each function here is one message across.
#pragma once

#include <string>
#include <string_view>

namespace quellor::page {

// Bytes for the terminal widget, exactly as a terminal would receive them.
void writeToTerminal(std::string_view bytes);
// Suspends until the page holds key bytes, or, with a timeout in
// milliseconds (0: none), until that time has passed.
void waitForKeyBytes(int timeoutMilliseconds);
// The key bytes the page holds, taken from it: "" when there are none.
std::string takeKeyBytes();
// Whether Ctrl-C was pressed since the last ask: it ends the run at once, as
// at a terminal, whatever the program is doing.
bool takeInterrupt();
// Lets the page run once (draw the widget, queue keys), then goes on.
void yieldToPage();
// The files folder was changed: the page keeps it in the browser's storage,
// lists it again and offers the saved file for download. "" when kept.
std::string keepSavedFile(const std::string& name);
// A failure that ended the run, shown under the terminal.
void reportFailure(const char* what);
// The run ended: the last screen stays, and this returns when the page asks
// for a new run.
void waitForNewRun();

}  // namespace quellor::page
