#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace snd {
namespace {

// A biquad in direct form II transposed, in doubles: the weighting's shelf
// and cut must stay exact at low frequencies.
struct TBiquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Next(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the weighting, designed for our sample rate from their
// analogue prototypes.
TBiquad Shelf() {
  const double k = std::tan(PI * 1681.974450955533 / RATE);
  const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  const double q = 0.7071752369554196, a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

TBiquad LowCut() {
  const double k = std::tan(PI * 38.13547087602444 / RATE);
  const double q = 0.5003270373238773, a0 = 1 + k / q + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Gain per sample that keeps every sample at or under `ceiling`: the gain
// each sample needs, held over `attack` samples on either side so that a
// peak's neighbours are turned down as far as the peak and only the peak
// itself meets the ceiling (no flat tops), falling in a straight line over
// `attack` samples before that, and recovering with a one-pole release.
std::vector<float> LimiterGain(const TSignal& signal, float ceiling, int attack, double release) {
  const size_t n = signal.size();
  std::vector<float> need(n, 1.0f);
  for (size_t i = 0; i < n; ++i) {
    const float a = std::abs(signal[i]);
    if (a > ceiling) need[i] = ceiling / a;
  }
  std::vector<float> gain(n, 1.0f);
  for (size_t i = 0; i < n; ++i) {
    if (need[i] >= 1.0f) continue;
    const size_t from = i >= size_t(attack) ? i - attack : 0, to = std::min(n, i + attack + 1);
    for (size_t j = from; j < to; ++j) gain[j] = std::min(gain[j], need[i]);
  }
  const float step = 1.0f / float(attack);
  float next = 1.0f;
  for (size_t i = n; i-- > 0;) {
    next = std::min(gain[i], next + step);
    gain[i] = next;
  }
  const float back = float(1 - std::exp(-1.0 / (release * RATE)));
  float g = 1.0f;
  for (size_t i = 0; i < n; ++i) {
    g = std::min(gain[i], g + (1 - g) * back);
    gain[i] = g;
  }
  return gain;
}

}  // namespace

double Loudness(const TSignal& signal) {
  TBiquad shelf = Shelf(), cut = LowCut();
  std::vector<double> sum(signal.size() + 1, 0.0);
  for (size_t i = 0; i < signal.size(); ++i) {
    const double y = cut.Next(shelf.Next(signal[i]));
    sum[i + 1] = sum[i] + y * y;
  }
  const size_t window = size_t(Samples(0.4)), hop = size_t(Samples(0.01));
  double loudest = 0;
  for (size_t from = 0; from == 0 || from + window <= signal.size(); from += hop) {
    const size_t to = std::min(signal.size(), from + window);
    loudest = std::max(loudest, (sum[to] - sum[from]) / double(window));
  }
  return -0.691 + 10 * std::log10(std::max(loudest, 1e-20));
}

void NormalizeLoudness(TSignal& signal, double lufs, float ceilingDb) {
  const float ceiling = DbToGain(ceilingDb);
  // Limiting takes some loudness away, so scale and limit again until the
  // level holds.
  for (int pass = 0; pass < 8; ++pass) {
    const double missing = lufs - Loudness(signal);
    const float gain = DbToGain(float(missing));
    for (float& s : signal) s *= gain;
    const std::vector<float> limit = LimiterGain(signal, ceiling, Samples(0.0015), 0.06);
    for (size_t i = 0; i < signal.size(); ++i) signal[i] *= limit[i];
    if (std::abs(missing) < 0.05) break;
  }
}

}  // namespace snd
