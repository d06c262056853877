// Random keystroke streams through the real program: numbers, menu letters,
// Enter, control bytes, escape sequences, very long lines, NUL, bytes 128 to
// 255 and broken UTF-8, from a file (standard input not a terminal) and
// through a pseudo-terminal. Every run must end by itself, with status 0 and
// nothing on standard error (where a sanitizer would report), and leave the
// terminal as it found it. The same streams run in memory first, which is
// where a fault is easiest to read. QUELLOR_KEYSTROKE_RUNS sets the number of
// streams of each kind (a soak); the default keeps the suite fast.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include "support/pty_header.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/keys_and_frames.h"
#include "support/memory_file_store.h"
#include "support/terminal_suite.h"
#include "valuesfile/values_file_writer_dialog.h"

extern char** environ;

namespace quellor {
namespace {

// Long enough for the widest spark-duration search under the sanitizers.
constexpr auto RunLimit = std::chrono::seconds(120);
constexpr std::size_t FileStreamLength = 4000;  // bytes
constexpr std::size_t TerminalStreamLength = 3000;

int streamCount(int fallback) {
  const char* text = std::getenv("QUELLOR_KEYSTROKE_RUNS");
  if (text == nullptr) return fallback;
  const int count = std::atoi(text);
  return count > 0 ? count : fallback;
}

// ---------------------------------------------------------------------------
// The streams
// ---------------------------------------------------------------------------

// At a terminal, Ctrl-C, Ctrl-\ and Ctrl-Z are signals, not keys: the
// terminal streams leave them out (the signal tests cover them).
bool isSignalKey(unsigned char byte) { return byte == 0x03 || byte == 0x1C || byte == 0x1A; }

std::string randomKeystrokes(std::mt19937& random, std::size_t length, bool isForTerminal) {
  // clang-format off
  const std::array<std::string, 14> numbers{
      "2.5", "1000", ".5", "0", "-1", "1e3", "12345678", "0.01", "9999", "&H1F", "1,5", "\"7\"",
      "-0", "1e-40"};
  const std::array<std::string, 14> escapes{
      "\x1b[A", "\x1b[B", "\x1b[1;5C", "\x1bOP", "\x1b[15~", "\x1b[[A", "\x1b[3~", "\x1b",
      "\x1b\x1b", "\x1b[", "\x1b[999999999999999999999999~", "\x1bO", "\x1b[5$", "\x1b[?1;2c"};
  const std::array<std::string, 6> brokenUtf8{
      "\xc3", "\xe2\x82", "\xff\xfe", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
  // clang-format on
  const std::string letters = "TtCcVvFfRrMmSsYyNnPpAaBbDdEeGgIi12345 ";
  std::string stream;
  const auto pick = [&random](std::size_t count) { return random() % count; };
  while (stream.size() < length) {
    switch (pick(20)) {
      case 0:
      case 1:
      case 2:
        stream += numbers[pick(numbers.size())] + "\r";
        break;
      case 3:
      case 4:
      case 5:
        stream += letters[pick(letters.size())];
        stream += "\r";
        break;
      case 6:
      case 7:
      case 8:
        stream += pick(3) == 0 ? "\n" : pick(2) == 0 ? "\r\n" : "\r";
        break;
      case 9:
      case 10: {
        unsigned char control = static_cast<unsigned char>(pick(32));
        if (isForTerminal && isSignalKey(control)) control = 0x01;
        stream += static_cast<char>(control);
        break;
      }
      case 11:
      case 12:
        stream += escapes[pick(escapes.size())];
        break;
      case 13:
        // Very long lines, beyond the 255 characters a line keeps.
        stream += std::string(300 + pick(2000), static_cast<char>('0' + pick(10))) + "\r";
        break;
      case 14:
        stream += '\0';
        break;
      case 15:
        stream += static_cast<char>(128 + pick(128));
        break;
      case 16:
        stream += brokenUtf8[pick(brokenUtf8.size())];
        break;
      case 17:
        stream += pick(2) == 0 ? "\x7f" : "\b";
        break;
      case 18:
        // Rarely, a letter that may end the run early.
        stream += pick(8) == 0 ? (pick(2) == 0 ? "q\r" : "X\r") : " ";
        break;
      default:
        stream += static_cast<char>(0x20 + pick(95));
        break;
    }
  }
  return stream;
}

// After the stream, keys that end the run from any prompt: Enter takes the
// default of every question, Q then Enter ends the run at a menu, a 1 mends a
// pair of component values that the stream left refusing each other (a
// coupling beyond 1, which Enter alone would keep asking about), and 9999 an
// end of the search range below the start the stream chose. In a random
// order, so that no dialog of a fixed number of questions can keep them out of
// step with the menus forever.
std::string quitKeys() {
  const std::array<std::string, 4> answers{"\r", "Q\r", "1\r", "9999\r"};
  std::mt19937 random(7);
  std::string keys;
  for (int i = 0; i < 1500; ++i) keys += answers[random() % answers.size()];
  return keys;
}

// ---------------------------------------------------------------------------
// In memory
// ---------------------------------------------------------------------------

// The bytes decoded as the host decodes them, all there from the start; when
// they run out the input ends (or, with isEndFatal, the test fails).
class DecodedKeys : public KeysAndFrames {
 public:
  explicit DecodedKeys(const std::string& bytes) {
    KeyDecoder decoder;
    for (const char c : bytes) {
      for (std::string& key : decoder.feed(static_cast<unsigned char>(c))) keys_.push_back(key);
    }
    for (std::string& key : decoder.escapeTimeout()) keys_.push_back(key);
  }
  std::string pollKey() override {
    if (next_ >= keys_.size()) return {};
    return keys_[next_++];
  }
  void waitForInput(const ScreenGrid&) override {
    if (next_ >= keys_.size()) throw InputClosed();
  }
  bool isUsedUp() const { return next_ >= keys_.size(); }

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
};

TEST(KeystrokeStreams, InMemoryEveryStreamEndsAndTheQuitKeysEndItAtAnyPrompt) {
  // The streams of the runs of the real program below (the same seeds and
  // lengths), and more.
  const int count = streamCount(20);
  for (int seed = 1; seed <= 2 * count; ++seed) {
    const bool isForTerminal = seed % 2 == 0;
    const int streamSeed = (isForTerminal ? 2000 : 1000) + (seed + 1) / 2;
    std::mt19937 random(static_cast<unsigned>(streamSeed));
    const std::string stream = randomKeystrokes(
        random, isForTerminal ? TerminalStreamLength : FileStreamLength, isForTerminal);
    DecodedKeys keys(stream + quitKeys());
    Console console(keys);
    DesignState state;
    // Saves and loads go to files in memory.
    testing_support::MemoryFileStore files;
    testing_support::FixedClock clock;
    ValuesFileHost host{files, clock};
    runProgram(state, console, host);
    std::string screen;
    for (int row = 1; row <= 24; ++row) screen += console.rowText(row) + "\n";
    EXPECT_FALSE(keys.isUsedUp()) << "stream " << streamSeed
                                  << ": the quit keys did not end the run\n"
                                  << screen;
    EXPECT_EQ(console.rowText(25), std::string(80, ' ')) << "stream " << streamSeed;
  }
}

// ---------------------------------------------------------------------------
// The real program
// ---------------------------------------------------------------------------

std::filesystem::path freshDirectory(const std::string& name) {
  const std::filesystem::path directory =
      std::filesystem::path(::testing::TempDir()) /
      ("quellor-streams-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Ending {
  bool hasEnded = false;
  int status = 0;
  std::string stateWhenKilled;  // from /proc when it had to be killed
};

// Waits for the child within the limit, killing it when it does not end.
Ending waitForEnd(pid_t child, std::chrono::steady_clock::time_point deadline) {
  Ending ending;
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t done = waitpid(child, &ending.status, WNOHANG);
    if (done == child) {
      ending.hasEnded = true;
      return ending;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Running (R) means a loop that never ends; sleeping (S) a wait for a key
  // that the stream should have given.
  std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
  std::getline(stat, ending.stateWhenKilled);
  kill(child, SIGKILL);
  waitpid(child, &ending.status, 0);
  return ending;
}

void expectCleanEnd(const Ending& ending, const std::string& errors, int stream) {
  ASSERT_TRUE(ending.hasEnded) << "stream " << stream
                               << ": the run did not end: " << ending.stateWhenKilled;
  ASSERT_TRUE(WIFEXITED(ending.status))
      << "stream " << stream << ": ended by signal "
      << (WIFSIGNALED(ending.status) ? WTERMSIG(ending.status) : 0);
  EXPECT_EQ(WEXITSTATUS(ending.status), 0) << "stream " << stream;
  EXPECT_EQ(errors, "") << "stream " << stream;
}

TEST(KeystrokeStreams, FromAFileEveryRunEndsWithStatusZeroAndNoReport) {
  const int count = streamCount(12);
  for (int seed = 1; seed <= count; ++seed) {
    // A folder of its own for each run, as each run in memory has its own
    // files: names saved by one stream must not answer another's questions.
    const std::filesystem::path directory = freshDirectory("file-" + std::to_string(seed));
    std::mt19937 random(static_cast<unsigned>(1000 + seed));
    const std::filesystem::path keys = directory / "keys";
    std::ofstream(keys, std::ios::binary) << randomKeystrokes(random, FileStreamLength, false);
    const std::filesystem::path errors = directory / "errors";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, keys.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Files the run saves land in the test's own directory.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    char* argv[] = {const_cast<char*>(QUELLOR_BINARY), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, QUELLOR_BINARY, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    const Ending ending = waitForEnd(child, std::chrono::steady_clock::now() + RunLimit);
    expectCleanEnd(ending, readFile(errors), 1000 + seed);
    std::filesystem::remove_all(directory);
  }
}

// Writes the stream into the pseudo-terminal as the program takes it, reading
// (and dropping) the screen meanwhile so that the program never blocks on
// output; then the quit keys until the program ends.
Ending typeIntoTerminal(int master, pid_t child, const std::string& stream) {
  const auto deadline = std::chrono::steady_clock::now() + RunLimit;
  const std::string quit = quitKeys();
  constexpr std::size_t QuitPiece = 6;  // bytes, then a pause
  std::size_t sent = 0;
  std::size_t quitSent = 0;
  std::array<char, 65536> screen{};
  // Nothing is typed before the program has taken the terminal (its first
  // output comes after raw mode is set): before that, the terminal's own line
  // editing would turn the keys into others.
  bool isProgramReady = false;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      return Ending{true, status, {}};
    }
    const bool isStreamLeft = isProgramReady && sent < stream.size();
    const bool isQuitLeft = isProgramReady && !isStreamLeft && quitSent < quit.size();
    pollfd terminal{master, static_cast<short>(POLLIN | (isStreamLeft || isQuitLeft ? POLLOUT : 0)),
                    0};
    if (poll(&terminal, 1, 20) < 0) continue;
    if ((terminal.revents & POLLIN) != 0) {
      if (read(master, screen.data(), screen.size()) > 0) isProgramReady = true;
    }
    if ((terminal.revents & POLLOUT) != 0) {
      // Small pieces, as typing and pasting deliver them.
      if (isStreamLeft) {
        const std::size_t piece = std::min<std::size_t>(64, stream.size() - sent);
        const ssize_t written = write(master, stream.data() + sent, piece);
        if (written > 0) sent += static_cast<std::size_t>(written);
      } else if (isQuitLeft) {
        const std::size_t piece = std::min(QuitPiece, quit.size() - quitSent);
        const ssize_t written = write(master, quit.data() + quitSent, piece);
        if (written > 0) quitSent += static_cast<std::size_t>(written);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }
  return waitForEnd(child, deadline);
}

TEST(KeystrokeStreamsAtATerminal, EveryRunEndsWithStatusZeroNoReportAndSaneSettings) {
  testing_support::expectTerminalSuite();
  const int count = streamCount(4);
  for (int seed = 1; seed <= count; ++seed) {
    // A folder of its own for each run: once an earlier stream had saved
    // TCVALUE.VAL, Q.VAL, 1.VAL and 9999.VAL, the quit keys (which never
    // answer Y) would go round the save dialog's overwrite question forever.
    const std::filesystem::path directory = freshDirectory("terminal-" + std::to_string(seed));
    const std::filesystem::path errors = directory / "errors";
    std::mt19937 random(static_cast<unsigned>(2000 + seed));
    const std::string stream = randomKeystrokes(random, TerminalStreamLength, true);
    winsize window{};
    window.ws_col = 80;
    window.ws_row = 25;
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &window);
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child: errors to a file (the screen is the terminal), then the program.
      const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (errorFile < 0 || dup2(errorFile, STDERR_FILENO) < 0 || chdir(directory.c_str()) != 0) {
        _exit(126);
      }
      execl(QUELLOR_BINARY, QUELLOR_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    // A descriptor on the terminal's own side, to read its settings after the run.
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    const Ending ending = typeIntoTerminal(master, child, stream);
    expectCleanEnd(ending, readFile(errors), 2000 + seed);
    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_NE(after.c_lflag & ECHO, 0u) << "stream " << 2000 + seed;
    EXPECT_NE(after.c_lflag & ICANON, 0u) << "stream " << 2000 + seed;
    EXPECT_NE(after.c_iflag & ICRNL, 0u) << "stream " << 2000 + seed;
    EXPECT_NE(after.c_oflag & OPOST, 0u) << "stream " << 2000 + seed;
    close(terminal);
    close(master);
    std::filesystem::remove_all(directory);
  }
}

}  // namespace
}  // namespace quellor
