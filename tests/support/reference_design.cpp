/*
 * Runs the oscillator analysis on scripted keys that keep the values in force, filling the
 * caller's records through the references in the parts.
 */
#include "support/reference_design.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/key_steps.h"
#include "support/scripted_keys.h"

namespace quellor::testing_support {

void analyseKeepingEveryValue(const MasterOscillatorParts& design) {
  ScriptedKeys keys;
  keys.type(steps::keepEveryComponent()).type(steps::skipTheSearch());
  Console console(keys);
  runOscillatorAnalysis(console, design);
  // Leftover keys mean the script and the questions no longer match.
  EXPECT_TRUE(keys.isEmpty()) << "the analysis asked fewer questions than scripted";
  EXPECT_TRUE(design.oscillator.solution.oscillatory);
}

OscillatorRun analysedReferenceDesign() {
  OscillatorRun design;
  analyseKeepingEveryValue(design.parts());
  return design;
}

}  // namespace quellor::testing_support
