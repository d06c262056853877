// The coupled-circuit figures of the 1899 design and the limits of the coupling
// and power displays.
#include "oscillator/circuit_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/quoted_figures.h"

namespace quellor {
namespace {

using testing_support::readsAs;
using testing_support::referenceDesign;

// Feeds parameter tables to computeCircuitFigures and checks the returned CircuitFigures in two
// ways: by exact equality with 32-bit floats, and through readsAs against the shorter figures
// quoted for the 1899 design. Each test starts from a fresh copy of the reference design, except
// the limit test, which sets k by hand. A changed row must be written before the computation,
// since the figures are a separate result. The later tests pin the rounding of k and Fos, the
// coupling limit and the switch from W to KW.
struct StoredFigure {
  const char* name;
  float stored;
  float expected;      // the exact 32-bit value every run must store
  const char* quoted;  // the figure as the drawing and the reports give it
};

TEST(CircuitFigures, ReferenceDesignGivesTheQuotedFiguresAsStoredFloats) {
  const CircuitFigures f = computeCircuitFigures(referenceDesign());
  const std::vector<StoredFigure> figures{
      {"C1farads", f.C1farads, 1.27000007e-07f, "1.27E-07"},
      {"L1henries", f.L1henries, 5.70000011e-05f, "5.7E-05"},
      {"QPri", f.QPri, 2.64816833f, "2.648"},
      {"Fop", f.Fop, 59.1702995f, "59.17"},
      {"L1L2", f.L1L2, 5.12999975e-07f, "5.13E-07"},
      {"k", f.k, 0.593376398f, "0.5934"},
      {"C2farads", f.C2farads, 2.99999997e-10f, "3E-10"},
      {"L2C2", f.L2C2, 2.69999995e-12f, "2.7E-12"},
      {"Fos", f.Fos, 96.8860397f, "96.89"},
      {"C1C2", f.C1C2, 3.81000019e-17f, "3.81E-17"},
      {"R1R2", f.R1R2, 360.0f, "360"},
      {"kc", f.kc, 0.0556997396f, "0.0557"},
      {"powerKW", f.powerKW, 0.311150014f, "0.31115"},
      {"powerShown", f.powerShown, 311.150024f, "311.15"},
  };
  for (const StoredFigure& figure : figures) {
    SCOPED_TRACE(figure.name);
    // Nine significant digits are enough to name one 32-bit float, so a change in the order of
    // rounding that moves a result by a single ulp fails here, even when the quoted figure still
    // reads the same.
    EXPECT_EQ(figure.stored, figure.expected);
    EXPECT_TRUE(readsAs(double(figure.stored), figure.quoted));
  }
  EXPECT_EQ(f.Mhenries, 425e-6f);
  EXPECT_EQ(f.L2henries, 9e-3f);
  EXPECT_EQ(f.R2ohms, 45.0f);
  EXPECT_EQ(f.V0kilovolts, 70.0f);
  EXPECT_EQ(f.breaksPerSecond, 1.0f);
  EXPECT_EQ(f.powerUnit, "W ");
  EXPECT_TRUE(isCouplingRealizable(f));
}

TEST(CircuitFigures, SquareRootInsideKAndFosIsNotRoundedOnItsOwn) {
  // Rounding sqrt(L1L2) or sqrt(L2C2) to a float first moves k and Fos by an ulp.
  const CircuitFigures f = computeCircuitFigures(referenceDesign());
  const double M = double(f.Mhenries);
  const double L1L2 = double(f.L1L2);
  const double L2C2 = double(f.L2C2);
  // The quotient stays in double until one final cast: 425e-6 / sqrt(5.13e-7) = 0.59338. In the
  // Fos line the constant is first a float and then widened, so writing it as a plain double could
  // change the last bit.
  EXPECT_EQ(f.k, static_cast<float>(M / std::sqrt(L1L2)));
  EXPECT_EQ(f.Fos, static_cast<float>(static_cast<double>(0.0001592f) / std::sqrt(L2C2)));
}

TEST(CircuitFigures, CouplingOfOneAndAHalfTimesTheLimitIsRefused) {
  ParameterTable parameters = referenceDesign();
  parameters.row(Row::M).currentValue = 900.0f;
  const CircuitFigures f = computeCircuitFigures(parameters);
  EXPECT_TRUE(readsAs(double(f.k), "1.2566"));
  EXPECT_FALSE(isCouplingRealizable(f));
}

TEST(CircuitFigures, CouplingLimitIsTheFloatNearestPointNineNine) {
  CircuitFigures f;
  f.k = 0.99f;
  EXPECT_EQ(static_cast<double>(f.k), 0.99000000953674316);
  EXPECT_FALSE(isCouplingRealizable(f));
  // The limit itself is refused, and the next float towards zero, about 0.98999995, is the largest
  // k that passes.
  f.k = std::nextafter(0.99f, 0.0f);
  EXPECT_TRUE(isCouplingRealizable(f));
}

TEST(CircuitFigures, PowerOfOneKilowattOrMoreIsShownInKilowatts) {
  struct Case {
    float C1microfarads, V0kilovolts, breaks;
    const char* shown;
    const char* unit;
  };
  // 200 breaks of 1 nF at 100 KV: 200 x 0.5e-9 x 1e10 J/s = exactly 1 KW.
  const std::vector<Case> cases{
      {0.001f, 100.0f, 200.0f, "1", "KW"},
      {0.001f, 100.0f, 199.0f, "995", "W "},
      {0.999f, 500.0f, 99999.0f, "12487375", "KW"},
  };
  // The 199-break case gives 995 W and stays just under the switch. The last one gives 0.5 x
  // 0.999e-6 x (5e5)^2 x 99999 = 1.2487375e10 W, which must still read correctly as 12487375 KW.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breaks);
    ParameterTable parameters = referenceDesign();
    parameters.row(Row::C1).currentValue = c.C1microfarads;
    parameters.row(Row::V0).currentValue = c.V0kilovolts;
    parameters.row(Row::BPS).currentValue = c.breaks;
    const CircuitFigures f = computeCircuitFigures(parameters);
    if (c.breaks == 200.0f) {
      EXPECT_EQ(f.powerKW, 1.0f);
    }
    EXPECT_TRUE(readsAs(double(f.powerShown), c.shown));
    EXPECT_EQ(f.powerUnit, c.unit);
  }
}

}  // namespace
}  // namespace quellor
