// Runs the real program in a pseudo-terminal of our own, for the end-to-end
// cases tmux cannot stage: a terminal that stops reading, one that hangs up,
// the exact time and CPU a run takes to end. Every wait is bounded.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quellor::testing_support {

struct ProcessEnd {
  bool hasEnded = false;  // false: still running when the wait gave up
  bool isSignaled = false;
  int signalNumber = 0;
  int exitStatus = -1;
  double cpuSeconds = -1;  // user and system time of the whole run
};

class PtyProcess {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    bool ignoresHangUp = false;  // started as under nohup
    // Changes to the program's environment: "NAME=value" sets, "NAME" unsets.
    std::vector<std::string> environment;
  };
  PtyProcess(const std::string& program, Options options);
  ~PtyProcess();  // kills the program if it still runs
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  bool isStarted() const { return processId_ > 0; }
  pid_t processId() const { return processId_; }
  // Reads what the program sent until `text` is in it; false after `limit`.
  bool readUntil(const std::string& text,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Reads until at least `size` bytes came in all; false after `limit`.
  bool readUntilSize(std::size_t size, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Everything read so far.
  const std::string& output() const { return output_; }
  void type(const std::string& bytes);
  // The terminal settings the program sees now, and those it started with.
  termios settings() const;
  const termios& initialSettings() const { return initialSettings_; }
  // A descriptor on the terminal's own side, for tcflow and the like.
  int terminalSide() const { return terminalSide_; }
  // Closes our side: the terminal hangs up, as when its window is closed.
  void hangUp();
  ProcessEnd waitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  // Reads until `isDone` holds of what came in; false after `limit`, or when
  // the program's side closed first.
  bool readUntilDone(const std::function<bool()>& isDone, std::chrono::milliseconds limit);
  void readLastWrites();

  pid_t processId_ = -1;
  int master_ = -1;
  int terminalSide_ = -1;
  std::string output_;
  termios initialSettings_{};
  bool isReaped_ = false;
};

// The test's own environment with changes ("NAME=value" sets, "NAME"
// unsets), for a child to exec with: built before fork, as the child may only
// call what is safe between fork and exec.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes);

// Two terminal settings alike in every flag and control character.
bool sameSettings(const termios& a, const termios& b);

// Whether /proc shows what a process is doing (Linux). Where it does not,
// the tests that would read a figure there leave it out, and those that wait
// there for the program to be asleep in its wait pause instead.
bool hasProcFileSystem();
// The bytes a process has read so far, through any read call; -1 when /proc
// cannot tell.
long bytesRead(pid_t processId);
// Until the process has read `byteCount` bytes in all and sleeps in a wait;
// without /proc, a pause of half a second. False after `limit`.
bool waitUntilReadAndAsleep(pid_t processId, long byteCount,
                            std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace quellor::testing_support
