#include "resonator/energy_limit.h"

#include <gtest/gtest.h>

#include <limits>

namespace quellor {
namespace {

// Each case's energy and limit worked by hand in decimal arithmetic (30 digits),
// from W = ½·C1·V0² and V = √(2·W/C).
struct EnergyCase {
  const char* what;
  double C1farads;
  double V0volts;
  double Cfarads;       // the capacitance the energy charges
  double energyJoules;  // by hand
  double limitVolts;    // by hand
};

TEST(EnergyLimit, StoredEnergyAndItsVoltageLimitAgreeWithHandFigures) {
  const EnergyCase cases[] = {
      // 0.5 × 0.02e-6 × 17000² = 2.89; √(5.78 / 20.8e-12) = 527147.622...
      {"the 0.02 uF coil at 17 KV into 20.8 pF", 0.02e-6, 17000, 20.8e-12, 2.89, 527147.622004136},
      // 0.5 × 0.127e-6 × 70000² = 311.15; √(622.3 / 86.2e-12) = 2686867.607...
      {"the 1899 design into CT 86.2 pF", 0.127e-6, 70000, 86.2e-12, 311.15, 2686867.60756894},
      // 0.5 × 1e-6 × 1000² = 0.5; √(1 / 1e-6) = 1000: all of C1's energy into
      // an equal capacitance gives back C1's own voltage.
      {"equal capacitances", 1e-6, 1000, 1e-6, 0.5, 1000},
  };
  for (const EnergyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double W = storedEnergyJoules(c.C1farads, c.V0volts);
    EXPECT_NEAR(W, c.energyJoules, c.energyJoules * 1e-14);
    EXPECT_NEAR(energyLimitedVoltage(W, c.Cfarads), c.limitVolts, c.limitVolts * 1e-14);
  }
}

TEST(EnergyLimit, NoEnergyOrNoCapacitanceGivesZeroRatherThanANonFiniteFigure) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double W;
    double C;
  } cases[] = {{0, 1e-12}, {-1, 1e-12},       {1, 0},       {1, -1e-12}, {nan, 1e-12},
               {1, nan},   {infinity, 1e-12}, {1, infinity}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "W " << c.W << " C " << c.C);
    EXPECT_EQ(energyLimitedVoltage(c.W, c.C), 0.0);
  }
}

}  // namespace
}  // namespace quellor
