// The end-of-input rule: which reads end the run.
#include "console/read_outcome.h"

#include <gtest/gtest.h>

namespace quellor {
namespace {

TEST(ReadOutcome, OnlyAFileOrAHangUpEndsTheInput) {
  struct Case {
    ReadResult read;
    ReadOutcome expected;
  };
  // clang-format off
  const Case cases[] = {
      {{3, false, true, false}, ReadOutcome::Bytes},
      {{1, false, false, false}, ReadOutcome::Bytes},
      // Bytes still there when the terminal hangs up are keys all the same.
      {{2, false, true, true}, ReadOutcome::Bytes},
      // Regression: a terminal that discarded its input between the wait and
      // the read (Ctrl-Z, Ctrl-\) gave 0 bytes, which ended the run.
      {{0, false, true, false}, ReadOutcome::NothingYet},
      {{0, false, true, true}, ReadOutcome::EndOfInput},
      {{0, false, false, false}, ReadOutcome::EndOfInput},
      {{-1, true, true, false}, ReadOutcome::NothingYet},
      {{-1, true, false, false}, ReadOutcome::NothingYet},
      // A hung-up terminal reads as an error (EIO): no key can come again.
      {{-1, false, true, true}, ReadOutcome::EndOfInput},
      {{-1, false, true, false}, ReadOutcome::EndOfInput},
      {{-1, false, false, false}, ReadOutcome::EndOfInput},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "count " << c.read.byteCount << " retryable " << c.read.isRetryableError
                 << " terminal " << c.read.isTerminal << " hang-up " << c.read.isHangUp);
    EXPECT_EQ(classifyRead(c.read), c.expected);
  }
}

}  // namespace
}  // namespace quellor
