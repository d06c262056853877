// Saving and reloading inside whole runs: S at the analysis menu, Y at the
// load question, and the save of the resonator menu.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "geometry/geometry_section.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/master_oscillator.h"
#include "support/key_steps.h"
#include "support/memory_file_store.h"
#include "support/program_run.h"
#include "support/scripted_keys.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {
namespace {

namespace steps = testing_support::steps;

using testing_support::FixedClock;
using testing_support::MemoryFileStore;
using testing_support::screenRow;
using testing_support::ScriptedKeys;

const std::string MenuLine =
    "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? ";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The master-oscillator analysis from the load question on, answered N, with
// C1 typed and every other value kept, no change of C2, a key after the power
// summary and no spark-duration search.
void answerAnalysis(ScriptedKeys& keys, const std::string& C1) {
  keys.type(steps::declineTheLoad())
      .type(steps::typeC1AndKeepTheRest(C1))
      .type(steps::skipTheSearch());
}

struct ValuesFileFlow : ::testing::Test, testing_support::ProgramRun {};

TEST_F(ValuesFileFlow, TypicalRunSavesTheVindTableAndTheRecap) {
  answerAnalysis(keys, "");
  keys.type("T\n").answer("");  // Vind(t) over 0 to 28 usec
  keys.type("S\n").answer("");  // saved as TCVALUE.VAL
  keys.type("X\n");
  runProgram(state, console, host);
  EXPECT_TRUE(keys.isEmpty());
  // The save's lines stay above the menu.
  EXPECT_EQ(console.rowText(1), screenRow("Enter File Name for saved values? "));
  EXPECT_EQ(console.rowText(2),
            screenRow("Writing Tesla Coil parameter values on file TCVALUE.VAL"));
  EXPECT_EQ(console.rowText(3),
            screenRow("The Fourier Spectrum was not computed and cannot be saved."));
  EXPECT_EQ(console.rowText(4), screenRow(""));
  EXPECT_EQ(console.rowText(24), screenRow(MenuLine + "X"));

  const std::vector<std::string> lines = linesOf(files.files["TCVALUE.VAL"]);
  ASSERT_EQ(lines.size(), 43u + 74u);
  // The figures of the reference design as quoted: 311 W, Fos 97 KHz, k .5934, kc .0557.
  EXPECT_EQ(lines[9],
            " 311) || (          .127 uF                  )    (             300 pF --/--");
  EXPECT_EQ(lines[10],
            " W  ) || (    1 breaks/sec             L1    )    ( L2 <-  97 KHz->C2  -/---");
  EXPECT_EQ(lines[15], "P(avg) =  311 W .");
  EXPECT_EQ(lines[17], "k     .5934       kc   .0557 ");
  EXPECT_EQ(lines[18], " ");
  EXPECT_EQ(lines[19], "t (usec)     R(KV)      Vind (KV)");
  // The first point: R(t) 802.8 KV and Vind 788.2 KV at t = 0, as the chart
  // captions show them; the useful peak -393.0 KV at 10.8 usec (entry 27).
  EXPECT_EQ(lines[21].substr(0, 20), "   0.0        802.8 ");
  EXPECT_NEAR(std::strtod(lines[21].c_str() + 20, nullptr), 788.2, 0.05);
  EXPECT_EQ(lines[21 + 27].substr(0, 6), "  10.8");
  EXPECT_NEAR(std::strtod(lines[21 + 27].c_str() + 20, nullptr), -393.0, 0.05);
  EXPECT_EQ(lines[21 + 70].substr(0, 6), "  28.0");
  EXPECT_EQ(lines[lines.size() - 25 + 3], "C1             .127 microfarads");
  EXPECT_EQ(lines.back(), "----[ EOF ]----");
}

TEST_F(ValuesFileFlow, NextRunReloadsTheSavedDesignAndShowsPresentValues) {
  answerAnalysis(keys, ".2");
  keys.type("S\n").answer("mycoil").type("X\n");
  runProgram(state, console, host);
  ASSERT_EQ(files.files.count("MYCOIL.VAL"), 1u);

  ScriptedKeys next;
  Console nextConsole(next);
  DesignState nextState;
  // Y, the name, a key after the closing line; then the introduction asks for C1.
  next.answer("y").answer("mycoil").type(" ").thenStop();
  EXPECT_THROW(runProgram(nextState, nextConsole, host), testing_support::ScriptExhausted);
  EXPECT_EQ(nextState.parameters.row(Row::C1).currentValue, 0.2f);
  EXPECT_TRUE(nextState.ShowPresentValue);
  EXPECT_EQ(nextConsole.rowText(20),
            screenRow("Enter the primary Capacitance, C1 in microfarads ... ? "));
  EXPECT_EQ(nextConsole.rowText(21), screenRow("Present value is .200 uF"));
}

TEST_F(ValuesFileFlow, LoadThatFindsNoRecapGoesOnWithTheValuesInForce) {
  files.files["LETTER.TXT"] = "Dear coil builder,\r\n";
  keys.answer("Y").answer("letter.txt").type(" ").thenStop();
  EXPECT_THROW(runProgram(state, console, host), testing_support::ScriptExhausted);
  EXPECT_FALSE(state.ShowPresentValue);
  EXPECT_EQ(state.parameters.row(Row::C1).currentValue, 0.127f);
  EXPECT_EQ(console.rowText(21), screenRow(""));
}

// Regression: a geometry loaded from one file stayed part of the design after
// M and the load of a file without one, so the next save wrote the first
// file's coil beside the second file's values.
TEST_F(ValuesFileFlow, LoadOfAFileWithoutAGeometryLeavesNoneOfAnEarlierFileToSave) {
  const std::string recap = "----[ Recap of Component Values ]----\r\nC1 .2\r\n----[ EOF ]----\r\n";
  files.files["GEO.VAL"] = recap + geometrySectionText(typicalSmallCoil());
  files.files["PLAIN.VAL"] =
      "----[ Recap of Component Values ]----\r\nC1 .3\r\n----[ EOF ]----\r\n";
  const auto loadAndAnalyse = [this](const std::string& name) {
    keys.answer("y").answer(name).type(" ");
    keys.type(steps::keepEveryComponent()).type(steps::skipTheSearch());
  };
  loadAndAnalyse("geo");
  keys.type("S\n").answer("first");
  keys.type("M\n");
  loadAndAnalyse("plain");
  keys.type("S\n").answer("second").type("X\n");
  runProgram(state, console, host);
  EXPECT_TRUE(keys.isEmpty());
  const std::string& first = files.files["FIRST.VAL"];
  const std::string& second = files.files["SECOND.VAL"];
  EXPECT_NE(first.find(GeometryHeadingLine), std::string::npos);
  EXPECT_NE(second.find("C1             .3 microfarads"), std::string::npos);
  EXPECT_EQ(second.find(GeometryHeadingLine), std::string::npos);
  EXPECT_TRUE(second.ends_with("----[ EOF ]----\r\n"));
}

TEST_F(ValuesFileFlow, QAsTheFileNameToLoadEndsTheRun) {
  keys.answer("Y").answer("q");
  runProgram(state, console, host);
  EXPECT_TRUE(keys.isEmpty());
  EXPECT_EQ(console.rowText(21), screenRow("Enter input file name? q"));
}

TEST_F(ValuesFileFlow, SaveWithTheResonatorGoesBackToTheResonatorMenu) {
  state.parameters = buildParameterTable();
  state.resonator.resonatorKindText = "Extra Coil";
  state.resonator.alphaL = 0.03f;
  state.resonator.Zo = 7000.0f;
  state.resonator.F = 94000.0f;
  state.oscillator.figures.L1L2 = 5.13e-7f;
  state.oscillator.figures.R1ohms = 8.0f;
  keys.answer("coil").thenStop();
  EXPECT_THROW(runScreenLoop(state, console, host, ScreenId::SaveValuesWithResonator),
               testing_support::ScriptExhausted);
  const std::vector<std::string> lines = linesOf(files.files["COIL.VAL"]);
  ASSERT_GT(lines.size(), 17u);
  EXPECT_EQ(lines[17], "Resonator / Extra Coil Values");
  EXPECT_EQ(lines[lines.size() - 25 + 11], "Extra Coil");
  EXPECT_EQ(state.valuesFileName, "COIL.VAL");
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

namespace steps = testing_support::steps;

TEST(ValuesFileRobustness, RandomAnswersWithSavesAndLoadsNeverCrashOrHang) {
  // clang-format off
  const std::array<std::string, 24> answers{
      "", "N", "Y", "y", "S", "s", "T", "C", "X", "n", "yes", "coil", "a b", "*", "no/such/x",
      "coil.txt", "1,5", "\"x\"y", std::string(255, 'c'), "5", "0", ".", "..", "/"};
  // clang-format on
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    testing_support::ScriptedKeys keys;
    for (int i = 0; i < 300; ++i) keys.answer(answers[random() % answers.size()]);
    keys.thenEndInput();
    Console console(keys);
    DesignState state;
    testing_support::MemoryFileStore files;
    // What the names typed at the load prompt may find: a recap, binary bytes
    // and a text without a recap.
    files.files["N.VAL"] =
        "----[ Recap of Component Values ]----\r\nC1 .2\r\nTspark 0\r\n----[ EOF ]----\r\n";
    files.files["COIL.TXT"] = std::string("\0\xff----[ Recap of Component Values ]----", 40);
    files.files["5.VAL"] = "no recap\r\n";
    files.writeFailures["NO/SUCH/X.VAL"] = "No such file or directory";
    testing_support::FixedClock clock;
    ValuesFileHost host{files, clock};
    runProgram(state, console, host);
    for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
      const ParameterRow& r = state.parameters.row(row);
      const bool isUntimedSpark = row == Row::Tspark && r.currentValue == 0.0f;
      EXPECT_TRUE(isUntimedSpark || (r.currentValue >= r.lowLimit && r.currentValue <= r.highLimit))
          << "seed " << seed << " row " << row;
    }
    for (const auto& [name, text] : files.files) {
      for (const char c : text) {
        if (c != '\r' && c != '\n' && name != "COIL.TXT") {
          ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "seed " << seed << " " << name;
        }
      }
    }
    EXPECT_EQ(console.rowText(25), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

namespace steps = testing_support::steps;

// A typed answer for the row: three significant digits within its limits.
std::string typedAnswer(std::mt19937& random, const ParameterRow& row) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (;;) {
    const double low = double(row.lowLimit);
    const double high = double(row.highLimit);
    // Every decade alike where the range is positive; Vbase may be negative.
    const double value =
        low > 0.0 ? low * std::pow(high / low, unit(random)) : low + (high - low) * unit(random);
    if (value == 0.0) continue;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value)))) - 2;
    const long long mantissa = std::llround(value / std::pow(10.0, exponent));
    const std::string text = std::to_string(mantissa) + "E" + std::to_string(exponent);
    const float typed = std::strtof(text.c_str(), nullptr);
    if (typed >= row.lowLimit && typed <= row.highLimit) return text;
  }
}

std::vector<std::string> recapOf(const std::string& file) {
  const std::vector<std::string> lines = linesOf(file);
  if (lines.size() < 25) return {};
  return {lines.end() - 25, lines.end()};
}

TEST(ValuesFileRoundTrip, RandomRunsSavedFromBothMenusReloadInANewRun) {
  std::mt19937 random(1899);
  std::bernoulli_distribution coin(0.5);
  int designs = 0;
  while (designs < 40) {
    // The nine values of the master oscillator, typed; coupling kept below 0.99
    // and the solution finite, so that the script meets no refusal.
    ParameterTable parameters = buildParameterTable();
    std::string entries;
    for (const std::int16_t row :
         {Row::C1, Row::L1, Row::R1, Row::M, Row::L2, Row::C2, Row::R2, Row::V0, Row::BPS}) {
      const std::string text = typedAnswer(random, parameters.row(row));
      parameters.row(row).currentValue = std::strtof(text.c_str(), nullptr);
      entries += text + "\n";
      if (row == Row::C2) entries += "\n";  // no change of C2
    }
    const MasterOscillatorAnalysis analysis = analyseMasterOscillator(parameters);
    if (!isCouplingRealizable(analysis.figures) || !isAnalysisFinite(analysis)) continue;
    ++designs;
    SCOPED_TRACE("design " + std::to_string(designs));

    MemoryFileStore files;
    FixedClock clock;
    ValuesFileHost host{files, clock};
    ScriptedKeys keys;
    keys.type(steps::declineTheLoad() + entries + " ");
    // The spark-duration search, over 9 to 12 usec, stores a computed Tspark.
    keys.type(coin(random) ? steps::searchTheOfferedRange() : "N\n");
    keys.type("T\n\n").type("C\n\n");
    // Vind at a typed spark duration stores a computed Vbase.
    if (coin(random)) keys.type("V\n").answer(typedAnswer(random, parameters.row(Row::Tspark)));
    keys.type("S\n").answer("menu");
    // R with the reference coil, driven by a typed Vbase (which leaves Tspark
    // at 0) or from a typed spark duration; S at the resonator menu, then X.
    keys.type(steps::openTheResonator());
    if (coin(random)) {
      keys.answer("V").answer(typedAnswer(random, parameters.row(Row::Vbase)));
    } else {
      keys.answer("T").answer(typedAnswer(random, parameters.row(Row::Tspark)));
    }
    keys.answer("S").answer("resonator").answer("X");
    Console console(keys);
    DesignState state;
    runProgram(state, console, host);
    ASSERT_TRUE(keys.isEmpty());
    ASSERT_FALSE(state.resonator.resonatorKindText.empty());

    for (const char* name : {"MENU.VAL", "RESONATOR.VAL"}) {
      const std::vector<std::string> recap = recapOf(files.files[name]);
      ASSERT_EQ(recap.size(), 25u) << name;
      // A new run loads the file and saves again.
      files.files.erase("AGAIN.VAL");
      ScriptedKeys next;
      next.answer("Y").answer(name).type(" ");
      next.type(steps::keepEveryComponent()).type(steps::skipTheSearch());
      next.type("S\n").answer("again").type("X\n");
      Console nextConsole(next);
      DesignState nextState;
      runProgram(nextState, nextConsole, host);
      ASSERT_TRUE(next.isEmpty()) << name;
      // Every row comes back as its recap line shows it (read here by the C
      // library), up to the first value outside a row's limits, such as a
      // Vbase above 5000 KV.
      const ParameterTable reference = buildParameterTable();
      bool isStopped = false;
      for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
        const std::size_t line = 3 + static_cast<std::size_t>(row) - 1 + (row > Row::V0 ? 1 : 0);
        const float shown = std::strtof(recap[line].substr(14).c_str(), nullptr);
        const ParameterRow& limits = reference.row(row);
        const bool isTaken = (row == Row::Tspark && shown == 0.0f) ||
                             (shown >= limits.lowLimit && shown <= limits.highLimit);
        isStopped = isStopped || !isTaken;
        EXPECT_EQ(nextState.parameters.row(row).currentValue,
                  isStopped ? limits.referenceValue : shown)
            << name << " row " << row;
        // Typed values come back bit for bit.
        const bool isTypedRow = row <= Row::V0 || row == Row::BPS;
        if (isTypedRow) {
          EXPECT_EQ(shown, state.parameters.row(row).currentValue) << row;
        }
      }
      if (isStopped) continue;
      const std::vector<std::string> again = recapOf(files.files["AGAIN.VAL"]);
      ASSERT_EQ(again.size(), 25u);
      for (std::size_t i = 0; i < 25; ++i) {
        // The kind line belongs to a resonator analysis the new run has not made.
        if (i != 11) {
          EXPECT_EQ(again[i], recap[i]) << name << " line " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quellor
