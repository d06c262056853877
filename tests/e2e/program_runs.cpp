/*
 * Runs the program for the end-to-end tests in two ways and returns what each run showed and
 * saved. One way calls the program flow in this process, with a key source that records the screen
 * grids and with files held in memory. The other starts the real binary as a child in a scratch
 * folder, feeds it a key file, and collects its output, exit status and files. The remaining
 * functions turn grids and keys into forms that a test can compare or send, and sample a process
 * through /proc.
 */
#include "e2e/program_runs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "support/memory_file_store.h"
#include "support/pty_header.h"
#include "support/pty_process.h"
#include "support/tmux_session.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor::testing_support {
namespace {

// Replays bytes the way the host delivers them from a file: decoded, every key there
// at the first wait, and the wait after the last one ends the input. Keeps the
// grid of every wait, which is what the host refreshes from, and of every
// answer taken, which is what a transcript keeps.
class RecordingKeys : public KeysAndFrames {
 public:
  explicit RecordingKeys(std::string keys) : script_(std::move(keys)) {}
  // An empty string means no key at the moment. That is the answer until the first wait has filled
  // the queue, so a program that polls first still reaches a wait, and its grid is recorded before
  // any key is taken.
  std::string pollKey() override {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void waitForInput(const ScreenGrid& grid) override {
    // Recorded before the throw below, so the grid on show when the input ran out is kept too.
    grids.push_back(grid);
    if (!isDelivered_) {
      isDelivered_ = true;
      KeyDecoder decoder;
      for (const char c : script_) {
        for (std::string& key : decoder.feed(static_cast<unsigned char>(c))) keys_.push_back(key);
      }
      // A stream that stops inside an escape sequence, such as a lone ESC at its end, leaves bytes
      // pending in the decoder; this flushes them as keys.
      for (std::string& key : decoder.escapeTimeout()) keys_.push_back(key);
      if (!keys_.empty()) return;
    }
    // Reached at every wait after the first, and at the first one too when the script yields no
    // keys.
    throw InputClosed();
  }
  void answerTaken(const ScreenGrid& grid) override { answerGrids.push_back(grid); }
  std::vector<ScreenGrid> grids;
  std::vector<ScreenGrid> answerGrids;

 private:
  std::string script_;
  std::deque<std::string> keys_;
  bool isDelivered_ = false;
};

// Everything the program's side of a pseudo-terminal sends until it has been
// closed by every process that had it, or `limit` has passed.
std::string drainTerminal(int master, std::chrono::milliseconds limit) {
  std::string bytes;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd input{master, POLLIN, 0};
    // A timeout and a failed poll both go back to the deadline check, so a silent program is
    // noticed within about 20 ms of the limit. The bytes read so far are still returned.
    if (poll(&input, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count > 0) {
      bytes.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO: the program's side is closed
    }
  }
  return bytes;
}

}  // namespace

ReferenceRun runInMemory(const std::string& keys, const FolderFiles& filesBefore) {
  RecordingKeys source(keys);
  Console console(source);
  DesignState state;
  MemoryFileStore files;
  files.files = filesBefore;
  FixedClock clock;
  ValuesFileHost host{files, clock};
  // The run may end by itself or by running out of keys. Both count as a normal end here, and the
  // grids and files are returned either way.
  try {
    runProgram(state, console, host);
  } catch (const InputClosed&) {
  }
  return {source.grids, source.answerGrids, console.grid(), files.files};
}

std::vector<std::string> gridRows(const ScreenGrid& grid) {
  std::vector<std::string> rows;
  for (int row = 1; row <= ScreenRows; ++row) {
    rows.push_back(withoutTrailingBlanks(grid.rowText(row)));
  }
  return rows;
}

// A file that cannot be opened gives an empty string, just as an empty file does; sampleProcess
// relies on this for a process that is gone.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "\n";
  return text;
}

// One name for each byte: "Y\n" becomes "Y", "Enter".
std::vector<std::string> tmuxKeys(const std::string& keys) {
  std::vector<std::string> names;
  for (const char c : keys) {
    if (c == '\n') {
      names.emplace_back("Enter");
    } else if (c == ' ') {
      names.emplace_back("Space");
    } else {
      names.emplace_back(1, c);
    }
  }
  return names;
}

// Must be called while a test is running, since the name comes from that test. The same test gets
// the same path each time, so a second call deletes what the first directory held.
std::filesystem::path makeWorkDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) /
                                    ("quellor-e2e-" + std::to_string(getpid()) + "-" +
                                     info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

std::string asciiRow(const ScreenGrid& grid, int row) {
  static const std::map<char32_t, char> standIns{
      {U'│', '|'}, {U'┤', '+'}, {U'┐', '+'}, {U'└', '+'}, {U'┴', '+'}, {U'┬', '+'}, {U'├', '+'},
      {U'─', '-'}, {U'┼', '+'}, {U'┘', '+'}, {U'┌', '+'}, {U'█', '#'}, {U'▄', ':'}, {U'α', 'a'},
      {U'π', 'p'}, {U'µ', 'u'}, {U'τ', 't'}, {U'Θ', 'T'}, {U'√', 'V'}};
  std::string text;
  for (int column = 1; column <= ScreenColumns; ++column) {
    const char32_t cell = grid.cell(row, column);
    // One character for each cell keeps the columns aligned. A character above 127 that is missing
    // from the table makes at() throw, rather than passing unnoticed.
    text += cell < 0x80 ? static_cast<char>(cell) : standIns.at(cell);
  }
  return withoutTrailingBlanks(text);
}

ProcessSample sampleProcess(int processId) {
  ProcessSample sample;
  const std::string stat = readFile("/proc/" + std::to_string(processId) + "/stat");
  // The command name is in parentheses and may hold blanks: count after it.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return sample;
  // Skipping the parenthesis and the blank after it makes values[0] field 3, so values[n] is field
  // n + 3: indexes 11 and 12 are fields 14 and 15, and 13 values are needed.
  std::istringstream fields(stat.substr(close + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  if (values.size() < 13) return sample;
  sample.state = values[0][0];                                      // field 3
  sample.cpuTicks = std::stol(values[11]) + std::stol(values[12]);  // fields 14 and 15
  std::istringstream status(readFile("/proc/" + std::to_string(processId) + "/status"));
  for (std::string line; std::getline(status, line);) {
    // Matching at the start of the line keeps out nonvoluntary_ctxt_switches. The label is 24
    // characters long, and stol skips the blank space after it.
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      sample.voluntarySwitches = std::stol(line.substr(24));
    }
  }
  return sample;
}

FileRun runWithFiles(const std::string& input, const FolderFiles& filesBefore,
                     bool isOutputATerminal, const std::vector<std::string>& environmentChanges) {
  const std::filesystem::path directory = makeWorkDirectory();
  const std::string inputPath = (directory / "keys").string();
  const std::string outputPath = (directory / "screen").string();
  // The key and screen files stay outside this folder, so they are not collected as files of the
  // run.
  const std::filesystem::path folder = directory / "run";
  std::filesystem::create_directories(folder);
  std::ofstream(inputPath, std::ios::binary) << input;
  for (const auto& [name, bytes] : filesBefore) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  int master = -1;
  int terminal = -1;
  if (isOutputATerminal) {
    winsize window{};
    window.ws_col = 80;
    window.ws_row = 25;
    if (openpty(&master, &terminal, nullptr, nullptr, &window) != 0) return {};
    // Without the terminal's own output processing (LF to CR LF), the bytes
    // read are the bytes the program sent: with its keys from a file, the
    // program leaves the terminal's settings alone.
    termios settings{};
    tcgetattr(terminal, &settings);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(terminal, TCSANOW, &settings);
  }
  const std::string folderPath = folder.string();
  char* argv[] = {const_cast<char*>(QUELLOR_BINARY), nullptr};
  const std::vector<std::string> environment = changedEnvironment(environmentChanges);
  // Built before the fork, because the child must not allocate memory. The pointers refer to the
  // strings in environment, which has to stay unchanged until execve; the closing null ends the
  // list.
  std::vector<char*> environmentPointers;
  for (const std::string& variable : environment) {
    environmentPointers.push_back(const_cast<char*>(variable.c_str()));
  }
  environmentPointers.push_back(nullptr);
  FileRun run;
  const pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    const int in = open(inputPath.c_str(), O_RDONLY);
    const int out =
        isOutputATerminal ? terminal : open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        chdir(folderPath.c_str()) != 0) {
      // A failed setup and a failed execve both show up as exit status 127.
      _exit(127);
    }
    close(in);
    close(out);
    if (master >= 0) close(master);
    execve(QUELLOR_BINARY, argv, environmentPointers.data());
    _exit(127);
  }
  if (isOutputATerminal) {
    // While the parent held its own copy open, the drain would never see the terminal close and
    // would last the full 20 seconds.
    close(terminal);
    // Drained before waitpid: a program that fills the terminal's buffer blocks until someone
    // reads, and would not reach its end.
    if (child > 0) run.output = drainTerminal(master, std::chrono::seconds(20));
    close(master);
  }
  if (child > 0) {
    int status = 0;
    // A child ended by a signal leaves exitStatus at -1.
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
      run.exitStatus = WEXITSTATUS(status);
    }
  }
  if (!isOutputATerminal) run.output = readFile(outputPath);
  // Files given beforehand are collected as well if they are still there, with whatever bytes they
  // hold now; subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) run.files[entry.path().filename().string()] = readFile(entry);
  }
  std::filesystem::remove_all(directory);
  return run;
}

}  // namespace quellor::testing_support
