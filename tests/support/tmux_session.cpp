// tmux driving for end-to-end tests, through posix_spawn and pipes.
#include "support/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "support/pty_process.h"
#include "support/terminal_suite.h"

// POSIX has the program declare this itself; the spawn below needs it to pass on an edited
// environment.
extern char** environ;

namespace quellor::testing_support {

namespace {

// Together with the process id this keeps socket names apart, both within one test program and
// between programs running side by side.
std::atomic<int> sessionCounter{0};

// The environment without TMUX, so a test run inside tmux still starts its
// own private server.
std::vector<char*> environmentWithoutTmux() {
  // The pointers are borrowed from environ, not copied, so the list must be used before anything
  // changes the environment.
  std::vector<char*> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    // The "=" is part of the match, so only these two variables are dropped; one such as
    // TMUX_TMPDIR stays.
    if (std::strncmp(*variable, "TMUX=", 5) == 0 ||
        std::strncmp(*variable, "TMUX_PANE=", 10) == 0) {
      continue;
    }
    variables.push_back(*variable);
  }
  variables.push_back(nullptr);
  return variables;
}

}  // namespace

// Output is read to its end before the child is reaped, so a child that writes more than the pipe
// holds cannot block for ever. The read ends only when every copy of the write end is closed,
// including those held by the child's own children. Each early return leaves exitStatus at -1.
CommandResult runCommand(const std::vector<std::string>& arguments) {
  CommandResult result;
  int outputPipe[2];
  if (pipe(outputPipe) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The child carries out these actions in the order added, so both duplicates must come before
  // the pipe's own descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, outputPipe[0]);
  posix_spawn_file_actions_addclose(&actions, outputPipe[1]);
  std::vector<char*> argv;
  // The pointers lead into the caller's strings, which outlive the spawn. The list must not be
  // empty, as argv[0] names the program.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> environment = environmentWithoutTmux();
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go before the loop below, or read would never report
  // the end of the output.
  close(outputPipe[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(outputPipe[0], buffer, sizeof buffer)) > 0) {
      result.output.append(buffer, static_cast<std::size_t>(count));
    }
  }
  close(outputPipe[0]);
  if (spawned != 0) return result;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  // A child ended by a signal has no exit code and keeps the -1.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

bool isTmuxAvailable() { return runCommand({"tmux", "-V"}).exitStatus == 0; }

// The condition is tested before the clock, so even a zero limit asks once. A slow isDone can
// overrun the limit, since it is not interrupted.
bool waitUntil(const std::function<bool()>& isDone, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (isDone()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TmuxSession::TmuxSession(const std::string& shellCommand, int columns, int rows,
                         const std::string& workingDirectory) {
  expectTerminalSuite();
  socketName_ = "quellor-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessionCounter);
  const std::string configPath = workingDirectory + "/tmux.conf";
  {
    // The enclosing block ends the stream's life, so the settings are flushed and the file closed
    // before tmux reads it.
    std::ofstream config(configPath);
    config << "set-option -g status off\n"         // the whole window is the pane
           << "set-option -g remain-on-exit on\n"  // the last screen stays readable
           << "set-option -g history-limit 0\n";
  }
  // -u: the pane speaks UTF-8 whatever the locale of the test run.
  isStarted_ = runCommand({"tmux", "-u", "-L", socketName_, "-f", configPath, "new-session", "-d",
                           "-x", std::to_string(columns), "-y", std::to_string(rows), "-s", "e2e",
                           "-c", workingDirectory, shellCommand})
                   .exitStatus == 0;
}

namespace {

// Gone, or a zombie that only waits to be reaped.
bool hasEnded(int processId) {
  // Without /proc a zombie cannot be told from a live process: only gone.
  if (!hasProcFileSystem()) return kill(processId, 0) != 0 && errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(processId) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  // The process name stands in parentheses and may itself hold blanks or a ")", so the last one is
  // sought. The state letter is two places on: in "412 (a) b) Z 1" that is the Z.
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'Z' ||
         text[close + 2] == 'X';
}

}  // namespace

TmuxSession::~TmuxSession() {
  if (!isStarted_) return;
  // Must be asked before the server is killed, as nothing could answer afterwards.
  const std::string pane = paneFormat("#{pane_pid}");
  tmux({"kill-server"});
  // The command in the pane may outlive the server for a moment (a wrapper
  // that traps the hang-up still writes its records): wait for it, so that
  // the test can remove its directory.
  if (!pane.empty() && pane.find_first_not_of("0123456789") == std::string::npos) {
    const int processId = std::stoi(pane);
    waitUntil([&] { return hasEnded(processId); }, std::chrono::seconds(5));
  }
}

// Each call is a new tmux client; the socket name alone ties it to this session's server.
CommandResult TmuxSession::tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-L", socketName_});
  return runCommand(arguments);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments{"send-keys", "-t", "e2e"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "e2e", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

namespace {

// A final line end adds no row, but empty rows between others are kept: "a \n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> splitRows(const std::string& screen) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < screen.size()) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    rows.push_back(withoutTrailingBlanks(screen.substr(start, end - start)));
    start = end + 1;
  }
  return rows;
}

// Text that lacks a blank between two parts gives {-1, -1}, which no real cursor matches. stoi
// stops at a line end, so "12 5\n" gives {12, 5}.
std::pair<int, int> parseCursor(const std::string& text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos || blank == 0 || blank + 1 >= text.size()) return {-1, -1};
  return {std::stoi(text.substr(0, blank)), std::stoi(text.substr(blank + 1))};
}

}  // namespace

std::vector<std::string> TmuxSession::captureRows() {
  return splitRows(tmux({"capture-pane", "-p", "-t", "e2e"}).output);
}

// Asked apart from captureRows, so the program may draw between the two calls; capture keeps them
// together.
std::pair<int, int> TmuxSession::cursor() {
  return parseCursor(
      tmux({"display-message", "-p", "-t", "e2e", "#{cursor_x} #{cursor_y}"}).output);
}

PaneState TmuxSession::capture() {
  // One command list, run by the server in one go: no output of the program
  // can land between the rows and the cursor.
  const std::string text = tmux({"capture-pane", "-p", "-t", "e2e", ";", "display-message", "-p",
                                 "-t", "e2e", "@cursor #{cursor_x} #{cursor_y}"})
                               .output;
  PaneState pane;
  // Searched from the end, so that the same word shown on the program's screen is not taken for
  // the marker. Without a marker the pane stays empty, with its cursor at {-1, -1}.
  const std::size_t marker = text.rfind("@cursor ");
  if (marker == std::string::npos) return pane;
  pane.rows = splitRows(text.substr(0, marker));
  pane.cursor = parseCursor(withoutTrailingBlanks(text.substr(marker + 8)));
  return pane;
}

// When tmux fails, the result is its error message, because runCommand joins both output streams.
// That is why the destructor checks for digits before it uses the process id.
std::string TmuxSession::paneFormat(const std::string& format) {
  std::string text = tmux({"display-message", "-p", "-t", "e2e", format}).output;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds limit) {
  return waitUntil(
      [&] {
        // The text must lie within one row: a phrase broken across two rows is not found, nor are
        // blanks at a row's end.
        for (const std::string& row : captureRows()) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      limit);
}

bool TmuxSession::waitForRows(const std::vector<std::string>& rows,
                              std::chrono::milliseconds limit) {
  std::vector<std::string> expected;
  for (const std::string& row : rows) expected.push_back(withoutTrailingBlanks(row));
  // Whole lists are compared, so the number of rows must agree as well as their text.
  return waitUntil([&] { return captureRows() == expected; }, limit);
}

bool TmuxSession::waitForPane(const std::function<bool(const PaneState&)>& isExpected,
                              std::chrono::milliseconds limit) {
  return waitUntil(
      [&] {
        // Stored before the test, so that after a timeout lastPane() holds the very capture that
        // was last refused.
        lastPane_ = capture();
        return isExpected(lastPane_);
      },
      limit);
}

bool TmuxSession::waitForScreen(const std::vector<std::string>& rows, std::pair<int, int> cursor,
                                std::chrono::milliseconds limit) {
  PaneState expected;
  for (const std::string& row : rows) expected.rows.push_back(withoutTrailingBlanks(row));
  expected.cursor = cursor;
  return waitForPane([&](const PaneState& pane) { return pane == expected; }, limit);
}

}  // namespace quellor::testing_support
