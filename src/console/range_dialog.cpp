// The range question and the zoom dialog shared by the time charts and the
// spectrum. Draws only through the Console.
#include "console/range_dialog.h"

#include "console/number_output.h"
#include "numbers/number_parse.h"

namespace quellor {

RangeAnswer askRangeLetter(Console& console, const RangeQuestion& question,
                           std::string& rememberedLetter) {
  for (;;) {
    console.moveTo(question.promptRow, 1);
    const char letter = answerLetter(console.readLine(question.prompt), rememberedLetter);
    for (const StepChoice& range : question.fixedRanges) {
      if (range.letter == letter) {
        rememberLetter(rememberedLetter, letter);
        return {RangeLetter::Fixed, range.step};
      }
    }
    if (letter == 'Z') return {RangeLetter::Zoom, 0};
    if (isQuitLetter(letter)) return {RangeLetter::Quit, 0};
    blankRows(console, question.firstRefusedRow, question.lastRefusedRow, question.reach);
  }
}

std::optional<ZoomAnswer> askZoom(Console& console, const ZoomQuestions& questions,
                                  std::string& startText, std::string& stepLetter) {
  ZoomAnswer zoom;
  for (;;) {
    // The row is blanked first so that a shorter answer typed over a refused
    // one does not show the refused one's last digits.
    blankRow(console, 14, questions.reach);
    console.moveTo(14, 1);
    std::string answer = console.readLine(questions.startPrompt);
    if (answer.empty()) answer = startText;
    zoom.start = toStoredFloat(parseNumber(answer));
    if (zoom.start >= questions.lowestStart && zoom.start <= questions.highestStart) {
      startText = answer;
      break;
    }
    blankRows(console, 15, questions.lastMessageRow, questions.reach);
    console.moveTo(15, 1);
    console.write(questions.startSymbol);
    writeNumber(console, zoom.start);
    console.writeLine(questions.refusalText);
  }
  blankRows(console, 15, questions.lastMessageRow, questions.reach);
  console.moveTo(15, 1);
  for (const std::string_view line : questions.stepMenu) console.writeLine(line);
  for (;;) {
    blankRows(console, 19, questions.lastStepRow, questions.reach);
    console.moveTo(19, 1);
    const char letter =
        answerLetter(console.readLine("Enter selction letter (A/B/C/D/E/F/G/H/I)"), stepLetter);
    if (const std::optional<float> step = stepOf(ZoomSteps, letter)) {
      zoom.step = *step;
      rememberLetter(stepLetter, letter);
      return zoom;
    }
    if (isQuitLetter(letter)) return std::nullopt;
  }
}

}  // namespace quellor
