/*
 * Provides the building blocks of the sounds: unit conversions, noise and drift, envelope and
 * filter coefficients, and edits to whole signals. Times and frequencies are turned into
 * per-sample factors up front, so that running a voice takes little more than multiplying and
 * adding. The functions at the end measure a signal or change it in place, with Peak as the
 * reference for both normalising and trimming.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace snd {

double NoteFreq(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

float DbToGain(float db) {
  return std::pow(10.0f, db / 20.0f);
}

float TNoise::Next() {
  return Uniform() * 2.0f - 1.0f;
}

// A xorshift generator, whose state must not be 0, since 0 maps to itself. The top 24 bits fit a
// float exactly, so the result stays below 1.
float TNoise::Uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float TDrift::Next() {
  pos_ += step_;
  if (pos_ >= 1) {
    pos_ -= std::floor(pos_);
    from_ = to_;
    to_ = noise_.Next();
  }
  // The cosine blend is flat at both ends, so the curve has no corner where one random target
  // gives way to the next.
  const float blend = 0.5f - 0.5f * std::cos(static_cast<float>(PI * pos_));
  return from_ + (to_ - from_) * blend;
}

// The extra last entry repeats the first, so interpolating between i and i + 1 needs no wrap.
std::array<float, detail::SINE_SIZE + 1> detail::MakeSineTable() {
  std::array<float, SINE_SIZE + 1> table{};
  for (int i = 0; i <= SINE_SIZE; ++i)
    table[i] = static_cast<float>(std::sin(2 * PI * i / SINE_SIZE));
  return table;
}

namespace {

// Samples until a level falling by 60 dB per `seconds` is 80 dB down.
float FallMultiplier(float seconds) {
  // The result is a factor per sample that reaches 0.001 (-60 dB) after `seconds`. The minimum of
  // one sample avoids dividing by zero.
  const double samples = std::max(1.0, seconds * static_cast<double>(RATE));
  return static_cast<float>(std::pow(10.0, -3.0 / samples));
}

}  // namespace

TEnvelope::TEnvelope(const TAdsr& shape, double gateSeconds)
    : attackLeft_(std::max(1, Samples(shape.attack))),
      gateLeft_(std::max(1, Samples(gateSeconds))),
      attackStep_(1.0f / static_cast<float>(std::max(1, Samples(shape.attack)))),
      decayMul_(FallMultiplier(shape.decay)),
      releaseMul_(FallMultiplier(shape.release)),
      sustain_(shape.sustain) {}

double TEnvelope::Length(const TAdsr& shape, double gateSeconds) {
  // From full level, -80 dB takes 4/3 of the 60 dB release time.
  return std::max(gateSeconds, 1.0 / RATE) + shape.release * 4.0 / 3.0 + 0.01;
}

void TFilter::Set(double cutoff, double q) {
  q_ = q;
  // The tangent below grows without bound towards half the sample rate, so the cutoff is held just
  // under it.
  const double fc = std::clamp(cutoff, 10.0, RATE * 0.49);
  const double g = std::tan(PI * fc / RATE);
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  a1_ = static_cast<float>(a1);
  a2_ = static_cast<float>(g * a1);
  a3_ = static_cast<float>(g * g * a1);
  k_ = static_cast<float>(k);
}

TOnePole::TOnePole(double cutoff)
    : coeff_(static_cast<float>(1.0 - std::exp(-2.0 * PI * cutoff / RATE))) {}

float Peak(const TSignal& signal) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::abs(s));
  return peak;
}

void AddAt(TSignal& dst, const TSignal& src, int offset, float gain) {
  // A negative offset moves the sound to the start; nothing is cut off.
  if (offset < 0) offset = 0;
  if (dst.size() < src.size() + offset) dst.resize(src.size() + offset, 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void NormalizePeak(TSignal& signal, float peakDb) {
  const float peak = Peak(signal);
  // Silence has no peak to scale from and is left as it is.
  if (peak <= 0) return;
  const float gain = DbToGain(peakDb) / peak;
  for (float& s : signal) s *= gain;
}

void FadeEdges(TSignal& signal, double inSeconds, double outSeconds) {
  const int n = static_cast<int>(signal.size());
  // Fades are capped at the signal's length; on a short signal they overlap and multiply.
  const int fadeIn = std::min(n, Samples(inSeconds));
  const int fadeOut = std::min(n, Samples(outSeconds));
  for (int i = 0; i < fadeIn; ++i) signal[i] *= static_cast<float>(i) / fadeIn;
  for (int i = 0; i < fadeOut; ++i) signal[n - 1 - i] *= static_cast<float>(i) / fadeOut;
}

void TrimTail(TSignal& signal, float thresholdDb) {
  // The threshold is relative to the signal's own peak. For pure silence it is 0, and nothing is
  // trimmed.
  const float limit = Peak(signal) * DbToGain(thresholdDb);
  size_t end = signal.size();
  while (end > 0 && std::abs(signal[end - 1]) < limit) --end;
  signal.resize(end);
}

}  // namespace snd
