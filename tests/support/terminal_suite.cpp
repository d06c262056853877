/*
 * Looks up the running test and checks the end of its suite's name; a mismatch is a non-fatal
 * failure, so the caller carries on and the test still ends as failed.
 */
#include "support/terminal_suite.h"

#include <gtest/gtest.h>

#include <string>

namespace quellor::testing_support {

void expectTerminalSuite() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return;  // outside a test, as in a helper program
  const std::string_view suite = test->test_suite_name();
  EXPECT_TRUE(suite.ends_with(TerminalSuiteSuffix))
      << "a test that runs a program at a terminal needs a suite named ..." << TerminalSuiteSuffix
      << " to carry the CTest label \"terminal\"; " << suite << " does not end so";
}

}  // namespace quellor::testing_support
