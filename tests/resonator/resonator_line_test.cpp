#include "resonator/resonator_line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quellor {
namespace {

// The reference coil: D 8 ft, s 1 in, 110 turns of 0.125 in wire, 94 KHz.
constexpr ResonatorCoil ReferenceCoil{8.0f, 1.0f, 110.0f, 0.125f, 94.0f};

// Expected stored floats below come from an independent evaluation of the
// same formulas in double precision with each stored figure rounded to 32 bits;
// the quoted design-note figures are checked to their own digits beside them.
TEST(ResonatorLine, ReferenceCoilGivesTheQuotedFigures) {
  ResonatorFigures r = lineFigures(ReferenceCoil);
  EXPECT_EQ(r.overflow, ResonatorOverflow::None);
  EXPECT_EQ(r.H, 110.0f);
  EXPECT_EQ(r.F, 94000.0f);
  EXPECT_EQ(r.Vf, 0.004477267153561115f);
  EXPECT_EQ(r.Zo, 7001.0546875f);
  EXPECT_EQ(r.theta, 70.38955688476562f);
  EXPECT_EQ(r.thetaRadians, 1.2282977104187012f);
  EXPECT_EQ(r.alphaL, 0.02992105484008789f);
  EXPECT_EQ(r.Rbase, 209.41644287109375f);
  EXPECT_EQ(r.X, -19635.513671875f);
  EXPECT_EQ(r.CT, 8.62283369706951e-11f);
  EXPECT_EQ(r.gammaMagnitude, 1.0f);
  EXPECT_EQ(r.psi, -0.6849973201751709f);

  EXPECT_NEAR(r.Vf, 0.0044773, 0.00000005);
  EXPECT_NEAR(r.Zo, 7001.05, 0.005);
  EXPECT_NEAR(r.theta, 70.390, 0.0005);
  EXPECT_NEAR(r.thetaRadians, 1.22830, 0.000005);
  EXPECT_NEAR(r.alphaL, 0.029921, 0.0000005);
  EXPECT_NEAR(r.Rbase, 209.42, 0.005);
  EXPECT_NEAR(double(r.CT) * 1e12, 86.23, 0.005);
  EXPECT_NEAR(r.psi, -0.68500, 0.000005);

  computeStepUp(r, baseVoltageKilovolts(ResonatorKind::Classical, 420.0f, r.Rbase, 45.0f));
  EXPECT_EQ(r.overflow, ResonatorOverflow::None);
  EXPECT_EQ(r.Vbase, 420000.0f);
  EXPECT_EQ(r.G, 31.47542381286621f);
  EXPECT_EQ(r.Vtop, 13219678.0f);
  EXPECT_NEAR(r.G, 31.475, 0.0005);
  EXPECT_NEAR(double(r.Vtop) / 1e6, 13.2197, 0.00005);

  // R1 8 ohms and L1 L2 = 57 uH x 9 mH, both as the oscillator stores them.
  computeResonatorCoupling(r, 8.0f, 5.129999749442504e-07f);
  EXPECT_EQ(r.R2e, 339.56536865234375f);
  EXPECT_EQ(r.kce, 0.12324327230453491f);
}

TEST(ResonatorLine, ExtraCoilDividesVindWithTheSecondaryResistance) {
  ResonatorFigures r = lineFigures(ReferenceCoil);
  const float VbaseKilovolts =
      baseVoltageKilovolts(ResonatorKind::ExtraCoil, 420.0f, r.Rbase, 40.0f);
  EXPECT_EQ(VbaseKilovolts, 352.64276123046875f);
  EXPECT_NEAR(VbaseKilovolts, 352.64, 0.005);
  computeStepUp(r, VbaseKilovolts);
  EXPECT_EQ(r.Vbase, 352642.75f);
  EXPECT_EQ(r.G, 31.47542381286621f);
  EXPECT_EQ(r.Vtop, 11099580.0f);
  EXPECT_NEAR(double(r.Vtop) / 1e6, 11.10, 0.005);
}

TEST(ResonatorLine, HeightDiameterCheckRefusesACoilAtTheLimit) {
  // D 1 ft and s 0.5 in: the limit is 16.32 turns.
  EXPECT_FALSE(passesHeightDiameterCheck(1.0f, 0.5f, 16.0f));
  EXPECT_FALSE(passesHeightDiameterCheck(1.0f, 0.5f, 16.3f));
  EXPECT_TRUE(passesHeightDiameterCheck(1.0f, 0.5f, 16.33f));
  EXPECT_TRUE(passesHeightDiameterCheck(1.0f, 0.5f, 17.0f));
  EXPECT_TRUE(passesHeightDiameterCheck(8.0f, 1.0f, 110.0f));
  EXPECT_FALSE(passesHeightDiameterCheck(8.0f, 1.0f, 65.0f));
}

TEST(ResonatorLine, TopCapacitanceTurnsNegativePastTheFactorsOwnQuarterWave) {
  // With 0.01745 rad per degree the quarter wave falls at 90.0165 degrees, not
  // at 90: between the two, CT stays positive.
  struct Case {
    float turns;
    float theta;
    float CT;
  };
  for (const Case& c : {Case{140.66f, 90.0090560913086f, 2.2752700873547582e-14f},
                        Case{140.68f, 90.02184295654297f, -1.394283570299885e-14f},
                        Case{150.0f, 95.98576354980469f, -1.5862906474484184e-11f}}) {
    ResonatorCoil coil = ReferenceCoil;
    coil.turns = c.turns;
    const ResonatorFigures r = lineFigures(coil);
    EXPECT_EQ(r.theta, c.theta) << c.turns;
    EXPECT_EQ(r.CT, c.CT) << c.turns;
  }
}

TEST(ResonatorLine, NegativeDriveGivesANegativeTopVoltage) {
  ResonatorFigures r = lineFigures(ReferenceCoil);
  computeStepUp(r, -420.0f);
  EXPECT_EQ(r.G, 31.47542381286621f);
  EXPECT_EQ(r.Vtop, -13219678.0f);
}

TEST(ResonatorLine, EstimatedFrequencyOfTheReferenceSecondary) {
  // L2 9 mH and C2 300 pF as the oscillator stores them, and their product.
  EXPECT_EQ(estimatedFrequencyHertz(2.6999999458432455e-12f), 96858.609375f);
}

TEST(ResonatorLine, AttenuationTooLargeForTheStepUpIsReportedNotStored) {
  // D 1 ft, s 0.5 in, 17 turns at 94 KHz: barely long enough, so Zo is small
  // and a thin wire makes the attenuation large.
  ResonatorCoil coil{1.0f, 0.5f, 17.0f, 0.0095f, 94.0f};
  ResonatorFigures r = lineFigures(coil);
  EXPECT_EQ(r.alphaL, 42.835601806640625f);
  computeStepUp(r, 420.0f);
  EXPECT_EQ(r.overflow, ResonatorOverflow::None);
  EXPECT_EQ(r.G, 4.978838881047887e-21f);

  // At 45 nepers the squared terms of the step-up pass the largest float.
  coil.dwInches = 0.009f;
  r = lineFigures(coil);
  EXPECT_EQ(r.alphaL, 45.21535873413086f);
  computeStepUp(r, 420.0f);
  EXPECT_EQ(r.overflow, ResonatorOverflow::StepUp);
  EXPECT_EQ(r.G, 0.0f);
  EXPECT_EQ(r.Vtop, 0.0f);
  EXPECT_EQ(r.Vbase, 420000.0f);

  // Far beyond, where e^aL itself leaves the double range: the same report.
  coil.turns = 16.33f;
  coil.dwInches = 0.001f;
  r = lineFigures(coil);
  EXPECT_EQ(r.alphaL, 13447.126953125f);
  computeStepUp(r, 420.0f);
  EXPECT_EQ(r.overflow, ResonatorOverflow::StepUp);
  EXPECT_EQ(r.G, 0.0f);
}

TEST(ResonatorLine, LineFigureBeyondTheFloatRangeIsReportedAndStoredAsZero) {
  // Far outside the rows' limits: a frequency whose Hz leave the float range.
  ResonatorCoil coil = ReferenceCoil;
  coil.Fkilohertz = 1e36f;
  ResonatorFigures r = lineFigures(coil);
  EXPECT_EQ(r.overflow, ResonatorOverflow::LineFigures);
  for (float figure : {r.H, r.F, r.Vf, r.Zo, r.theta, r.thetaRadians, r.alphaL, r.Rbase, r.X, r.CT,
                       r.gammaMagnitude, r.psi})
    EXPECT_TRUE(std::isfinite(figure));
  computeStepUp(r, 420.0f);
  EXPECT_EQ(r.overflow, ResonatorOverflow::LineFigures);
  EXPECT_EQ(r.G, 0.0f);
  EXPECT_EQ(r.Vtop, 0.0f);
}

TEST(ResonatorLine, ReadoutsOfTheReferenceCoilAreTheQuotedOnes) {
  ResonatorFigures r = lineFigures(ReferenceCoil);
  computeStepUp(r, 420.0f);
  computeResonatorCoupling(r, 8.0f, 5.129999749442504e-07f);
  const ResonatorReadouts shown = resonatorReadouts(r, 8.0f, 5.129999749442504e-07f);
  // The design notes: Q 20.5, pi/4 S 26.25, VSWR 33.4, CT 86.23 pF, Vtop
  // 13.2197 MV and sparks of 55.1 and 126.6 feet.
  EXPECT_NEAR(shown.Q, 20.5, 0.05);
  EXPECT_NEAR(shown.quarterPiS, 26.25, 0.005);
  EXPECT_NEAR(shown.VSWR, 33.4, 0.05);
  EXPECT_NEAR(shown.CTpicofarads, 86.23, 0.005);
  EXPECT_NEAR(shown.VtopMegavolts, 13.2197, 0.00005);
  EXPECT_NEAR(shown.sparkFeetAt20, 55.1, 0.05);
  EXPECT_NEAR(shown.sparkFeetAt8_7, 126.6, 0.05);
  // The critical coupling is the one the analysis stored.
  EXPECT_EQ(shown.kce, r.kce);
}

TEST(ResonatorLine, ReadoutsOfALineThatOverflowedAreZero) {
  // Such a line keeps 0 in the figures it could not store: an attenuation of 0
  // would give an infinite Q, VSWR and selectivity.
  ResonatorCoil coil = ReferenceCoil;
  coil.Fkilohertz = 1e36f;
  const ResonatorFigures r = lineFigures(coil);
  ASSERT_EQ(r.alphaL, 0.0f);
  const ResonatorReadouts shown = resonatorReadouts(r, 8.0f, 5.129999749442504e-07f);
  for (const float readout : {shown.Q, shown.quarterPiS, shown.VSWR, shown.CTpicofarads, shown.kce,
                              shown.VtopMegavolts, shown.sparkFeetAt20, shown.sparkFeetAt8_7})
    EXPECT_EQ(readout, 0.0f);
}

}  // namespace
}  // namespace quellor
