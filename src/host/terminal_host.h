// The terminal host: the KeysAndFrames of the terminal program. It draws the grid
// on the terminal (only the cells that changed, one write per refresh, made
// just before each wait) and turns the terminal's bytes into keys. It owns
// every change made to the terminal and takes each one back on the way out.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/host_screen.h"
#include "console/keys_and_frames.h"
#include "console/screen_grid.h"
#include "console/text_page.h"

namespace quellor {

class TerminalHost : public KeysAndFrames {
 public:
  TerminalHost() = default;
  // Gives the terminal back if restore() was not called yet.
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // Takes over the terminal: signal handling, raw mode when standard input is
  // a terminal, automatic wrap off when standard output is one. Throws
  // std::runtime_error, with nothing changed, when the terminal settings
  // cannot be read or the output terminal cannot place its cursor (TERM dumb
  // or unset). One host per process.
  void start();

  // The next key already read, never waiting.
  std::string pollKey() override;
  // Refreshes the terminal, then blocks in the kernel until a key is there.
  // Throws InputClosed at the end of input and when SIGINT, SIGTERM, SIGHUP,
  // SIGQUIT or another ending signal asked the run to end;
  // std::runtime_error when the screen can no longer be written.
  void waitForInput(const ScreenGrid& grid) override;
  // From the clock and the signal flags: a frame is due 50 ms after the last
  // one, and at once after a resize or a resume. Recorded signals are let in
  // every few milliseconds; one that ends the run throws InputClosed.
  bool isFrameDue() override;
  // Acts on the recorded signals (suspending on Ctrl-Z), then refreshes.
  void showFrame(const ScreenGrid& grid) override;
  // With standard output not a terminal: the screen as a page of the
  // transcript, unless it is the page written last.
  void answerTaken(const ScreenGrid& grid) override;

  // The last refresh of a run, so the final screen stays on the terminal.
  void showFinalScreen(const ScreenGrid& grid);
  // Unwinds every terminal change in reverse, leaving the cursor on the line
  // below the text area, and puts signal handling back as it was. Safe to call
  // more than once and from an atexit hook.
  void restore();
  // Empty while every write went out; otherwise what failed, for the message
  // that ends the run with status 1 (the last screen and restore included).
  const std::string& outputFailure() const { return outputFailure_; }
  // After restore(): ends the process through the signal that ended the run,
  // with its default action, so the parent sees the right status; SIGPIPE
  // when the reader of the transcript went away, as it ends cat. Returns at
  // once when neither ended the run.
  void reraiseTerminationSignal() const;

 private:
  void openOutput();
  void installSignalHandling();
  void restoreSignalHandling();
  void enterTerminalModes();
  void applyRawMode();
  void leaveTerminalModes();
  void suspend();
  void handleSignals();
  static bool isAnySignalRecorded();

  // False, with the notice shown instead, while the window is below 80x24
  // (row 25 is never written, so 24 rows show the whole screen).
  bool refresh(const ScreenGrid& grid);
  void writePage(const ScreenGrid& grid);
  void throwIfOutputBroken() const;
  void showSizeNotice(int columns, int rows);
  bool waitUntilWritable();
  void send(std::string_view bytes);

  void waitForBytes();
  void readInput();
  static bool isInputHungUp();
  // After keys were taken: a Ctrl-L among them shows the size notice again too.
  void keysTaken(bool isRepaintAsked);

  bool isStarted_ = false;
  bool isInputTerminal_ = false;
  bool isOutputTerminal_ = false;
  // Standard output is not a terminal: a plain-text transcript, one page per
  // answer, instead of frames.
  bool isTranscript_ = false;
  bool areSignalsInstalled_ = false;
  // Each terminal change pushes the action that takes it back.
  std::vector<std::function<void()>> undoStack_;

  // What the terminal shows, its keys and the pacing of frames; the cells in
  // the character set of the user's locale.
  HostScreen screen_;
  std::string shownNotice_;   // the size notice on the terminal, if any
  int outputDescriptor_ = 1;  // standard output, or our own descriptor on its terminal
  bool isOutputBroken_ = false;
  bool isReaderGone_ = false;  // the pipe's reader closed it (| head): a quiet end
  std::string outputFailure_;
  TranscriptPages pages_;  // in the character set of the locale, from start()

  HostClock::time_point lastSignalCheck_;  // signals let in during long work
  bool isInputEnded_ = false;
};

}  // namespace quellor
