// The recap read back from file bytes: every stop rule, the echo lines, and
// content that is not a values file at all.
#include "valuesfile/recap_reader.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "support/reference_recap.h"
#include "support/values_records.h"

namespace quellor {
namespace {

using testing_support::crlfText;
using testing_support::referenceParameters;

// Feeds recap text written by hand to readRecap and checks the RecapReading it returns: the
// values, the count, the echo lines, the resonator kind letter and the reason the reading ended.
// Text reaches the reader as a whole saved report, as lines that readLines puts under a heading,
// as raw bytes, or as a stream that may fail or call back between pieces. The reader first looks
// for the heading, then takes one line after another until the end marker, a line it cannot take,
// or the end of the input. The ParameterTable passed in supplies the limits that decide whether a
// value is taken, so a test can change a limit and see the outcome change.
const std::vector<std::string> ReportBeforeRecap = {
    "TESLA COIL component values computed on 12-21-1989 at 14:03:07",
    " ",
    "Master Oscillator Values",
    "Base impedance, Rbase   209 ohms",
    "Vtop =  13.22 MegaVolts   (Classical Resonator)",
    "k     .5934       kc   .0557 ",
    " ",
};

// A saved recap, as written out by hand, with other values than the
// reference ones so that every row shows it was set.
const std::vector<std::string> RecapOfADesign = {
    "----[ Recap of Component Values ]----",
    " ",
    "C1             .2 microfarads",
    "L1             40 microhenries",
    "R1             2.5 ohms",
    "M              300 microhenries",
    "L2             12 millihenries",
    "C2             150 picofarads",
    "R2             60 ohms",
    "V0             35 KVolts",
    "Extra Coil",
    "D              2 feet",
    "s              .25 inches",
    "n              400 turns",
    "dw             .05 inches",
    "F              150 KHz",
    "Vbase         -20 KV",
    "Tspark         7.25 usec",
    "BPS            120 breaks/sec",
    "Tss            2 usec",
    "Tse            30 usec",
    "Tsst           .05 usec",
    " ",
    "----[ EOF ]----",
};

// The report lines come first, so the reader has to pass over text that looks much like recap
// rows, such as the line starting with k, before it reaches the heading.
std::string savedFile() {
  std::vector<std::string> lines = ReportBeforeRecap;
  lines.insert(lines.end(), RecapOfADesign.begin(), RecapOfADesign.end());
  return crlfText(lines);
}

TEST(RecapReader, TakesAllNineteenValuesWithTheirEchoLines) {
  const RecapReading reading = readRecap(savedFile(), referenceParameters());
  EXPECT_TRUE(reading.reloadFound);
  EXPECT_FALSE(reading.isReadFailed);
  EXPECT_EQ(reading.end, RecapEnd::EndMarker);
  // The recap holds twenty lines between its blank ones, but the Extra Coil line is no value, so
  // it is echoed and not counted.
  EXPECT_EQ(reading.count, 19);
  EXPECT_EQ(reading.resonatorKindLetter, "2");
  // In row order, starting with row 1. The comparison is exact, so each decimal in the text must
  // become the same float as the literal here.
  const float expected[] = {0.2f,   40.0f, 2.5f,   300.0f, 12.0f, 150.0f, 60.0f, 35.0f, 2.0f, 0.25f,
                            400.0f, 0.05f, 150.0f, -20.0f, 7.25f, 120.0f, 2.0f,  30.0f, 0.05f};
  // Rows count from 1 and index the values directly, while the expected array starts at 0. Row 14,
  // Vbase, is therefore checked against expected[13], which is -20.
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    // An assertion that stops the test, because the next line dereferences the optional and an
    // empty one must not be read.
    ASSERT_TRUE(reading.values[static_cast<std::size_t>(row)].has_value()) << row;
    EXPECT_EQ(*reading.values[static_cast<std::size_t>(row)], expected[row - 1]) << row;
  }
  // The echo is built from the row and its value, not copied from the file: ".2 microfarads" comes
  // back as ".200 uF". The kind line keeps its text and its place between V0 and D.
  EXPECT_EQ(std::vector<std::string>(reading.echoLines.begin(), reading.echoLines.end()),
            (std::vector<std::string>{
                "C1 - .200 uF",
                "L1 -  40 uH",
                "R1 -   2.5 ohms",
                "M -  300 uH",
                "L2 -   12 mH",
                "C2 -  150 pF",
                "R2 -   60 ohms",
                "V0 -  35.0 KV",
                "Extra Coil",
                "D -   2.0 feet",
                "s - 0.250 inches",
                "n -  400 turns",
                "dw - 0.050 inches",
                "F -  150 KHz",
                "Vbase -  -20.00 KV",
                "Tspark -     7.25 usec",
                "BPS -   120 breaks/sec",
                "Tss -    2.0 usec",
                "Tse -   30.0 usec",
                "Tsst -   0.05 usec",
            }));
}

// Calls recapEchoLine without the reader, so a wrong mask shows up here apart from any parsing
// error.
TEST(RecapReader, EchoesTheStartingValuesThroughTheirMasks) {
  const ParameterTable parameters = referenceParameters();
  const struct {
    std::int16_t row;
    const char* echo;
  } cases[] = {
      {Row::C1, "C1 - .127 uF"},
      {Row::L1, "L1 -  57 uH"},
      {Row::Vbase, "Vbase -  420.00 KV"},
      {Row::Tsst, "Tsst -   0.10 usec"},
  };
  for (const auto& c : cases) {
    const ParameterRow& row = parameters.row(c.row);
    EXPECT_EQ(recapEchoLine(row, row.referenceValue), c.echo);
  }
}

// What a recap made of these lines gives.
RecapReading readLines(const std::vector<std::string>& recapLines,
                       const ParameterTable& parameters = referenceParameters()) {
  // Only the heading is added. A caller that wants the reading to end with EndMarker must list the
  // end line itself, otherwise it ends with EndOfFile or at a bad line.
  std::vector<std::string> lines = {"----[ Recap of Component Values ]----"};
  lines.insert(lines.end(), recapLines.begin(), recapLines.end());
  return readRecap(crlfText(lines), parameters);
}

// Each bad line stands between two good ones: R1 shows that earlier values survive, L1 that the
// reading really stopped. Had the bad line merely been skipped, the count would be 2 instead of 1.
TEST(RecapReader, StopsAtTheFirstLineNoRowCanTake) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"c1             .2 microfarads", "names are case-sensitive"},
      {"C1             0 microfarads", "below the low limit"},
      {"C1             1.5 microfarads", "above the high limit"},
      {"Q1             5 ohms", "no row has that name"},
      {"C1", "no blank after the name"},
      {"Tspark         -1 usec", "only a spark duration of exactly 0 is spared"},
      {"BPS            1E+40 breaks/sec", "beyond the float range"},
  };
  for (const auto& c : cases) {
    const RecapReading reading =
        readLines({"R1             2.5 ohms", c.line, "L1             40 microhenries"});
    EXPECT_EQ(reading.end, RecapEnd::BadFormat) << c.why;
    EXPECT_TRUE(reading.reloadFound) << c.why;
    EXPECT_EQ(reading.count, 1) << c.why;
    // What came before stays taken, nothing after it is read.
    EXPECT_EQ(reading.values[Row::R1], 2.5f) << c.why;
    // This also covers the row named on the bad line, so a rejected value such as 1.5 for C1 must
    // not be left behind in the result.
    for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
      if (row != Row::R1) {
        EXPECT_FALSE(reading.values[static_cast<std::size_t>(row)]) << c.why;
      }
    }
  }
}

TEST(RecapReader, SparkDurationOfZeroIsTakenAndTheReadingGoesOn) {
  // A save after a typed base voltage holds 0 for Tspark; the rows after it
  // must still come back.
  const RecapReading reading = readLines({"Vbase          0 KV", "Tspark         0 usec",
                                          "BPS            120 breaks/sec", "----[ EOF ]----"});
  EXPECT_EQ(reading.end, RecapEnd::EndMarker);
  EXPECT_EQ(reading.count, 3);
  EXPECT_EQ(reading.values[Row::Vbase], 0.0f);
  EXPECT_EQ(reading.values[Row::Tspark], 0.0f);
  EXPECT_EQ(reading.values[Row::BPS], 120.0f);
  // Index 1 is the second line taken, as Vbase was echoed first. A zero goes through the mask like
  // any other value.
  EXPECT_EQ(reading.echoLines[1], "Tspark -     0.00 usec");
}

TEST(RecapReader, BlankLinesAndBlanksInsideALineAreSkipped) {
  const RecapReading reading =
      readLines({"", "   ", "Tsst      .1 usec", "\t", "  L1 40  microhenries  ", "\"\"", "\" \"",
                 "----[ EOF ]----"});
  EXPECT_EQ(reading.end, RecapEnd::EndMarker);
  // Only Tsst and L1 count. The empty line, the blanks, the tab and the two quoted items that are
  // empty or blank neither count nor stop the reading.
  EXPECT_EQ(reading.count, 2);
  EXPECT_EQ(reading.values[Row::Tsst], 0.1f);
  EXPECT_EQ(reading.values[Row::L1], 40.0f);
}

TEST(RecapReader, RowEighteenMeetsTheLimitInForce) {
  ParameterTable parameters = referenceParameters();
  // The limit is changed only in the table handed to the reader. With it at 11, a value of 10 is
  // refused and 11 itself is taken, so the limit is inclusive.
  parameters.row(Row::Tse).lowLimit = 11.0f;  // a search started at 11 usec
  EXPECT_EQ(readLines({"Tse            10 usec"}, parameters).end, RecapEnd::BadFormat);
  const RecapReading reading = readLines({"Tse            11 usec", "----[ EOF ]----"}, parameters);
  EXPECT_EQ(reading.end, RecapEnd::EndMarker);
  EXPECT_EQ(reading.values[Row::Tse], 11.0f);
}

TEST(RecapReader, LaterValueOfARepeatedNameWinsAndKindLinesAreEchoed) {
  const RecapReading reading =
      readLines({"C1 .2", "Classical Resonator", "C1 .3", "Extra Coil", "Classical Resonator"});
  EXPECT_EQ(reading.end, RecapEnd::EndOfFile);
  // The count is of value lines taken, not of different rows: both C1 lines count, the three kind
  // lines do not. All five are echoed, and the last kind line decides the letter.
  EXPECT_EQ(reading.count, 2);
  EXPECT_EQ(reading.values[Row::C1], 0.3f);
  EXPECT_EQ(reading.resonatorKindLetter, "1");
  EXPECT_EQ(reading.echoLines.size(), 5u);
}

TEST(RecapReader, FilesWithoutARecapReloadNothing) {
  // The heading must match exactly: a hyphen missing, a hyphen too many or a doubled blank each
  // make it ordinary text, and the C1 line below it is then never taken.
  const char* texts[] = {
      "",
      "just some text\r\nwith lines, and commas\r\n",
      "----[ Recap of Component Values ]---",  // one hyphen short
      "----[ Recap of Component Values ]-----\r\nC1 .2\r\n",
      "----[ Recap  of Component Values ]----\r\nC1 .2\r\n",
  };
  for (const char* text : texts) {
    const RecapReading reading = readRecap(std::string(text), referenceParameters());
    EXPECT_FALSE(reading.reloadFound) << text;
    EXPECT_EQ(reading.end, RecapEnd::NoRecapHeading) << text;
    EXPECT_EQ(reading.count, 0) << text;
    for (const auto& value : reading.values) EXPECT_FALSE(value) << text;
  }
}

TEST(RecapReader, EndOfFileInsideTheRecapKeepsWhatWasRead) {
  const RecapReading reading = readLines({"C1 .2", "L1 40"});
  EXPECT_TRUE(reading.reloadFound);
  EXPECT_EQ(reading.end, RecapEnd::EndOfFile);
  EXPECT_EQ(reading.count, 2);
  // Right after the heading, with no line end.
  const RecapReading bare =
      readRecap(std::string("----[ Recap of Component Values ]----"), referenceParameters());
  EXPECT_TRUE(bare.reloadFound);
  EXPECT_EQ(bare.end, RecapEnd::EndOfFile);
  EXPECT_EQ(bare.count, 0);
}

TEST(RecapReader, LineEndsOfOtherSystemsAndQuotedItemsRead) {
  const std::string unixFile =
      "report\n----[ Recap of Component Values ]----\nC1 .2 microfarads\n\nL1 40\n"
      "----[ EOF ]----\n";
  const RecapReading unix = readRecap(unixFile, referenceParameters());
  EXPECT_EQ(unix.end, RecapEnd::EndMarker);
  EXPECT_EQ(unix.count, 2);
  const std::string oldMac = "----[ Recap of Component Values ]----\rC1 .2\r----[ EOF ]----\r";
  // A lone carriage return must end a line here. Otherwise the whole text would be a single line,
  // which does not match the heading, and the count would be 0.
  EXPECT_EQ(readRecap(oldMac, referenceParameters()).count, 1);
  // A quoted item keeps its text whole, commas included.
  const std::string quoted =
      "\"----[ Recap of Component Values ]----\" ignored\r\n\"C1 .2, more\"\r\n----[ EOF ]----\r\n";
  const RecapReading reading = readRecap(quoted, referenceParameters());
  EXPECT_EQ(reading.end, RecapEnd::EndMarker);
  EXPECT_EQ(reading.values[Row::C1], 0.2f);
}

// The strings with a NUL inside are built with an explicit length, 6 and 12 bytes, because a
// string made from a plain literal would end at the first NUL. Those lengths must be kept in step
// with the text.
TEST(RecapReader, BinaryBytesAndLongLinesNeverCrash) {
  const ParameterTable parameters = referenceParameters();
  // NUL and bytes above 127 before and inside the recap: a NUL ends a number.
  std::string binary = std::string("\0\xff\x80,\"\x01", 6) + "\r\n" +
                       "----[ Recap of Component Values ]----\r\n" +
                       std::string("C1 .2\0junk\r\n", 12) + "L1 \xff\r\n";
  RecapReading reading = readRecap(binary, parameters);
  EXPECT_EQ(reading.values[Row::C1], 0.2f);
  EXPECT_EQ(reading.end, RecapEnd::BadFormat);  // L1 reads as 0, below its limit

  // A megabyte of blanks inside a recap line: the number still follows.
  const std::string longLine = "----[ Recap of Component Values ]----\r\nC1" +
                               std::string(1 << 20, ' ') + ".2 microfarads\r\n";
  reading = readRecap(longLine, parameters);
  EXPECT_EQ(reading.values[Row::C1], 0.2f);
  EXPECT_EQ(reading.end, RecapEnd::EndOfFile);

  // An item longer than any that is kept matches nothing and stops the recap.
  const std::string overlong = "----[ Recap of Component Values ]----\r\nC1 .2" +
                               std::string(MaxItemLength, '0') + "\r\nL1 40\r\n";
  // As a number the item would still be .2, since only zeros were added. It is refused for its
  // length alone, and the count of 0 shows that the good L1 line after it is not read either.
  reading = readRecap(overlong, parameters);
  EXPECT_EQ(reading.end, RecapEnd::BadFormat);
  EXPECT_EQ(reading.count, 0);

  // Many megabytes without a line end, before the heading.
  reading = readRecap(std::string(20u << 20, 'x'), parameters);
  EXPECT_EQ(reading.end, RecapEnd::NoRecapHeading);
}

TEST(RecapReader, EndlessRepetitionKeepsTheCountAndTheScreenBounded) {
  std::string text = "----[ Recap of Component Values ]----\r\n";
  // Together with the .3 line this makes 40001 values, more than the 32767 a 16-bit count can
  // hold. The count must stay at that maximum rather than wrap to a negative number.
  for (int i = 0; i < 40000; ++i) text += "C1 .2\r\n";
  text += "C1 .3\r\n";
  const RecapReading reading = readRecap(text, referenceParameters());
  EXPECT_EQ(reading.count, INT16_MAX);
  // Values are still stored after the count has reached its maximum, so the last line wins as
  // usual.
  EXPECT_EQ(reading.values[Row::C1], 0.3f);
  ASSERT_EQ(reading.echoLines.size(), EchoLinesKept);
  // The newest echo line is among those kept, so it is older ones that are dropped when the bound
  // is reached.
  EXPECT_EQ(reading.echoLines.back(), "C1 - .300 uF");
}

// Gives the bytes, then fails the way a medium does: badbit, not the end.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string bytes) : bytes_(std::move(bytes)) {
    // The get area covers all the bytes at once, so underflow is first called when they are used
    // up. It points into bytes_, which must therefore stay unchanged while the buffer is read.
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  }

 protected:
  // std::istream catches what its buffer throws and sets badbit, without passing the exception on
  // by default. Returning end of file here would look like a normal end of the input.
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string bytes_;
};

TEST(RecapReader, ReadErrorOfTheMediumIsReported) {
  FailingBuffer buffer("----[ Recap of Component Values ]----\r\nC1 .2\r\n");
  // The stream does not own its buffer, so the buffer is declared first and outlives it.
  std::istream input(&buffer);
  const RecapReading reading = readRecap(input, referenceParameters());
  EXPECT_TRUE(reading.isReadFailed);
  // The failure must be reported before a heading is found as well, or a broken medium would pass
  // for a file without a recap.
  FailingBuffer beforeHeading("no recap yet");
  std::istream other(&beforeHeading);
  EXPECT_TRUE(readRecap(other, referenceParameters()).isReadFailed);
}

// Regression: a huge file was read to its end with no signal let in, so
// Ctrl-C acted only seconds (or minutes) later.
TEST(RecapReader, EachPieceReadIsFollowedByTheCallerAndItsThrowEndsTheReading) {
  // 64 KiB pieces: a file of 200 KiB of NULs is four of them.
  const std::string huge(200 * 1024, '\0');
  int calls = 0;
  std::istringstream counted(huge);
  const RecapReading reading = readRecap(counted, referenceParameters(), [&calls] { ++calls; });
  // 200 KiB is three full pieces and one of 8 KiB, so the last, partly filled piece is followed by
  // a call too.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(reading.end, RecapEnd::NoRecapHeading);

  // A type of its own, so that only the exception thrown by the callback can satisfy EXPECT_THROW.
  struct Ended {};
  std::istringstream ended(huge);
  calls = 0;
  EXPECT_THROW(readRecap(ended, referenceParameters(),
                         [&calls] {
                           if (++calls == 2) throw Ended{};
                         }),
               Ended);
  // The callback is not called again once it has thrown, though two of the four pieces are still
  // to come.
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace quellor
