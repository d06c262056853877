// The end-of-input rule of the terminal host.
#include "console/read_outcome.h"

namespace quellor {

ReadOutcome classifyRead(const ReadResult& result) {
  if (result.byteCount > 0) return ReadOutcome::Bytes;
  if (result.byteCount < 0) {
    return result.isRetryableError ? ReadOutcome::NothingYet : ReadOutcome::EndOfInput;
  }
  if (result.isTerminal && !result.isHangUp) return ReadOutcome::NothingYet;
  return ReadOutcome::EndOfInput;
}

}  // namespace quellor
