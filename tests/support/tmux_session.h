// Drives a program in a tmux window for end-to-end tests: start it in a
// window of a given size, type keys, read the screen back as UTF-8 rows. Each
// session has its own server (a private socket), so tests never meet each
// other or the user's tmux. Every wait is bounded.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quellor::testing_support {

struct CommandResult {
  int exitStatus = -1;  // -1 when the command could not be run or was killed
  std::string output;   // standard output and standard error together
};

// Runs a program (found through PATH) with these arguments and waits for it.
CommandResult runCommand(const std::vector<std::string>& arguments);

bool isTmuxAvailable();

// Calls `isDone` every 20 ms until it returns true or `limit` has passed;
// returns its last answer.
bool waitUntil(const std::function<bool()>& isDone,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

// What a pane shows at one moment: its rows (trailing blanks cut) and its
// cursor (zero-based column and row), read by one tmux command so the two
// belong together.
struct PaneState {
  std::vector<std::string> rows;
  std::pair<int, int> cursor{-1, -1};
  bool operator==(const PaneState&) const = default;
};

class TmuxSession {
 public:
  // Starts `shellCommand` (run by sh) in a detached window of the given size,
  // in `workingDirectory`. The status line is off, so the window is all pane,
  // and the pane stays on screen after the command ends.
  TmuxSession(const std::string& shellCommand, int columns, int rows,
              const std::string& workingDirectory);
  ~TmuxSession();  // stops the server and whatever still runs in it
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool isStarted() const { return isStarted_; }
  // Keys by tmux name, one after the other: "N", "Enter", "C-c", "Escape".
  void sendKeys(const std::vector<std::string>& keys);
  void resize(int columns, int rows);

  // The pane's rows as UTF-8, trailing blanks cut.
  std::vector<std::string> captureRows();
  // Rows and cursor together.
  PaneState capture();
  // Zero-based column and row of the pane's cursor.
  std::pair<int, int> cursor();
  // A tmux format expanded for the pane, such as "#{pane_tty}".
  std::string paneFormat(const std::string& format);
  // Polls the screen until some row contains `text`; false after `limit`.
  bool waitForText(const std::string& text,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Polls the screen until it equals `rows` (trailing blanks ignored).
  bool waitForRows(const std::vector<std::string>& rows,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Polls rows and cursor together until `isExpected` holds for one capture;
  // the last capture stays in lastPane() for the failure message.
  bool waitForPane(const std::function<bool(const PaneState&)>& isExpected,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Until the pane shows exactly these rows with the cursor there.
  bool waitForScreen(const std::vector<std::string>& rows, std::pair<int, int> cursor,
                     std::chrono::milliseconds limit = std::chrono::seconds(10));
  const PaneState& lastPane() const { return lastPane_; }

 private:
  CommandResult tmux(std::vector<std::string> arguments);

  std::string socketName_;
  bool isStarted_ = false;
  PaneState lastPane_;
};

// The text without its trailing blanks.
std::string withoutTrailingBlanks(std::string text);

}  // namespace quellor::testing_support
