// Inline bodies of the per-sample operations of synth.h; include synth.h.
#pragma once

#include <array>

namespace snd {
namespace detail {

constexpr int SINE_SIZE = 4096;

// The extra last entry lets SineTurn read entry i + 1 without wrapping the index when i is 4095.
std::array<float, SINE_SIZE + 1> MakeSineTable();
inline const std::array<float, SINE_SIZE + 1> sineTable = MakeSineTable();

// The polyBLEP residual that rounds off a step at phase 0 of a waveform.
inline double PolyBlep(double t, double dt) {
  // The residual climbs from -1 to 0 in the first dt after the step, and from 0 to 1 in the last
  // dt before it. With dt 0.01 and t 0.005, t becomes 0.5 and the result is -0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

constexpr float ENVELOPE_FLOOR = 1e-4f;  // -80 dB

}  // namespace detail

inline float SineTurn(double phase) {
  // Truncation instead of std::floor, which is a library call on plain x86-64.
  double turn = phase - static_cast<double>(static_cast<long long>(phase));
  if (turn < 0) turn += 1.0;
  const double pos = turn * detail::SINE_SIZE;
  const int i = static_cast<int>(pos);
  const float frac = static_cast<float>(pos - i);
  return detail::sineTable[i] + (detail::sineTable[i + 1] - detail::sineTable[i]) * frac;
}

inline float TOsc::Next(double freq) {
  // The cap at half a turn keeps PolyBlep's two windows from overlapping.
  const double dt = std::min(0.5, std::abs(freq) * SECONDS_PER_SAMPLE);
  const double t = phase_;
  double value = 0;
  switch (wave_) {
    case TWave::SINE:
      value = SineTurn(t);
      break;
    case TWave::TRIANGLE:
      value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
      break;
    case TWave::SAW:
      value = 2.0 * t - 1.0 - detail::PolyBlep(t, dt);
      break;
    case TWave::SQUARE: {
      const double width = pulseWidth;
      value = t < width ? 1.0 : -1.0;
      value += detail::PolyBlep(t, dt);
      // Shifts the phase so that the falling edge lies at 0, where PolyBlep expects its step: with
      // width 0.5, t 0.1 becomes 0.6.
      double falling = t - width;
      if (falling < 0) falling += 1.0;
      value -= detail::PolyBlep(falling, dt);
      value -= 2.0 * width - 1.0;  // a narrow pulse would otherwise carry DC
      break;
    }
  }
  phase_ += freq * SECONDS_PER_SAMPLE;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(value);
}

inline float TEnvelope::Next() {
  if (done_) return 0;
  if (gateLeft_ > 0) {
    --gateLeft_;
    if (attackLeft_ > 0) {
      --attackLeft_;
      level_ = std::min(1.0f, level_ + attackStep_);
    } else {
      // Scales the distance to the sustain level: with sustain 0.5 and a multiplier of 0.9, level
      // 1 becomes 0.95.
      level_ = sustain_ + (level_ - sustain_) * decayMul_;
    }
  } else {
    // Release starts from whatever level was reached, even when the gate closes during the attack.
    level_ *= releaseMul_;
    if (level_ < detail::ENVELOPE_FLOOR) {
      level_ = 0;
      done_ = true;
    }
  }
  return level_;
}

inline float TFilter::Next(float in) {
  // v1 and v2 both need the old ic1_ and ic2_, so the states advance only after both are known.
  const float v3 = in - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (mode_) {
    case LOWPASS:
      return v2;
    case BANDPASS:
      return v1;
    case HIGHPASS:
      break;
  }
  return in - k_ * v1 - v2;
}

}  // namespace snd
