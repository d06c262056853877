// What one read of standard input means for the run. Pure: the host does the
// read and asks here, so the rule can be tested without a terminal.
#pragma once

namespace quellor {

enum class ReadOutcome {
  Bytes,       // keys to decode
  NothingYet,  // no byte now; wait again
  EndOfInput,  // no key will ever come: the run ends as at Q
};

struct ReadResult {
  long byteCount = 0;             // what read returned (-1 for an error)
  bool isRetryableError = false;  // EINTR, EAGAIN
  bool isTerminal = false;        // standard input is a terminal
  bool isHangUp = false;          // the wait reported a hang-up or an error on it
};

// A terminal in non-canonical mode (VMIN 0, VTIME 0) returns 0 bytes when
// nothing is there, as when Ctrl-Z or Ctrl-\ make it discard the pending input
// between the wait and the read: that is not the end. A terminal ends only by
// hanging up (or a read error); a file or pipe ends with its first 0-byte read.
ReadOutcome classifyRead(const ReadResult& result);

}  // namespace quellor
