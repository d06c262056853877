// The constants of the two modes for the 1899 design and for a design whose
// roots do not both oscillate.
#include "oscillator/transient_solution.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/quoted_figures.h"

namespace quellor {
namespace {

using testing_support::designWithRoots;
using testing_support::readsAs;

// Solves designs that differ only in R1 and R2 and compares the stored constants of both modes
// with expected floats, bit for bit. Where a printed figure exists, the float must also round to
// it. The design handed in must already have its circuit figures, polynomial and roots, which
// designWithRoots computes in that order.
OscillatorSolution solve(const MasterOscillatorAnalysis& design) {
  return transientSolution(design.figures, design.polynomial, design.roots);
}

struct Field {
  const char* name;
  float stored;
  float expected;
  const char* quoted;  // nullptr where no figure is quoted for it
};

// The two checks differ in strictness: 805404.75 must match exactly, but it reads as "805405"
// because it lies within half a unit of the last digit. A mismatch does not stop the list, and the
// trace names the field.
void expectFields(const std::vector<Field>& fields) {
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    EXPECT_EQ(field.stored, field.expected);
    if (field.quoted != nullptr) {
      EXPECT_TRUE(readsAs(double(field.stored), field.quoted));
    }
  }
}

TEST(TransientSolution, ReferenceDesignOscillatesWithTheQuotedModes) {
  const OscillatorSolution s = solve(designWithRoots(8, 45));
  EXPECT_TRUE(s.oscillatory);
  // Some fields can be checked against others: omegaDiff is omega1 - omega2, f1 is omega1 / (2
  // pi), and mode1InPhase is omega1 cosPhi1 - alpha1 sinPhi1. omega1 and omega1a differ here
  // because the modes come from the roots.
  expectFields({
      {"omega1", s.omega1, 805404.75f, "805405"},
      {"omega2", s.omega2, 344152.531f, "344153"},
      {"alpha1", s.alpha1, 61224.7891f, "61225"},
      {"alpha2", s.alpha2, 50945.2031f, "50945"},
      {"omega1a", s.omega1a, 817107.25f, "817107"},
      {"omega2a", s.omega2a, 343909.594f, "343910"},
      {"f1", s.f1, 128184.141f, "128184"},
      {"f2", s.f2, 54773.5742f, "54774"},
      {"K1", s.K1, -0.133254617f, nullptr},
      {"K2", s.K2, -0.0578536317f, nullptr},
      {"A1", s.A1, 1.25727201f, "1.2573"},
      {"A2", s.A2, 2.59577036f, "2.5958"},
      // phiD reads the difference of the approximate modes even here.
      {"phiD", s.phiD, 1.59251666f, "1.5925"},
      {"phiS", s.phiS, 1.57973838f, "1.5797"},
      {"phi1", s.phi1, -6.00241089f, "-6.0024"},
      {"phi2", s.phi2, -0.143089861f, "-0.14309"},
      {"sinPhi1", s.sinPhi1, 0.277099818f, nullptr},
      {"cosPhi1", s.cosPhi1, 0.960841119f, nullptr},
      {"sinPhi2", s.sinPhi2, -0.142602071f, nullptr},
      {"cosPhi2", s.cosPhi2, 0.989780128f, nullptr},
      {"mode1InPhase", s.mode1InPhase, 756900.625f, nullptr},
      {"mode1Quadrature", s.mode1Quadrature, 282004.812f, nullptr},
      {"omegaDiff", s.omegaDiff, 461252.219f, nullptr},
  });
}

TEST(TransientSolution, RealRootPairTakesTheApproximateModes) {
  const OscillatorSolution s = solve(designWithRoots(100, 10));
  EXPECT_FALSE(s.oscillatory);
  // 735546 comes out only when every intermediate is stored as a float.
  expectFields({
      {"omega1", s.omega1, 818536.812f, "818537"},
      {"omega2", s.omega2, 343308.938f, "343309"},
      {"alpha1", s.alpha1, 735546.438f, "735546"},
      {"alpha2", s.alpha2, 619203.438f, "619203"},
      {"A1", s.A1, 38.235199f, "38.235"},
      {"A2", s.A2, 56.7733498f, "56.773"},
      {"phi1", s.phi1, -4.85494423f, nullptr},
      {"phi2", s.phi2, -0.729691207f, nullptr},
      {"omegaDiff", s.omegaDiff, 475227.875f, nullptr},
  });
  // When a root pair is real, the frequencies in use are the approximate ones themselves, so
  // equality is exact.
  EXPECT_EQ(s.omega1, s.omega1a);
  EXPECT_EQ(s.omega2, s.omega2a);
}

TEST(TransientSolution, OtherLossesStillOscillate) {
  // R1 is well above its 1899 value, yet both pairs still oscillate. Mode 1 keeps the higher
  // frequency although mode 2 now decays faster, the reverse of the 1899 design.
  const OscillatorSolution s = solve(designWithRoots(30, 10));
  EXPECT_TRUE(s.oscillatory);
  EXPECT_EQ(s.omega1, 672653.5f);
  EXPECT_EQ(s.alpha1, 135564.422f);
  EXPECT_EQ(s.omega2, 306634.062f);
  EXPECT_EQ(s.alpha2, 271460.781f);
}

}  // namespace
}  // namespace quellor
