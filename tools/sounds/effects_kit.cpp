/*
 * Builds voices out of curves over time and mixes them into a sample buffer. The curve makers
 * return closures, and Tone and FilteredNoise fill in a voice's settings without making a sample.
 * AddVoice then runs source, filter and envelope and adds the result to the buffer; AddBell does
 * so once per partial, so a sound is layered by repeated calls on one buffer.
 */
#include "effects_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace snd {

TCurve Constant(double value) {
  return [value](double) { return value; };
}

// The ratio is spread over the time, not the difference, so pitch moves evenly in octaves:
// Glide(400, 1500, 0.4) is at about 775 after 0.2 s, not 950. `from` must not be zero, as it is
// divided by.
TCurve Glide(double from, double to, double seconds) {
  const double ratio = to / from;
  return [from, ratio, seconds](double t) {
    return from * std::pow(ratio, std::min(1.0, std::max(0.0, t / seconds)));
  };
}

TCurve Wobble(double rate, double depth) {
  return [rate, depth](double t) { return 1.0 + depth * SineTurn(rate * t); };
}

TCurve Times(TCurve a, TCurve b) {
  return [a = std::move(a), b = std::move(b)](double t) { return a(t) * b(t); };
}

TVoice Tone(TCurve freq, const TAdsr& env, double gate, float amp, TWave wave) {
  TVoice v;
  v.wave = wave;
  v.freq = std::move(freq);
  v.env = env;
  v.gate = gate;
  v.amp = amp;
  return v;
}

TVoice FilteredNoise(uint32_t seed, TFilter::TMode mode, TCurve cutoff, double q, const TAdsr& env,
                     double gate, float amp) {
  TVoice v;
  v.noise = true;
  v.seed = seed;
  v.env = env;
  v.gate = gate;
  v.amp = amp;
  v.filtered = true;
  v.filterMode = mode;
  v.cutoff = std::move(cutoff);
  v.q = q;
  return v;
}

TSignal Silence(double seconds) {
  return TSignal(Samples(seconds), 0.0f);
}

// Curves see time from the voice's own start. Those in use are asked once per sample in rising
// order, which lets a curve keep a running phase; the cutoff is asked once more, at 0, to set up
// the filter.
void AddVoice(TSignal& out, double start, const TVoice& voice) {
  TEnvelope env(voice.env, voice.gate);
  TOsc osc(voice.wave);
  osc.pulseWidth = voice.pulseWidth;
  TNoise noise(voice.seed);
  TFilter filter(voice.filterMode, voice.cutoff(0), voice.q);
  const int first = Samples(start);
  const int length = Samples(TEnvelope::Length(voice.env, voice.gate));
  // Grown with zeros and never shortened, so a longer voice added earlier keeps its tail.
  if (out.size() < static_cast<size_t>(first + length)) out.resize(first + length, 0.0f);
  for (int i = 0; i < length && !env.Done(); ++i) {
    const double t = i * SECONDS_PER_SAMPLE;
    float s = voice.noise ? noise.Next() : osc.Next(voice.freq(t));
    if (voice.filtered) {
      filter.SetCutoff(voice.cutoff(t));
      s = filter.Next(s);
    }
    float gain = env.Next() * voice.amp;
    if (voice.ampMod) gain *= static_cast<float>(voice.ampMod(t));
    out[first + i] += s * gain;
  }
}

void AddBell(TSignal& out, double start, double freq, float amp,
             const std::vector<TPartial>& partials, const TCurve& ampMod) {
  for (const TPartial& p : partials) {
    // Held until the decay is 80 dB down, then cut with a short release.
    TVoice v = Tone(Constant(freq * p.ratio), {0.002f, p.decay, 0.0f, 0.05f}, p.decay * 4.0 / 3.0,
                    amp * p.amp);
    // Each partial gets its own copy, so a curve that keeps state starts alike for all of them.
    v.ampMod = ampMod;
    AddVoice(out, start, v);
  }
}

const std::vector<TPartial>& GlassPartials() {
  static const std::vector<TPartial> partials = {{1.0, 1.0f, 0.9f},
                                                 {2.01, 0.35f, 0.5f},
                                                 {3.0, 0.18f, 0.35f},
                                                 {4.23, 0.1f, 0.2f},
                                                 {6.1, 0.05f, 0.12f}};
  return partials;
}

const std::vector<TPartial>& MetalPartials() {
  static const std::vector<TPartial> partials = {
      {1.0, 1.0f, 0.35f}, {2.76, 0.55f, 0.25f}, {5.40, 0.3f, 0.15f}, {8.93, 0.15f, 0.08f}};
  return partials;
}

}  // namespace snd
