// The terminal host: the only code that talks to the real terminal. It sets
// raw mode and automatic wrap, draws frames, waits for keys in pselect and
// handles the signals that end, suspend or resize the run. Screens never see
// any of it: they talk to the Console, which talks to the KeysAndFrames.
#include "host/terminal_host.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "console/read_outcome.h"

namespace quellor {

namespace {

// ---------------------------------------------------------------------------
// Process-wide state. A signal handler can reach nothing else, so what the
// handlers record and what the emergency restore needs lives here; the rest of
// the host's state is in the TerminalHost object.
// ---------------------------------------------------------------------------

volatile std::sig_atomic_t pendingTerminationSignal = 0;
volatile std::sig_atomic_t isSuspendRequested = 0;
volatile std::sig_atomic_t isResizePending = 0;
volatile std::sig_atomic_t isContinuePending = 0;

// The settings found at start, written once before any handler is installed.
termios savedTermios{};
volatile std::sig_atomic_t isRawModeSet = 0;
volatile std::sig_atomic_t areTerminalModesSet = 0;

TerminalHost* activeHost = nullptr;
bool isAtexitHookRegistered = false;

// The signals the host records. They are blocked all the time except inside
// the wait, so each one is seen by the flag check that follows the wait. All
// but SIGTSTP, SIGWINCH and SIGCONT end the run through the quit path and are
// raised again once the terminal is restored: besides the keyboard's and the
// session's, every other signal whose default action ends a process and that
// another process or a limit sends (a CPU limit, timers, the user signals,
// power failure, I/O readiness, the real-time signals below).
constexpr std::array AsynchronousSignals{
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGTSTP,   SIGWINCH, SIGCONT,
    SIGXCPU,   SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
// The ones that not every system has.
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// The real-time signals are numbered at run time; SIGRTMAX - SIGRTMIN + 1 is
// at least 8 (POSIX) and about 30 on Linux.
constexpr std::size_t MostRealTimeSignals = 64;
constexpr std::size_t MostRecordedSignals = AsynchronousSignals.size() + MostRealTimeSignals;
std::array<int, MostRecordedSignals> recordedSignals{};
std::size_t recordedSignalCount = 0;
// The signals of a crash, and those that stand for one (a system call the
// kernel refused, a trap): the terminal is put right, then the default action.
constexpr std::array<int, 7> FatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                          SIGABRT, SIGSYS, SIGTRAP};

struct sigaction oldRecordedActions[MostRecordedSignals];
struct sigaction oldFatalActions[FatalSignals.size()];
struct sigaction oldPipeAction;
// A save past the file size limit (ulimit -f) gets EFBIG and says "Cannot
// write" like any failed write, instead of the process dying of SIGXFSZ.
struct sigaction oldFileSizeAction;

void listRecordedSignals() {
  recordedSignalCount = 0;
  for (const int signalNumber : AsynchronousSignals) {
    recordedSignals[recordedSignalCount++] = signalNumber;
  }
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signalNumber = SIGRTMIN;
       signalNumber <= SIGRTMAX && recordedSignalCount < MostRecordedSignals; ++signalNumber) {
    recordedSignals[recordedSignalCount++] = signalNumber;
  }
#endif
}

sigset_t maskBeforeStart;
sigset_t maskInsideWait;  // maskBeforeStart without the recorded signals

// Cursor to the line below the text area, automatic wrap back on: what the
// terminal must look like for the shell that comes after the program. The
// line feed from row 24 reaches row 25 of a taller window and scrolls a window
// of 24 rows by one, so the shell's prompt never covers the last screen.
constexpr std::string_view EndOfRunPlacement =
    "\x1b[24H"  // CUP row 24, column 1
    "\n";       // LF, one row down

constexpr std::string_view AutowrapOn = "\x1b[?7h";  // DECAWM set
constexpr char EmergencyReset[] =
    "\x1b[24H"   // CUP row 24, column 1
    "\n"         // LF, one row down
    "\x1b[?7h";  // DECAWM set

// Only records: a handler cannot safely touch the grid, allocate or write.
void recordSignal(int signalNumber) {
  switch (signalNumber) {
    case SIGTSTP:
      isSuspendRequested = 1;
      break;
    case SIGWINCH:
      isResizePending = 1;
      break;
    case SIGCONT:
      isContinuePending = 1;
      break;
    default:
      pendingTerminationSignal = signalNumber;
      break;
  }
}

// A crash: the terminal is given back with async-signal-safe calls only, then
// the signal acts again with its default action (SA_RESETHAND put it back).
void restoreInEmergency(int signalNumber) {
  if (areTerminalModesSet != 0) {
    const ssize_t ignored = write(STDOUT_FILENO, EmergencyReset, sizeof EmergencyReset - 1);
    static_cast<void>(ignored);
  }
  if (isRawModeSet != 0) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
  raise(signalNumber);
}

void restoreAtExit() {
  if (activeHost != nullptr) activeHost->restore();
}

std::string systemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool isQuitKey(const std::string& key) { return key == "q" || key == "Q"; }

// The character set of the user's locale (localeCharacterSet). The program
// itself stays in the C locale, so that nothing else can change with the
// user's: the locale is set only to ask for its character set, then put back.
CharacterSet userCharacterSet() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value != nullptr ? value : "");
  };
  const std::string_view lcAll = variable("LC_ALL");
  const std::string_view lcCtype = variable("LC_CTYPE");
  const std::string_view lang = variable("LANG");
  if (lcAll.empty() && lcCtype.empty() && lang.empty()) {
    return localeCharacterSet(lcAll, lcCtype, lang, std::nullopt);
  }
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  std::optional<std::string> codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* name = nl_langinfo(CODESET);
    codeset = name != nullptr ? name : "";
    std::setlocale(LC_CTYPE, saved.c_str());
  }
  return localeCharacterSet(lcAll, lcCtype, lang,
                            codeset ? std::optional<std::string_view>(*codeset) : std::nullopt);
}

// A terminal that cannot address its cursor would show every frame as a
// stream of escape sequences: the reason, or empty when TERM allows frames.
std::string cursorAddressingProblem() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    return "TERM is not set, so the terminal cannot be told where to draw; set it (TERM=xterm)"
           " or redirect the output for a plain-text transcript";
  }
  if (std::string_view(term) == "dumb") {
    return "this terminal (TERM=dumb) cannot place its cursor; run quellor in a full-screen"
           " terminal, or redirect the output for a plain-text transcript";
  }
  return {};
}

// How often long work lets the recorded signals in: Ctrl-C ends the run well
// within 50 ms, for one system call in every 5 ms of work. The clock is read
// far more often (ClockReadInterval), so the check comes on time.
constexpr std::chrono::milliseconds SignalCheckInterval{5};

}  // namespace

// ---------------------------------------------------------------------------
// Start and restore
// ---------------------------------------------------------------------------

TerminalHost::~TerminalHost() {
  restore();
  if (activeHost == this) activeHost = nullptr;
}

void TerminalHost::start() {
  assert(!isStarted_ && activeHost == nullptr);
  isInputTerminal_ = isatty(STDIN_FILENO) == 1;
  isOutputTerminal_ = isatty(STDOUT_FILENO) == 1;
  isTranscript_ = !isOutputTerminal_;
  if (isOutputTerminal_) {
    const std::string problem = cursorAddressingProblem();
    if (!problem.empty()) throw std::runtime_error(problem);
  }
  if (isInputTerminal_ && tcgetattr(STDIN_FILENO, &savedTermios) != 0) {
    throw std::runtime_error(systemError("cannot read the terminal settings"));
  }
  screen_.setCharacterSet(userCharacterSet());
  pages_ = TranscriptPages(screen_.characterSet());
  isStarted_ = true;
  activeHost = this;
  // std::exit from anywhere skips main's restore; the hook does it then.
  if (!isAtexitHookRegistered) isAtexitHookRegistered = std::atexit(restoreAtExit) == 0;
  installSignalHandling();
  openOutput();
  enterTerminalModes();
}

// Frames go to the terminal through a descriptor of our own, opened on it
// without blocking: a terminal that stops reading then holds a write back
// only inside the signal-aware wait for it, never inside write itself. (The
// flag on the shared standard output would change it for the shell too.)
void TerminalHost::openOutput() {
  outputDescriptor_ = STDOUT_FILENO;
  if (!isOutputTerminal_) return;
  const char* name = ttyname(STDOUT_FILENO);
  if (name == nullptr) return;
  const int descriptor = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return;
  if (descriptor >= FD_SETSIZE) {
    // Beyond what the wait for the terminal can watch (a parent that left
    // a thousand descriptors open): standard output, which blocks, will do.
    close(descriptor);
    return;
  }
  outputDescriptor_ = descriptor;
  undoStack_.emplace_back([this] {
    close(outputDescriptor_);
    outputDescriptor_ = STDOUT_FILENO;
  });
}

void TerminalHost::installSignalHandling() {
  listRecordedSignals();
  sigset_t recorded;
  sigemptyset(&recorded);
  for (std::size_t i = 0; i < recordedSignalCount; ++i) sigaddset(&recorded, recordedSignals[i]);
  sigprocmask(SIG_BLOCK, &recorded, &maskBeforeStart);
  maskInsideWait = maskBeforeStart;
  for (std::size_t i = 0; i < recordedSignalCount; ++i) {
    sigdelset(&maskInsideWait, recordedSignals[i]);
  }

  struct sigaction record {};
  record.sa_handler = recordSignal;
  sigemptyset(&record.sa_mask);
  record.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < recordedSignalCount; ++i) {
    // One call a signal: the program starts with some 50 of them to take.
    sigaction(recordedSignals[i], &record, &oldRecordedActions[i]);
    // A signal the shell set to be ignored (a background job, nohup) stays
    // so. It is blocked meanwhile, and ignoring it again drops any that came.
    if (oldRecordedActions[i].sa_handler == SIG_IGN) {
      sigaction(recordedSignals[i], &oldRecordedActions[i], nullptr);
    }
  }

  struct sigaction emergency {};
  emergency.sa_handler = restoreInEmergency;
  sigemptyset(&emergency.sa_mask);
  emergency.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < FatalSignals.size(); ++i) {
    sigaction(FatalSignals[i], &emergency, &oldFatalActions[i]);
  }

  // A closed output pipe must not kill the program with the terminal still
  // raw: the write fails instead and the run ends through main.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &oldPipeAction);
  sigaction(SIGXFSZ, &ignore, &oldFileSizeAction);
  areSignalsInstalled_ = true;
}

void TerminalHost::restoreSignalHandling() {
  if (!areSignalsInstalled_) return;
  areSignalsInstalled_ = false;
  for (std::size_t i = 0; i < recordedSignalCount; ++i) {
    sigaction(recordedSignals[i], &oldRecordedActions[i], nullptr);
  }
  for (std::size_t i = 0; i < FatalSignals.size(); ++i) {
    sigaction(FatalSignals[i], &oldFatalActions[i], nullptr);
  }
  sigaction(SIGPIPE, &oldPipeAction, nullptr);
  sigaction(SIGXFSZ, &oldFileSizeAction, nullptr);
  sigprocmask(SIG_SETMASK, &maskBeforeStart, nullptr);
}

void TerminalHost::applyRawMode() {
  termios raw = savedTermios;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON       // Ctrl-S and Ctrl-Q are keys, not flow control
                                        | ICRNL    // Enter arrives as CR (13), not turned into LF
                                        | INLCR    // nor an LF into CR
                                        | IGNCR);  // and a CR is not thrown away
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);    // bytes go out as sent: frames place every cell
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;  // 8-bit bytes, for UTF-8
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO        // the program echoes into its own grid
                                        | ICANON    // keys arrive one by one, not a line at a time
                                        | IEXTEN);  // Ctrl-V and Ctrl-O are keys as well
  // ISIG stays set: Ctrl-C, Ctrl-\ and Ctrl-Z remain signals, a way out that
  // works whatever the program is doing.
  raw.c_cc[VMIN] = 0;   // read returns what is there at once: it only runs
  raw.c_cc[VTIME] = 0;  // after pselect reported input, and never waits itself
  // TCSANOW: what was written before has already been through the output
  // processing of the old settings, and a terminal that does not drain its
  // output (stopped, backed up) cannot hold the program here.
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) isRawModeSet = 1;
}

void TerminalHost::enterTerminalModes() {
  if (isInputTerminal_) {
    applyRawMode();
    // Keys typed but never read do not reach the shell as letters. The flush
    // and TCSANOW rather than TCSAFLUSH, which would first wait for output that
    // a stopped terminal never drains.
    undoStack_.emplace_back([] {
      tcflush(STDIN_FILENO, TCIFLUSH);
      tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
      isRawModeSet = 0;
    });
  }
  screen_.requireWholeFrame();
  // A transcript is plain text: no terminal mode to set or to take back.
  if (isTranscript_) return;
  // Without automatic wrap, drawing column 80 never moves the cursor on (and
  // column 80 of row 25 never scrolls the screen).
  send(AutowrapOff);
  undoStack_.emplace_back([this] { send(AutowrapOn); });
  // No alternate screen: the last screen stays, the shell prompt goes below it.
  undoStack_.emplace_back([this] { send(EndOfRunPlacement); });
  areTerminalModesSet = 1;
}

void TerminalHost::leaveTerminalModes() {
  areTerminalModesSet = 0;
  while (!undoStack_.empty()) {
    const std::function<void()> undo = std::move(undoStack_.back());
    undoStack_.pop_back();
    undo();
  }
}

void TerminalHost::restore() {
  if (!isStarted_) return;
  leaveTerminalModes();
  restoreSignalHandling();
}

void TerminalHost::reraiseTerminationSignal() const {
  const int signalNumber = pendingTerminationSignal != 0
                               ? static_cast<int>(pendingTerminationSignal)
                           : isReaderGone_ ? SIGPIPE
                                           : 0;
  if (signalNumber == 0) return;
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signalNumber, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
}

// ---------------------------------------------------------------------------
// Signals seen after the wait
// ---------------------------------------------------------------------------

// Ctrl-Z: the terminal is given back before the process stops, and taken
// again (with a whole repaint) when it continues.
void TerminalHost::suspend() {
  leaveTerminalModes();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &standard, &ours);
  raise(SIGTSTP);  // pending while blocked
  sigset_t stopAndContinue;
  sigemptyset(&stopAndContinue);
  sigaddset(&stopAndContinue, SIGTSTP);
  sigaddset(&stopAndContinue, SIGCONT);
  // The process stops here; SIGCONT, unblocked too, is recorded on resuming.
  sigprocmask(SIG_UNBLOCK, &stopAndContinue, nullptr);
  sigprocmask(SIG_BLOCK, &stopAndContinue, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  isContinuePending = 1;
}

bool TerminalHost::isAnySignalRecorded() {
  return pendingTerminationSignal != 0 || isSuspendRequested != 0 || isContinuePending != 0 ||
         isResizePending != 0;
}

void TerminalHost::handleSignals() {
  if (pendingTerminationSignal != 0) throw InputClosed();
  if (isSuspendRequested != 0) {
    isSuspendRequested = 0;
    suspend();
  }
  if (isContinuePending != 0) {
    // Stopped and continued, by Ctrl-Z or by another process: the shell may
    // have reset the terminal meanwhile, so the modes are set again.
    isContinuePending = 0;
    if (undoStack_.empty()) {
      openOutput();
      enterTerminalModes();
    } else {
      if (isInputTerminal_) applyRawMode();
      if (!isTranscript_) send(AutowrapOff);
    }
    screen_.requireWholeFrame();
    shownNotice_.clear();
  }
  if (isResizePending != 0) {
    isResizePending = 0;
    screen_.requireWholeFrame();
    shownNotice_.clear();
  }
}

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------

// Blocks in the kernel until the output takes bytes, with the recorded
// signals let in as in the wait for keys. False when a signal ends the run and
// the output cannot take bytes at once: what is left of the frame is dropped,
// so that a terminal that stopped reading never holds the way out.
bool TerminalHost::waitUntilWritable() {
  for (;;) {
    const bool isEnding = pendingTerminationSignal != 0;
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(outputDescriptor_, &writable);
    const timespec atOnce{0, 0};
    const int ready = pselect(outputDescriptor_ + 1, nullptr, &writable, nullptr,
                              isEnding ? &atOnce : nullptr, &maskInsideWait);
    if (ready > 0) return true;  // writable, or an error that the write reports
    if (ready == 0) return false;
    if (errno != EINTR) return true;
  }
}

void TerminalHost::send(std::string_view bytes) {
  while (!bytes.empty() && !isOutputBroken_) {
    if (!waitUntilWritable()) return;
    // At most PIPE_BUF at a time: a pipe that reported room takes that much
    // without blocking, even where the descriptor itself blocks.
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), PIPE_BUF);
    const ssize_t written = write(outputDescriptor_, bytes.data(), chunk);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
      continue;
    } else if (written < 0 && errno == EPIPE) {
      // The reader closed the pipe (| head): it has all it wanted, and the
      // run ends quietly, as cat does.
      isReaderGone_ = true;
      isOutputBroken_ = true;
    } else {
      // A full disk, a terminal that hung up.
      if (written == 0) errno = EIO;
      outputFailure_ = systemError("the screen can no longer be written");
      isOutputBroken_ = true;
    }
  }
}

void TerminalHost::showSizeNotice(int columns, int rows) {
  // Short, so that even a narrow window shows the size it needs.
  std::string notice = "Quellor needs an 80x24 window (now " + std::to_string(columns) + 'x' +
                       std::to_string(rows) + ')';
  if (notice == shownNotice_) return;
  shownNotice_ = notice;
  send(std::string("\x1b[0m"     // SGR 0, plain characters
                   "\x1b[2J"     // ED 2, erase the display
                   "\x1b[1;1H")  // CUP row 1, column 1
       + notice);
  screen_.requireWholeFrame();
}

bool TerminalHost::refresh(const ScreenGrid& grid) {
  // A transcript takes its pages when answers are taken, not at the waits.
  if (isTranscript_) return true;
  if (isOutputTerminal_) {
    winsize window{};
    // A window whose size is unknown is taken to be large enough.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0 &&
        (window.ws_col < ScreenColumns || window.ws_row < TextAreaRows)) {
      showSizeNotice(window.ws_col, window.ws_row);
      return false;
    }
  }
  shownNotice_.clear();
  send(screen_.frameFor(grid, HostClock::now()));
  return true;
}

void TerminalHost::writePage(const ScreenGrid& grid) {
  const std::string bytes = pages_.nextPage(grid);
  if (!bytes.empty()) send(bytes);
}

void TerminalHost::answerTaken(const ScreenGrid& grid) {
  if (isTranscript_ && isStarted_ && !isOutputBroken_) writePage(grid);
}

void TerminalHost::throwIfOutputBroken() const {
  if (!isOutputBroken_) return;
  // The reader has gone: no one is left to show anything to.
  if (isReaderGone_) throw InputClosed();
  throw std::runtime_error(outputFailure_);
}

bool TerminalHost::isFrameDue() {
  if (pendingTerminationSignal != 0 || isReaderGone_) throw InputClosed();
  FramePacer& pacer = screen_.pacer();
  if (!pacer.isClockReadDue()) return false;
  const HostClock::time_point now = HostClock::now();
  pacer.clockRead(now);
  if (now - lastSignalCheck_ >= SignalCheckInterval) {
    lastSignalCheck_ = now;
    // The recorded signals are blocked outside the waits; a wait that returns
    // at once lets any pending one reach its handler.
    const timespec atOnce{0, 0};
    pselect(0, nullptr, nullptr, nullptr, &atOnce, &maskInsideWait);
    if (pendingTerminationSignal != 0) throw InputClosed();
    if (isAnySignalRecorded()) return true;  // Ctrl-Z, a resume or a resize: the frame acts on it
  }
  // A transcript shows no frames, so formatting one would be work for nothing.
  return !isTranscript_ && pacer.isFrameDue(now);
}

void TerminalHost::showFrame(const ScreenGrid& grid) {
  assert(isStarted_);
  handleSignals();
  throwIfOutputBroken();
  refresh(grid);
}

void TerminalHost::showFinalScreen(const ScreenGrid& grid) {
  if (isTranscript_) {
    // The last screen ends the transcript, unless it is the last page already.
    if (isStarted_ && !isOutputBroken_) writePage(grid);
    return;
  }
  if (areTerminalModesSet != 0) refresh(grid);
}

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

std::string TerminalHost::pollKey() { return screen_.pollKey(); }

void TerminalHost::keysTaken(bool isRepaintAsked) {
  if (isRepaintAsked) shownNotice_.clear();
}

void TerminalHost::readInput() {
  std::array<unsigned char, 256> buffer{};
  const ssize_t count = read(STDIN_FILENO, buffer.data(), buffer.size());
  ReadResult result;
  result.byteCount = static_cast<long>(count);
  result.isRetryableError =
      count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
  result.isTerminal = isInputTerminal_;
  result.isHangUp = count == 0 && isInputTerminal_ && isInputHungUp();
  switch (classifyRead(result)) {
    case ReadOutcome::Bytes:
      keysTaken(screen_.takeBytes(std::string_view(reinterpret_cast<const char*>(buffer.data()),
                                                   static_cast<std::size_t>(count))));
      return;
    case ReadOutcome::NothingYet:
      return;
    case ReadOutcome::EndOfInput:
      // An ESC that ended the input was a lone Escape.
      keysTaken(screen_.takeEscapeTimeout());
      isInputEnded_ = true;
      return;
  }
}

// select reports a terminal that hung up as readable, like one that has a
// key; only poll tells the two apart. Asked only when a read found nothing.
bool TerminalHost::isInputHungUp() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// One wait in the kernel: until input, a recorded signal, or (inside an escape
// sequence) the escape timeout. The recorded signals are unblocked only here,
// atomically with the wait, so none can slip in between the flag check and it.
void TerminalHost::waitForBytes() {
  fd_set readable;
  FD_ZERO(&readable);
  if (!isInputEnded_) FD_SET(STDIN_FILENO, &readable);
  const int descriptorLimit = isInputEnded_ ? 0 : STDIN_FILENO + 1;
  const timespec escapeWait{0, EscapeTimeoutMilliseconds * 1'000'000L};
  const timespec* timeout = screen_.isInsideEscapeSequence() ? &escapeWait : nullptr;
  const int ready = pselect(descriptorLimit, &readable, nullptr, nullptr, timeout, &maskInsideWait);
  if (ready < 0) {
    if (errno == EINTR) return;  // a signal: the caller looks at the flags
    if (errno == EBADF) {
      isInputEnded_ = true;  // standard input is closed
      return;
    }
    throw std::runtime_error(systemError("waiting for a key failed"));
  }
  if (ready == 0) {
    keysTaken(screen_.takeEscapeTimeout());
    return;
  }
  if (FD_ISSET(STDIN_FILENO, &readable)) readInput();
}

void TerminalHost::waitForInput(const ScreenGrid& grid) {
  assert(isStarted_);
  // The work after this key may take longer steps than the work before it.
  screen_.pacer().restartStride();
  for (;;) {
    handleSignals();
    throwIfOutputBroken();
    const bool isScreenShown = refresh(grid);
    // A signal let in while the frame waited for the terminal is no longer
    // pending, so the wait below would not see it: act on it first.
    if (isAnySignalRecorded()) continue;
    const std::deque<std::string>& keys = screen_.keys();
    if (isScreenShown && !keys.empty()) return;
    if (keys.empty() && isInputEnded_) throw InputClosed();
    const std::size_t keysBefore = keys.size();
    waitForBytes();
    // While the window is too small the keys wait for the screen, except Q,
    // which ends the run as it would at any question.
    if (!isScreenShown) {
      for (std::size_t i = keysBefore; i < keys.size(); ++i) {
        if (isQuitKey(keys[i])) throw InputClosed();
      }
    }
  }
}

}  // namespace quellor
