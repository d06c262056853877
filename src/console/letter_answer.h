// Letter answers of the menus and questions that take a remembered answer
// (the yes/no questions among them), and the step tables the time and
// spectrum range menus and their zoom dialogs choose from. No I/O of its own;
// it includes the console only for the rule of how a letter answer counts
// (firstCapital).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "console/console.h"

namespace quellor {

// A letter answer counts by its first character, as a capital; Enter alone
// takes the remembered answer. A blank when neither holds a character.
inline char answerLetter(const std::string& answer, const std::string& remembered) {
  const std::string letter = firstCapital(answer.empty() ? remembered : answer);
  return letter.empty() ? ' ' : letter[0];
}

// The answer to a yes/no question, by the same rule: Enter alone takes the
// remembered answer, which is "N" at the questions that show [N]. Any other
// answer is neither, and each question says what that means.
enum class YesNo { Yes, No, Neither };
inline YesNo yesNoAnswer(const std::string& answer, const std::string& remembered = "N") {
  switch (answerLetter(answer, remembered)) {
    case 'Y':
      return YesNo::Yes;
    case 'N':
      return YesNo::No;
    default:
      return YesNo::Neither;
  }
}

// The remembered answer becomes the one letter. assign, not = "Z": GCC 12
// misreports a one-character literal assignment under -Wrestrict at -O2.
inline void rememberLetter(std::string& remembered, char letter) { remembered.assign(1, letter); }

// Q and X end the run at the menus that give them that meaning.
inline bool isQuitLetter(char letter) { return letter == 'Q' || letter == 'X'; }

// One choice of a step menu: its letter and the step per point, in the unit of
// the screen that offers it (usec or KHz).
struct StepChoice {
  char letter;
  float step;
};

// The nine steps of both zoom menus, the same figures in usec for the time
// charts and in KHz for the spectrum.
inline constexpr std::array<StepChoice, 9> ZoomSteps{{
    {'A', 0.1f},
    {'B', 0.2f},
    {'C', 0.5f},
    {'D', 1.0f},
    {'E', 2.0f},
    {'F', 5.0f},
    {'G', 10.0f},
    {'H', 20.0f},
    {'I', 50.0f},
}};

// The step of the letter, or empty when the menu does not offer it.
template <std::size_t Count>
std::optional<float> stepOf(const std::array<StepChoice, Count>& choices, char letter) {
  for (const StepChoice& choice : choices) {
    if (choice.letter == letter) return choice.step;
  }
  return std::nullopt;
}

}  // namespace quellor
