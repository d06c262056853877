// The Fourier magnitude of Vind and the scale of its chart. Every named
// quantity is a 32-bit float, evaluated in double and rounded once when
// stored; the order of the sums is part of the result's last digit. Pure.
#include "spectrum/spectrum_evaluation.h"

#include <array>
#include <cmath>
#include <limits>

#include "numbers/numerics.h"

namespace quellor {

namespace {

struct ModeConstants {
  float a = 0, b = 0, c = 0, d = 0, S = 0, T = 0;
};

// One mode A e^(-alpha t) sin(omega t + phi) of the primary current, seen
// through Vind = M di1/dt: gamma = alpha cos(phi) - omega sin(phi) is formed
// afresh inside each product that needs it and never stored.
ModeConstants modeConstants(float alphaValue, float omegaValue, float amplitude, float sinPhiValue,
                            float cosPhiValue) {
  const double alpha = double(alphaValue);
  const double omega = double(omegaValue);
  const double A = double(amplitude);
  const double sinPhi = double(sinPhiValue);
  const double cosPhi = double(cosPhiValue);
  ModeConstants mode;
  mode.a = roundToFloat(-alpha * A * cosPhi);
  mode.b = roundToFloat((alpha * cosPhi - omega * sinPhi) * omega * A);
  mode.c = roundToFloat((alpha * cosPhi - omega * sinPhi) * alpha * A);
  mode.d = roundToFloat(omega * A * cosPhi);
  mode.S = roundToFloat(alpha * alpha + omega * omega);
  mode.T = roundToFloat(2.0 * alpha);
  return mode;
}

}  // namespace

SpectrumConstants prepareSpectrum(const OscillatorSolution& solution) {
  const ModeConstants mode1 = modeConstants(solution.alpha1, solution.omega1, solution.A1,
                                            solution.sinPhi1, solution.cosPhi1);
  const ModeConstants mode2 = modeConstants(solution.alpha2, solution.omega2, solution.A2,
                                            solution.sinPhi2, solution.cosPhi2);
  SpectrumConstants constants;
  constants.a1 = mode1.a;
  constants.b1 = mode1.b;
  constants.a2 = mode2.a;
  constants.b2 = mode2.b;
  constants.c1 = mode1.c;
  constants.d1 = mode1.d;
  constants.c2 = mode2.c;
  constants.d2 = mode2.d;
  constants.S1 = mode1.S;
  constants.S2 = mode2.S;
  constants.T1 = mode1.T;
  constants.T2 = mode2.T;
  constants.W = roundToFloat(1000.0 * static_cast<double>(twoPi));
  return constants;
}

float spectrumAt(const SpectrumConstants& constants, float Mhenries, float frequencyKHz) {
  const double F = double(frequencyKHz);
  const double W = double(constants.W);
  const float omega = roundToFloat(F * W);
  const double w = double(omega);
  const float omegaSquared = roundToFloat(w * w);
  const double w2 = double(omegaSquared);

  // Each mode's denominator D + jE: its real and imaginary parts, then its
  // squared magnitude H.
  const float D1 = roundToFloat(static_cast<double>(constants.S1) - w2);
  const float D2 = roundToFloat(static_cast<double>(constants.S2) - w2);
  const float E1 = roundToFloat(static_cast<double>(constants.T1) * w);
  const float E2 = roundToFloat(static_cast<double>(constants.T2) * w);
  const double dD1 = double(D1), dD2 = double(D2), dE1 = double(E1), dE2 = double(E2);
  const float H1 = roundToFloat(dD1 * dD1 + dE1 * dE1);
  const float H2 = roundToFloat(dD2 * dD2 + dE2 * dE2);
  // A mode without damping has a pole at its own resonance.
  if (H1 == 0.0f || H2 == 0.0f) return std::numeric_limits<float>::quiet_NaN();
  const double dH1 = double(H1), dH2 = double(H2);

  // 1 / (D + jE) = (D - jE) / H = p - jq.
  const float p1 = roundToFloat(dD1 / dH1);
  const float p2 = roundToFloat(dD2 / dH2);
  const float q1 = roundToFloat(dE1 / dH1);
  const float q2 = roundToFloat(dE2 / dH2);
  // Each mode's numerator u + jz.
  const float u1 =
      roundToFloat(static_cast<double>(constants.a1) * w + static_cast<double>(constants.b1));
  const float u2 =
      roundToFloat(static_cast<double>(constants.a2) * w + static_cast<double>(constants.b2));
  const float z1 =
      roundToFloat(static_cast<double>(constants.d1) * w + static_cast<double>(constants.c1));
  const float z2 =
      roundToFloat(static_cast<double>(constants.d2) * w + static_cast<double>(constants.c2));

  const double dp1 = double(p1), dp2 = double(p2), dq1 = double(q1), dq2 = double(q2);
  const double du1 = double(u1), du2 = double(u2), dz1 = double(z1), dz2 = double(z2);
  // Real and imaginary part of the sum of the two (u + jz)(p - jq), summed in
  // this order.
  const float X = roundToFloat(dp1 * du1 + dp2 * du2 + dq1 * dz1 + dq2 * dz2);
  const float Y = roundToFloat(dp1 * dz1 + (dp2 * dz2 - dq1 * du1 - dq2 * du2));
  const double dX = double(X), dY = double(Y);
  const double M = double(Mhenries);
  // Vind = M di1/dt; the factor 10^6 gives the magnitudes in the unit the
  // screens label uV/sqrt(Hz).
  return roundToFloat(std::sqrt(dX * dX + dY * dY) * M * 1000000.0);
}

SpectrumSource spectrumSource(const CircuitWaveforms& waveforms) {
  SpectrumSource source;
  source.Mhenries = waveforms.Mhenries;
  source.exact = waveforms.exact;
  if (waveforms.exact == nullptr) source.constants = prepareSpectrum(waveforms.model);
  return source;
}

float spectrumAt(const SpectrumSource& source, float frequencyKHz) {
  if (source.exact == nullptr) return spectrumAt(source.constants, source.Mhenries, frequencyKHz);
  const double hertz = double(frequencyKHz) * 1000.0;
  // The same factor 10^6 as the model's, on the same scale.
  return roundToFloat(1000000.0 * std::abs(exact::exactVindTransformOfModes(*source.exact, hertz)));
}

SpectrumConstants runSpectrum(SpectrumTable& table, const OscillatorSolution& solution,
                              float Mhenries, float startKHz, float stepKHz,
                              const SpectrumPointHook& onPoint) {
  const SpectrumSource source = spectrumSource(CircuitWaveforms{solution, Mhenries});
  runSpectrum(table, source, startKHz, stepKHz, onPoint);
  return source.constants;
}

void runSpectrum(SpectrumTable& table, const SpectrumSource& source, float startKHz, float stepKHz,
                 const SpectrumPointHook& onPoint) {
  const double step = double(stepKHz);
  // A running sum: each frequency carries the rounding of the ones before it.
  float frequency = roundToFloat(static_cast<double>(startKHz) + step);
  for (std::int16_t i = 0; i < SpectrumPoints; ++i) {
    const float magnitude = spectrumAt(source, frequency);
    if (onPoint) onPoint(i, frequency, magnitude);
    const auto index = static_cast<std::size_t>(i);
    table.frequency[index] = frequency;
    table.magnitude[index] = magnitude;
    frequency = roundToFloat(static_cast<double>(frequency) + step);
  }
  table.step = stepKHz;
  table.start = startKHz;
  findSpectrumMax(table);
}

bool isSpectrumFinite(const SpectrumTable& table) {
  for (const float magnitude : table.magnitude) {
    if (!std::isfinite(magnitude)) return false;
  }
  return true;
}

void findSpectrumMax(SpectrumTable& table) {
  table.spectrumMax = 0;
  table.spectrumMaxFrequency = 0;
  if (!isSpectrumFinite(table)) return;
  // Strictly greater: of equal largest values the lowest frequency stays.
  for (std::size_t i = 1; i < SpectrumPoints; ++i) {
    if (table.magnitude[i] > table.spectrumMax) {
      table.spectrumMax = table.magnitude[i];
      table.spectrumMaxFrequency = table.frequency[i];
    }
  }
}

float spectrumMinimum(const SpectrumTable& table) {
  float minimum = 1E21f;
  for (std::size_t i = 1; i < SpectrumPoints; ++i) {
    if (table.magnitude[i] < minimum) minimum = table.magnitude[i];
  }
  return minimum;
}

std::optional<SpectrumScale> chooseSpectrumScale(float minimum, float spectrumMax) {
  // An infinite maximum would never fit below any full scale.
  if (!std::isfinite(minimum) || !std::isfinite(spectrumMax) || !(spectrumMax > 0.0f)) {
    return std::nullopt;
  }
  const double lowest = double(minimum);
  const double highest = double(spectrumMax);
  SpectrumScale scale;
  scale.minimum = minimum;
  // A narrow spread is charted from a round value just below it, so that the
  // bars show the differences rather than twenty equal columns.
  if ((highest - lowest) / highest <= 0.75) {
    constexpr std::array<double, 6> Factors{1.0, 1.5, 2.0, 3.0, 5.0, 7.5};
    double base = 0;
    bool isAboveMinimum = false;
    // Powers of ten are exact in double as far as any float minimum needs
    // them to be compared; the search ends before 10^39.
    for (double decade = 1.0; !isAboveMinimum; decade *= 10.0) {
      for (const double factor : Factors) {
        const double candidate = factor * decade;
        if (candidate > lowest) {
          isAboveMinimum = true;
          break;
        }
        base = candidate;
      }
    }
    scale.base = roundToFloat(base);
  }
  const double spread = highest - static_cast<double>(scale.base);
  float unit = 1;
  float multiplier = 0;
  for (;;) {
    const double d = double(unit);
    if (spread < 2.0 * d) {
      multiplier = 2;
    } else if (spread < 5.0 * d) {
      multiplier = 5;
    } else if (spread < 10.0 * d) {
      multiplier = 10;
    } else {
      // A finite spread stops the search at the latest when the unit
      // overflows to infinity.
      unit = roundToFloat(10.0 * d);
      continue;
    }
    break;
  }
  scale.unit = unit;
  scale.multiplier = multiplier;
  scale.scale = roundToFloat(40.0 / (static_cast<double>(unit) * static_cast<double>(multiplier)));
  return scale;
}

}  // namespace quellor
