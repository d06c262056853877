// How a letter answer and a yes/no answer count: the first character as a
// capital, Enter alone the remembered answer.
#include "console/letter_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quellor {
namespace {

TEST(LetterAnswer, FirstCharacterAsACapitalOrTheRememberedOne) {
  struct Case {
    std::string answer;
    std::string remembered;
    char letter;
  };
  const std::vector<Case> cases{
      {"b", "A", 'B'},  {"Zoom", "A", 'Z'}, {"", "c", 'C'},    {"", "", ' '},
      {" x", "A", ' '}, {"5", "A", '5'},    {"", "Quit", 'Q'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("answer \"" + c.answer + "\", remembered \"" + c.remembered + "\"");
    EXPECT_EQ(answerLetter(c.answer, c.remembered), c.letter);
  }
}

TEST(YesNoAnswer, YOrNByTheFirstCharacterAndEnterTakesTheRememberedAnswer) {
  struct Case {
    std::string answer;
    std::string remembered;
    YesNo expected;
  };
  const std::vector<Case> cases{
      {"Y", "N", YesNo::Yes},       {"yes", "N", YesNo::Yes},   {"n", "N", YesNo::No},
      {"Nope", "Y", YesNo::No},     {"", "N", YesNo::No},       {"", "Y", YesNo::Yes},
      {"", "", YesNo::Neither},     {"q", "N", YesNo::Neither}, {" y", "N", YesNo::Neither},
      {"oui", "Y", YesNo::Neither}, {"1", "Y", YesNo::Neither},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("answer \"" + c.answer + "\", remembered \"" + c.remembered + "\"");
    EXPECT_EQ(yesNoAnswer(c.answer, c.remembered), c.expected);
  }
  // The questions that show [N] take N for Enter.
  EXPECT_EQ(yesNoAnswer(""), YesNo::No);
}

}  // namespace
}  // namespace quellor
