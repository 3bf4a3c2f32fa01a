/*
 * Renders one note of an instrument into a buffer of its own, which RenderNote returns. Pitched
 * instruments size the buffer from the envelope, run a loop that ends when the envelope is done,
 * and trim what was not used. Drums start from a filtered noise hit, to which kick and snare add a
 * sine body. Nothing is kept between calls: oscillators, filters and envelopes are made afresh for
 * each note.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace snd {
namespace {

// Filters are retuned only every few samples: cheap, and far faster than
// any sweep we make.
constexpr int CONTROL_STEP = 32;

TSignal Buffer(const TAdsr& env, double gate) {
  return TSignal(Samples(TEnvelope::Length(env, gate)), 0.0f);
}

// Cuts the buffer where the envelope ended.
void Finish(TSignal& out, int used) {
  out.resize(std::min<size_t>(out.size(), used));
}

// One side of a pad note: the score plays each chord tone twice, panned
// apart, and the seed detunes the two copies in opposite directions, which
// makes the chord wide and slowly beating.
TSignal Pad(double midi, double gate, float velocity, uint32_t seed) {
  const TAdsr shape{0.7f, 3.0f, 0.8f, 1.6f};
  TSignal out = Buffer(shape, gate);
  TNoise noise(seed);
  const double freq = NoteFreq(midi);
  // The sign comes from the seed's parity, so two copies of a tone drift apart in opposite
  // directions only if one seed is odd and the other even. An offset of 0.05 semitones is a factor
  // of about 1.0029.
  const double detune = (seed % 2 ? 1 : -1) * (0.05 + 0.03 * noise.Uniform());  // semitones
  TOsc saw(TWave::SAW, noise.Uniform());
  TOsc sub(TWave::TRIANGLE);
  const double fSaw = freq * std::pow(2.0, detune / 12);
  TFilter filter(TFilter::LOWPASS, 800, 0.8);
  TEnvelope env(shape, gate);
  const double lfoRate = 0.13 + 0.05 * noise.Uniform(), lfoPhase = noise.Uniform();
  int i = 0;
  for (; i < static_cast<int>(out.size()) && !env.Done(); ++i) {
    const float level = env.Next();
    // True at sample 0 as well, so the cutoff given to the constructor is replaced before the
    // first sample is filtered.
    if (i % CONTROL_STEP == 0) {
      const double t = i * SECONDS_PER_SAMPLE;
      // Brightness follows loudness: at the sustain level of 0.8 the cutoff sways between 660 and
      // 1060 Hz.
      filter.SetCutoff(500 + 450 * level + 200 * SineTurn(lfoPhase + lfoRate * t));
    }
    // The sub-octave uses the undetuned pitch, so both copies of a chord tone share one steady
    // bass while their saws beat.
    const float s = saw.Next(fSaw) + 0.3f * sub.Next(freq * 0.5);
    out[i] = filter.Next(s) * level * velocity;
  }
  Finish(out, i);
  return out;
}

TSignal Pluck(double midi, double gate, float velocity, uint32_t seed) {
  const TAdsr shape{0.003f, 0.6f, 0.0f, 0.25f};
  TSignal out = Buffer(shape, gate);
  const double freq = NoteFreq(midi);
  TNoise noise(seed);
  TOsc saw(TWave::SAW, noise.Uniform()), square(TWave::SQUARE, noise.Uniform());
  TFilter filter(TFilter::LOWPASS, 4000, 1.0);
  TEnvelope env(shape, gate);
  // Factor per sample that multiplies up to 10^-3 over 0.25 s. The cutoff thus falls from 4500 Hz
  // to about 626 Hz after 0.125 s and 504 Hz after 0.25 s, well before the level has decayed.
  const float toneFall = std::pow(10.0f, -3.0f / (0.25f * RATE));
  float tone = 1;
  int i = 0;
  for (; i < static_cast<int>(out.size()) && !env.Done(); ++i) {
    if (i % CONTROL_STEP == 0) filter.SetCutoff(500 + 4000 * tone);
    tone *= toneFall;
    const float s = 0.6f * saw.Next(freq) + 0.4f * square.Next(freq);
    out[i] = filter.Next(s) * env.Next() * velocity;
  }
  Finish(out, i);
  return out;
}

// Only the saw goes through the filter; the sine stays outside it, so the fundamental keeps its
// weight while the cutoff closes. With no seed, equal arguments give equal notes.
TSignal Bass(double midi, double gate, float velocity) {
  const TAdsr shape{0.006f, 1.5f, 0.7f, 0.12f};
  TSignal out = Buffer(shape, gate);
  const double freq = NoteFreq(midi);
  TOsc sine(TWave::SINE), saw(TWave::SAW);
  TFilter filter(TFilter::LOWPASS, 900, 0.9);
  TEnvelope env(shape, gate);
  int i = 0;
  for (; i < static_cast<int>(out.size()) && !env.Done(); ++i) {
    if (i % CONTROL_STEP == 0) {
      const double t = i * SECONDS_PER_SAMPLE;
      // Starts at 900 Hz, is near 571 Hz after 50 ms and settles at 380 Hz, which gives the note a
      // short bright edge.
      filter.SetCutoff(380 + 520 * std::exp(-t / 0.05));
    }
    const float s = 0.8f * sine.Next(freq) + 0.35f * filter.Next(saw.Next(freq));
    out[i] = s * env.Next() * velocity;
  }
  Finish(out, i);
  return out;
}

// Phase-modulation FM: a carrier whose phase is pushed by a modulator at
// `ratio` times its frequency; `index` (radians) sets the brightness and
// falls from `indexStart` to `indexEnd` with a 60 dB time of `indexFall`.
struct TFmShape {
  double ratio;
  double indexStart, indexEnd, indexFall;
  double vibratoDepth;  // fraction of the frequency, reached after 0.4 s
  double detune;        // second carrier, fraction above the first; 0 for none
};

TSignal Fm(double midi, double gate, float velocity, const TAdsr& shape, const TFmShape& fm) {
  TSignal out = Buffer(shape, gate);
  const double freq = NoteFreq(midi);
  TEnvelope env(shape, gate);
  const double indexFall = std::pow(10.0, -3.0 / (fm.indexFall * RATE));
  // Holds just the part above `indexEnd`, so its decay to zero brings the sum down to `indexEnd`.
  // For the lead this starts at 1.2, and the whole index falls from 1.8 towards 0.6.
  double index = fm.indexStart - fm.indexEnd;
  double carrier = 0, carrier2 = 0, modulator = 0;
  int i = 0;
  for (; i < static_cast<int>(out.size()) && !env.Done(); ++i) {
    const double t = i * SECONDS_PER_SAMPLE;
    // The depth is zero until 0.25 s, half at 0.45 s and full from 0.65 s, so short notes stay
    // straight.
    const double vibrato =
        fm.vibratoDepth > 0
            ? fm.vibratoDepth * std::clamp((t - 0.25) * 2.5, 0.0, 1.0) * SineTurn(5.2 * t)
            : 0.0;
    const double f = freq * (1 + vibrato);
    // Phases here count in turns, so the index in radians is divided by 2 pi.
    const double push = (fm.indexEnd + index) * (1 / (2 * PI)) * SineTurn(modulator);
    float s = SineTurn(carrier + push);
    if (fm.detune > 0) s = 0.65f * s + 0.35f * SineTurn(carrier2 + push);
    out[i] = s * env.Next() * velocity;
    index *= indexFall;
    const double step = f * SECONDS_PER_SAMPLE;
    carrier += step;
    carrier2 += step * (1 + fm.detune);
    // The modulator needs a phase of its own: 3.5 times the wrapped carrier phase would jump by
    // half a turn at each wrap. The single subtractions below are enough as long as each step is
    // under one turn per sample.
    modulator += step * fm.ratio;
    if (carrier >= 1) carrier -= 1;
    if (carrier2 >= 1) carrier2 -= 1;
    if (modulator >= 1) modulator -= 1;
  }
  Finish(out, i);
  return out;
}

TSignal Lead(double midi, double gate, float velocity) {
  return Fm(midi, gate, velocity, {0.03f, 1.2f, 0.7f, 0.45f}, {1.0, 1.8, 0.6, 0.6, 0.004, 0.0015});
}

// The ratio of 3.5 puts overtones at 2.5 and 4.5 times the pitch, off the harmonic series. With no
// sustain the note dies away even under a long gate.
TSignal Bell(double midi, double gate, float velocity) {
  return Fm(midi, gate, velocity, {0.002f, 2.2f, 0.0f, 1.0f}, {3.5, 1.4, 0.1, 0.6, 0.0, 0.0});
}

// Drums: a noise source through a filter under a decaying envelope, and for
// kick and snare a tuned body.
TSignal NoiseHit(uint32_t seed, TFilter filter, float decay, float attack, float velocity) {
  const TAdsr shape{attack, decay, 0.0f, 0.02f};
  // The decay is a 60 dB time, so the level is 80 dB down when the release cuts it: an open hat of
  // 0.35 s is held for 0.467 s.
  const double gate = decay * 4.0 / 3.0;
  TSignal out = Buffer(shape, gate);
  TNoise noise(seed);
  TEnvelope env(shape, gate);
  int i = 0;
  for (; i < static_cast<int>(out.size()) && !env.Done(); ++i)
    out[i] = filter.Next(noise.Next()) * env.Next() * velocity;
  Finish(out, i);
  return out;
}

TSignal Kick(float velocity, uint32_t seed) {
  const TAdsr shape{0.002f, 0.45f, 0.0f, 0.02f};
  TSignal out = NoiseHit(seed, TFilter(TFilter::HIGHPASS, 3000), 0.004f, 0.001f, 0.15f * velocity);
  // The click is far shorter than the body, so the buffer must grow before the loop, which is
  // bounded by its size. The zeros let the body be added everywhere.
  out.resize(Samples(TEnvelope::Length(shape, 0.6)), 0.0f);
  TEnvelope env(shape, 0.6);
  TOsc body(TWave::SINE);
  for (size_t i = 0; i < out.size() && !env.Done(); ++i) {
    const double t = i * SECONDS_PER_SAMPLE;
    // The pitch drops from 155 Hz to about 85 Hz in 30 ms and settles at 45 Hz.
    out[i] += body.Next(45 + 110 * std::exp(-t / 0.03)) * env.Next() * velocity;
  }
  return out;
}

TSignal Snare(float velocity, uint32_t seed) {
  TSignal out =
      NoiseHit(seed, TFilter(TFilter::HIGHPASS, 1500, 0.7), 0.22f, 0.001f, 0.7f * velocity);
  const TAdsr shape{0.001f, 0.12f, 0.0f, 0.02f};
  // The body is mixed into the noise's buffer without growing it. It fits because it is held for
  // 0.16 s against the noise's 0.293 s; a body made longer than the noise would be cut off.
  TEnvelope env(shape, 0.16);
  TOsc body(TWave::SINE);
  for (size_t i = 0; i < out.size() && !env.Done(); ++i)
    out[i] += body.Next(185) * env.Next() * 0.5f * velocity;
  return out;
}

}  // namespace

// Drums ignore `midi` and `gate`, their length being set by their own decay; bass, lead and bell
// ignore `seed`.
TSignal RenderNote(TInstrument instrument, double midi, double gate, float velocity,
                   uint32_t seed) {
  switch (instrument) {
    case TInstrument::PAD:
      return Pad(midi, gate, velocity, seed);
    case TInstrument::PLUCK:
      return Pluck(midi, gate, velocity, seed);
    case TInstrument::BASS:
      return Bass(midi, gate, velocity);
    case TInstrument::LEAD:
      return Lead(midi, gate, velocity);
    case TInstrument::BELL:
      return Bell(midi, gate, velocity);
    case TInstrument::KICK:
      return Kick(velocity, seed);
    case TInstrument::SNARE:
      return Snare(velocity, seed);
    case TInstrument::HAT:
      return NoiseHit(seed, TFilter(TFilter::HIGHPASS, 7500, 0.8), 0.05f, 0.001f, velocity);
    case TInstrument::OPEN_HAT:
      return NoiseHit(seed, TFilter(TFilter::HIGHPASS, 7000, 0.8), 0.35f, 0.001f, velocity);
    case TInstrument::SHAKER:
      return NoiseHit(seed, TFilter(TFilter::BANDPASS, 6000, 1.2), 0.08f, 0.008f, velocity);
  }
  // Reached just for a value outside the cases above, which yields an empty signal.
  return {};
}

}  // namespace snd
