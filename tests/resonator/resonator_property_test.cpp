// Random coils within the rows' limits that pass the H/D check, with random
// drive voltages: the screen shows finite figures in their masks, or the
// overflow message, and never a figure that is not a number.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "console/console.h"
#include "numbers/number_parse.h"
#include "params/parameter_table.h"
#include "resonator/resonator_line.h"
#include "resonator/resonator_screen.h"
#include "resonator_run.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::ScriptedKeys;

// A value spread evenly in its logarithm between the limits, typed with the
// decimals its mask shows.
std::string typedValue(std::mt19937& random, double low, double high, int decimals) {
  // Both limits must be above zero for the logarithm. An even spread in the logarithm gives each
  // decade of a wide range the same share of draws.
  std::uniform_real_distribution<double> spread(std::log(low), std::log(high));
  const double scale = std::pow(10.0, decimals);
  double value = std::round(std::exp(spread(random)) * scale) / scale;
  // Going through log and exp can land a hair outside the limits. Such a value would be asked
  // again and every later answer would then meet the wrong question.
  value = std::fmin(std::fmax(value, low), high);
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
  return std::string(text, result.ptr);
}

// Converts the typed text, not the draw behind it, so the H/D check judges the rounded value that
// the screen will receive.
float stored(const std::string& typed) { return toStoredFloat(parseNumber(typed)); }

// Holds after an overflow too, since figures that could not be computed are stored as 0.
bool isFiniteRecord(const ResonatorFigures& r) {
  for (float figure : {r.H, r.F, r.Vf, r.Zo, r.theta, r.thetaRadians, r.alphaL, r.Rbase, r.X, r.CT,
                       r.gammaMagnitude, r.psi, r.Vbase, r.G, r.Vtop, r.R2e, r.kce})
    if (!std::isfinite(figure)) return false;
  return true;
}

TEST(ResonatorProperty, RandomCoilsShowFiniteFiguresOrTheOverflowMessage) {
  const testing_support::ResonatorRun reference = testing_support::referenceResonatorRun();
  // The fixed seed repeats the same coils on each run with a given standard library. Adding or
  // reordering a draw changes all the coils after it.
  std::mt19937 random(20261224);
  // A field: digits, point and sign, or the overflow mark before them, with an
  // exponent when the excess is large.
  const std::string field = "%?[ 0-9.-]+(E[+-][0-9]+)?";
  // Rows 9 to 15 in order. regex_match has to cover the whole row, so each pattern ends by
  // accepting trailing blanks.
  const std::vector<std::regex> rowPatterns{
      std::regex("Base impedance, Rbase  " + field + " ohms *"),
      std::regex("Top Capacitance, CT  " + field + " pF *"),
      std::regex("Characteristic Impedance, Zo  " + field + " ohms *"),
      std::regex("Electrical length of the resonator   " + field + " degrees *"),
      std::regex("Velocity factor, Vf  " + field + " *"),
      std::regex("Resonator Q = Θ/2αl  " + field + "     \\(π/4 \\* S   " + field + "\\) *"),
      std::regex("VSWR  " + field + " +kc " + field + " +k " + field + " *"),
  };
  // Rows 16 to 18, printed only when the top voltage could be computed.
  const std::vector<std::regex> topPatterns{
      std::regex("Voltage Step up  " + field + " *"),
      std::regex(" {24}Vtop = " + field + " MegaVolts   \\((Classical Resonator|Extra Coil)\\) *"),
      std::regex("Spark length \\(20 KV/in\\)  " + field + " feet +\\(8.7 KV/in  " + field +
                 " feet\\) *"),
  };
  // "inf" or "nan" as a word of its own ("Resonant" holds one).
  const std::regex notANumber("\\b(inf|nan)", std::regex::icase);
  int coils = 0;
  int overflows = 0;
  while (coils < 1000) {
    const std::string D = typedValue(random, 0.1, 500, 1);
    const std::string s = typedValue(random, 0.001, 9, 3);
    const std::string n = typedValue(random, 10, 5000, 0);
    // A coil that fails here would make the screen ask for D, s and n again and take the later
    // answers as sizes. It is skipped before the count, so 1000 coils really reach the screen.
    if (!passesHeightDiameterCheck(stored(D), stored(s), stored(n))) continue;
    ++coils;
    const std::string dw = typedValue(random, 0.001, 9, 3);
    const std::string F = typedValue(random, 10, 9000, 0);
    std::string Vind = typedValue(random, 0.01, 5000, 2);
    // The logarithmic draw gives positive values only, so the sign is added afterwards.
    if (random() % 2 == 0) Vind = "-" + Vind;
    const std::string kind = random() % 2 == 0 ? "1" : "2";

    // The analysis writes into the run, so each coil gets a fresh copy of the reference.
    testing_support::ResonatorRun run = reference;
    // For kind 2 this resistance also divides the drive voltage; it is not among the typed
    // answers.
    run.oscillator.figures.R2ohms = stored(typedValue(random, 10, 5000, 0));
    ScriptedKeys keys;
    Console console{keys};
    keys.answer(D).answer(s).answer(n).answer(dw).answer(F).answer(kind).answer("V").answer(Vind);
    const ResonatorParts parts = run.parts();
    const std::string coil = "D " + D + " s " + s + " n " + n + " dw " + dw + " F " + F + " Vind " +
                             Vind + " kind " + kind;
    ASSERT_EQ(analyseResonator(console, parts), ScreenId::ResonatorMenu) << coil;
    // An answer left over would mean that a question was skipped.
    ASSERT_TRUE(keys.isEmpty()) << coil;
    ASSERT_TRUE(isFiniteRecord(run.resonator)) << coil;
    for (int row = 1; row <= 24; ++row) {
      const std::string text = console.rowText(row);
      ASSERT_FALSE(std::regex_search(text, notANumber)) << coil << " row " << row;
    }
    // Checked for both outcomes, because a step-up overflow leaves the line figures above it on
    // the screen.
    for (std::size_t i = 0; i < rowPatterns.size(); ++i) {
      const int row = 9 + static_cast<int>(i);
      ASSERT_TRUE(std::regex_match(console.rowText(row), rowPatterns[i])) << coil << "\n"
                                                                          << console.rowText(row);
    }
    if (run.resonator.overflow == ResonatorOverflow::None) {
      for (std::size_t i = 0; i < topPatterns.size(); ++i) {
        const int row = 16 + static_cast<int>(i);
        ASSERT_TRUE(std::regex_match(console.rowText(row), topPatterns[i])) << coil << "\n"
                                                                            << console.rowText(row);
      }
    } else {
      ++overflows;
      // Within the rows' limits only the step-up may overflow; LineFigures here would be a
      // failure.
      ASSERT_EQ(run.resonator.overflow, ResonatorOverflow::StepUp) << coil;
      ASSERT_EQ(console.rowText(20).substr(0, 31), "The attenuation along this coil") << coil;
    }
  }
  // Both outcomes were exercised.
  EXPECT_GT(overflows, 0);
  // A run in which all coils overflowed would never have tested the top voltage rows.
  EXPECT_LT(overflows, coils);
}

}  // namespace
}  // namespace quellor
