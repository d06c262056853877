// A program in a pseudo-terminal, through forkpty.
#include "support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/pty_header.h"
#include "support/terminal_suite.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

// POSIX leaves this declaration to the program; no header is sure to give it.
extern char** environ;

namespace quellor::testing_support {

// Applies the changes in order to a copy, so the test's own environment stays as it is and the
// last of two changes to one name wins.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable)
    variables.emplace_back(*variable);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    // The '=' is part of the comparison, so that a change to TERM removes "TERM=xterm" but leaves
    // "TERMINFO=..." alone.
    std::erase_if(variables, [&](const std::string& variable) {
      return variable.compare(0, name.size() + 1, name + '=') == 0;
    });
    if (change.find('=') != std::string::npos) variables.push_back(change);
  }
  return variables;
}

// Opens the terminal, then starts the program on it. If either step fails the constructor just
// returns, processId_ stays -1 and isStarted() is false.
PtyProcess::PtyProcess(const std::string& program, Options options) {
  expectTerminalSuite();
  const std::vector<std::string> environment = changedEnvironment(options.environment);
  // These point into the strings of `environment`, which must stay unchanged until execve has used
  // them.
  std::vector<char*> environmentPointers;
  for (const std::string& variable : environment) {
    environmentPointers.push_back(const_cast<char*>(variable.c_str()));
  }
  environmentPointers.push_back(nullptr);
  // The size is set as the terminal is opened, so the program finds it right at its first look.
  winsize window{};
  window.ws_col = static_cast<unsigned short>(options.columns);
  window.ws_row = static_cast<unsigned short>(options.rows);
  int terminal = -1;
  if (openpty(&master_, &terminal, nullptr, nullptr, &window) != 0) return;
  // Taken before the fork, so that nothing the program changes can be in it.
  tcgetattr(terminal, &initialSettings_);
  const pid_t child = fork();
  if (child == 0) {
    // The program leads a session of its own whose controlling terminal is
    // this one, as a shell in a terminal window would start it.
    setsid();
    // Only a session leader without a controlling terminal can take one, so this has to follow
    // setsid.
    ioctl(terminal, TIOCSCTTY, 0);
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    dup2(terminal, STDERR_FILENO);
    // If openpty gave out one of the descriptors 0 to 2, closing it here would take away a
    // standard stream just set up.
    if (terminal > STDERR_FILENO) close(terminal);
    // A copy left open in the child would keep the terminal alive after hangUp closes ours, and
    // the hang-up would never come.
    close(master_);
    // An ignored signal stays ignored across execve, whereas a handler would be reset.
    if (options.ignoresHangUp) signal(SIGHUP, SIG_IGN);
    // The signal mask is also inherited through fork and execve; a signal blocked in the test
    // would otherwise stay blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, environmentPointers.data());
    // Reached only when execve fails. The test sees exit status 127, as from a shell, and _exit
    // keeps the child from flushing its copy of the test's buffered output.
    _exit(127);
  }
  if (child < 0) {
    close(terminal);
    return;
  }
  processId_ = child;
  // While this is open, the program's end alone does not close the terminal, so our side sees no
  // end of file from it.
  terminalSide_ = terminal;  // kept, for tcflow and the like
}

// The program may ignore a hang-up, hence SIGKILL, and waitpid leaves no zombie. A reaped process
// is not signalled, as its id may belong to another by then.
PtyProcess::~PtyProcess() {
  if (processId_ > 0 && !isReaped_) {
    kill(processId_, SIGKILL);
    waitpid(processId_, nullptr, 0);
  }
  if (terminalSide_ >= 0) close(terminalSide_);
  if (master_ >= 0) close(master_);
}

// The condition is tested before any reading, so output already taken in can satisfy it at once.
bool PtyProcess::readUntilDone(const std::function<bool()>& isDone,
                               std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!isDone()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || master_ < 0) return false;
    pollfd input{master_, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, where the time left is worked out afresh.
    if (poll(&input, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count > 0) {
      output_.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      return isDone();  // the program's side is closed
    }
  }
  return true;
}

// Searches everything since the start, so a text that was already shown counts. To wait for a
// repeat, use readUntilSize.
bool PtyProcess::readUntil(const std::string& text, std::chrono::milliseconds limit) {
  return readUntilDone([&] { return output_.find(text) != std::string::npos; }, limit);
}

bool PtyProcess::readUntilSize(std::size_t size, std::chrono::milliseconds limit) {
  return readUntilDone([&] { return output_.size() >= size; }, limit);
}

// A write may take only some of the bytes, so it goes on from `done`. An interrupted write is
// tried again; any other error drops the rest.
void PtyProcess::type(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && master_ >= 0) {
    const ssize_t written = write(master_, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno != EINTR) {
      return;
    }
  }
}

// Asks through our side, which reports the terminal's shared settings. After hangUp the call fails
// and the result is all zeros.
termios PtyProcess::settings() const {
  termios now{};
  tcgetattr(master_, &now);
  return now;
}

// Both descriptors must go, and the -1 values keep the destructor from closing them again and make
// later reads and writes stop at once.
void PtyProcess::hangUp() {
  if (terminalSide_ >= 0) close(terminalSide_);
  terminalSide_ = -1;
  if (master_ >= 0) close(master_);
  master_ = -1;
}

// The program's last writes can still be on their way to our side when it
// has been reaped: the kernel hands a terminal's output across a moment later.
// Reading on until the terminal has been quiet for a while takes them in.
void PtyProcess::readLastWrites() {
  constexpr int QuietMilliseconds = 50;
  while (master_ >= 0) {
    pollfd input{master_, POLLIN, 0};
    // The wait starts anew after each piece of output, so the quiet time counts from the last
    // bytes.
    const int ready = poll(&input, 1, QuietMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count > 0) {
      output_.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      return;
    }
  }
}

// Polls instead of blocking, so that it can keep the limit and drain the terminal meanwhile. At
// the limit the program is left running and the result keeps its defaults, with hasEnded false.
ProcessEnd PtyProcess::waitForEnd(std::chrono::milliseconds limit) {
  ProcessEnd end;
  if (processId_ <= 0) return end;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and gives the CPU time of this one process; WNOHANG makes it return 0
    // while the program runs.
    const pid_t done = wait4(processId_, &status, WNOHANG, &usage);
    if (done == processId_) {
      isReaped_ = true;
      end.hasEnded = true;
      end.isSignaled = WIFSIGNALED(status);
      if (end.isSignaled) end.signalNumber = WTERMSIG(status);
      if (WIFEXITED(status)) end.exitStatus = WEXITSTATUS(status);
      // For example, 1 s and 250000 us of user time with 0 s and 500000 us of system time make
      // 1.75.
      end.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      readLastWrites();
      return end;
    }
    if (std::chrono::steady_clock::now() >= deadline) return end;
    // Keep the terminal drained, so that the program's last writes go out.
    if (master_ >= 0) {
      pollfd input{master_, POLLIN, 0};
      // The 1 ms wait is also the pause between two looks at the process.
      if (poll(&input, 1, 1) > 0) {
        char buffer[4096];
        const ssize_t count = read(master_, buffer, sizeof buffer);
        if (count > 0) output_.append(buffer, static_cast<std::size_t>(count));
        if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
          // On a closed or failed terminal poll returns at once, so without this sleep the loop
          // would spin.
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

bool hasProcFileSystem() {
  static const bool hasProc = access("/proc/self/stat", R_OK) == 0;
  return hasProc;
}

long bytesRead(pid_t processId) {
  std::ifstream io("/proc/" + std::to_string(processId) + "/io");
  for (std::string line; std::getline(io, line);) {
    // The number starts after the 7 characters of the label: "rchar: 4096" gives 4096. It counts
    // from the start of the process, files read included.
    if (line.rfind("rchar: ", 0) == 0) return std::stol(line.substr(7));
  }
  return -1;
}

namespace {

// The state letter of /proc/<pid>/stat: R running, S asleep in a wait.
char processState(pid_t processId) {
  std::ifstream stat("/proc/" + std::to_string(processId) + "/stat");
  std::string text;
  std::getline(stat, text);
  // The program's name stands in parentheses and may itself hold spaces or a ')', so the last one
  // is sought: in "12 (a) b) S 1" the letter two places on is S.
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

}  // namespace

bool waitUntilReadAndAsleep(pid_t processId, long byteCount, std::chrono::milliseconds limit) {
  if (!hasProcFileSystem()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Both are needed: a process can sleep before the keys reach it, or still be working on them
    // once read. If it is gone, neither holds and the wait runs to its limit.
    if (bytesRead(processId) >= byteCount && processState(processId) == 'S') return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Compares field by field, as a comparison of the whole structure would also take in padding. Line
// speeds are not compared.
bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace quellor::testing_support
