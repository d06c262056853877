// What both hosts share: the stride of the clock reads of long work, the
// frame interval, the whole frame or the difference, Ctrl-L, the keys, and the
// character set of the user's locale.
#include "console/host_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quellor {
namespace {

using namespace std::chrono_literals;

// A steady clock reads the time since boot: far from its zero.
const HostClock::time_point Start = HostClock::time_point{} + 1h;

// The clock read at the given spacings, one after the other: the stride after
// each read. The rule written out: double below 125 us (half of 250), halve
// above 500 us (twice 250), never below 1 nor above 4096, else keep.
TEST(FramePacer, StrideDoublesForCloseReadsHalvesForDistantOnesWithinItsBounds) {
  struct Step {
    std::chrono::nanoseconds sinceLastRead;
    int strideAfter;
  };
  const std::vector<Step> steps{
      {10us, 2},     {10us, 4},     {124us, 8},  {125us, 8},  {300us, 8},  {500us, 8},
      {501us, 4},    {1ms, 2},      {30ms, 1},   {30ms, 1},   {1us, 2},    {1us, 4},
      {1us, 8},      {1us, 16},     {1us, 32},   {1us, 64},   {1us, 128},  {1us, 256},
      {1us, 512},    {1us, 1024},   {1us, 2048}, {1us, 4096}, {1us, 4096},  // the ceiling
      {200us, 4096}, {600us, 2048},
  };
  FramePacer pacer;
  HostClock::time_point now = Start;
  pacer.clockRead(now);  // the first read: long after the clock's zero
  EXPECT_EQ(pacer.clockStride(), 1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    now += steps[i].sinceLastRead;
    pacer.clockRead(now);
    EXPECT_EQ(pacer.clockStride(), steps[i].strideAfter) << "read " << i + 1;
  }
  pacer.restartStride();
  EXPECT_EQ(pacer.clockStride(), 1);
}

TEST(FramePacer, ClockIsReadOnEveryStridethAskOnly) {
  FramePacer pacer;
  pacer.clockRead(Start);
  pacer.clockRead(Start + 1us);
  pacer.clockRead(Start + 2us);  // stride 4
  ASSERT_EQ(pacer.clockStride(), 4);
  std::vector<bool> reads;
  for (int ask = 0; ask < 8; ++ask) reads.push_back(pacer.isClockReadDue());
  EXPECT_EQ(reads, (std::vector<bool>{false, false, false, true, false, false, false, true}));
  // After a key the count starts again too: the first ask reads.
  pacer.isClockReadDue();
  pacer.restartStride();
  EXPECT_TRUE(pacer.isClockReadDue());
}

// Long work whose every step costs the same: the stride settles where the
// reads come 125 to 500 us apart, or at the ceiling; 30 ns: 4096 x 30 ns =
// 123 us; 1 us: 128 us; 100 us: 200 us; 30 ms: every step.
TEST(FramePacer, StrideSettlesForStepsOfEveryCost) {
  struct Case {
    std::chrono::nanoseconds stepCost;
    int settledStride;
  };
  for (const Case& c : {Case{30ns, 4096}, Case{1us, 128}, Case{100us, 2}, Case{30ms, 1}}) {
    FramePacer pacer;
    HostClock::time_point now = Start;
    for (int step = 0; step < 200000; ++step) {
      now += c.stepCost;
      if (pacer.isClockReadDue()) pacer.clockRead(now);
    }
    EXPECT_EQ(pacer.clockStride(), c.settledStride) << c.stepCost.count() << " ns";
  }
}

TEST(FramePacer, FrameIsDueFiftyMillisecondsAfterTheLastOne) {
  FramePacer pacer;
  pacer.frameShown(Start);
  EXPECT_FALSE(pacer.isFrameDue(Start));
  EXPECT_FALSE(pacer.isFrameDue(Start + 49999us));
  EXPECT_TRUE(pacer.isFrameDue(Start + 50ms));
  EXPECT_TRUE(pacer.isFrameDue(Start + 1s));
}

ScreenGrid gridWith(std::u32string_view text) {
  ScreenGrid grid;
  for (const char32_t c : text) grid.putChar(c);
  return grid;
}

TEST(HostScreen, WholeFrameFirstThenTheDifferenceUntilOneIsRequiredAgain) {
  HostScreen screen;
  EXPECT_TRUE(screen.needsWholeFrame());
  EXPECT_EQ(screen.frameFor(gridWith(U"ab"), Start),
            "\x1b[0m\x1b[2J\x1b[H"  // SGR 0, ED 2, CUP 1;1
            "ab");
  EXPECT_FALSE(screen.needsWholeFrame());
  EXPECT_EQ(screen.frameFor(gridWith(U"abc"), Start), "c");  // the cursor stood there
  EXPECT_EQ(screen.frameFor(gridWith(U"abc"), Start), "");   // nothing changed
  screen.requireWholeFrame();
  EXPECT_EQ(screen.frameFor(gridWith(U"abc"), Start), "\x1b[0m\x1b[2J\x1b[Habc");
  // The frame counts as shown for the pacing.
  EXPECT_FALSE(screen.pacer().isFrameDue(Start + 10ms));
  EXPECT_TRUE(screen.pacer().isFrameDue(Start + 50ms));
}

TEST(HostScreen, CellsGoOutInTheCharacterSetOfTheDisplay) {
  HostScreen screen(CharacterSet::Ascii);
  EXPECT_EQ(screen.frameFor(gridWith(U"\u2502\u00b5F"), Start), "\x1b[0m\x1b[2J\x1b[H|uF");
  screen.setCharacterSet(CharacterSet::Utf8);
  screen.requireWholeFrame();
  EXPECT_EQ(screen.frameFor(gridWith(U"\u2502\u00b5F"), Start),
            "\x1b[0m\x1b[2J\x1b[H\xe2\x94\x82\xc2\xb5"
            "F");
}

TEST(HostScreen, CtrlLIsNoKeyButTheWholeScreenAgain) {
  HostScreen screen;
  screen.frameFor(ScreenGrid(), Start);
  EXPECT_FALSE(screen.takeBytes("a\r"));
  EXPECT_FALSE(screen.needsWholeFrame());
  EXPECT_TRUE(
      screen.takeBytes("b\x0c"
                       "c"));
  EXPECT_TRUE(screen.needsWholeFrame());
  std::vector<std::string> keys;
  for (std::string key = screen.pollKey(); !key.empty(); key = screen.pollKey()) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "\r", "b", "c"}));
}

TEST(HostScreen, LoneEscapeIsAKeyAfterThePause) {
  HostScreen screen;
  screen.takeBytes("\x1b");
  EXPECT_TRUE(screen.isInsideEscapeSequence());
  EXPECT_TRUE(screen.keys().empty());
  EXPECT_FALSE(screen.takeEscapeTimeout());
  EXPECT_FALSE(screen.isInsideEscapeSequence());
  EXPECT_EQ(screen.pollKey(), "\x1b");
  EXPECT_EQ(screen.pollKey(), "");
}

TEST(HostScreen, NewRunDropsTheKeysAndTheBegunSequenceAndDrawsAll) {
  HostScreen screen;
  screen.frameFor(ScreenGrid(), Start);
  screen.takeBytes("yn\x1b[");
  screen.startNewRun();
  EXPECT_TRUE(screen.keys().empty());
  EXPECT_FALSE(screen.isInsideEscapeSequence());
  EXPECT_TRUE(screen.needsWholeFrame());
  screen.takeBytes("A");  // a letter, not the end of an arrow key's sequence
  EXPECT_EQ(screen.pollKey(), "A");
}

TEST(LocaleCharacterSet, UnsetLocaleIsUtf8AndOtherwiseTheLocalesNameDecides) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    std::optional<std::string_view> installedCodeset;
    CharacterSet expected;
  };
  const Case cases[] = {
      // None set: nobody chose, UTF-8 as always, whatever the C library says.
      {"", "", "", std::nullopt, CharacterSet::Utf8},
      {"", "", "", "ANSI_X3.4-1968", CharacterSet::Utf8},
      // Installed: the character set the library names.
      {"", "", "en_US.UTF-8", "UTF-8", CharacterSet::Utf8},
      {"", "", "C", "ANSI_X3.4-1968", CharacterSet::Ascii},
      {"", "", "POSIX", "ANSI_X3.4-1968", CharacterSet::Ascii},
      {"", "", "de_DE.ISO-8859-1", "ISO-8859-1", CharacterSet::Ascii},
      {"", "", "C.UTF-8", "utf8", CharacterSet::Utf8},
      {"", "", "x", "Utf_8", CharacterSet::Utf8},
      {"", "", "", "", CharacterSet::Utf8},  // LANG empty counts as unset
      {"C", "", "en_US.UTF-8", "ANSI_X3.4-1968", CharacterSet::Ascii},
      // Not installed: the name of the first one set, LC_ALL before LC_CTYPE before LANG.
      {"", "", "xx_YY.utf8", std::nullopt, CharacterSet::Utf8},
      {"", "", "xx_YY.ISO-8859-15", std::nullopt, CharacterSet::Ascii},
      {"C", "", "en_US.UTF-8", std::nullopt, CharacterSet::Ascii},
      {"", "en_US.UTF-8", "C", std::nullopt, CharacterSet::Utf8},
      {"en_GB.UTF-8", "C", "C", std::nullopt, CharacterSet::Utf8},
      {"", "C", "en_US.UTF-8", std::nullopt, CharacterSet::Ascii},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localeCharacterSet(c.lcAll, c.lcCtype, c.lang, c.installedCodeset), c.expected)
        << "LC_ALL=" << c.lcAll << " LC_CTYPE=" << c.lcCtype << " LANG=" << c.lang
        << " codeset=" << c.installedCodeset.value_or("(not installed)");
  }
}

}  // namespace
}  // namespace quellor
