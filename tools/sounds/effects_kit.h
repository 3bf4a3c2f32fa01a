// Shorthand for building sound effects: voices whose pitch, filter cutoff
// and loudness follow curves over time, noise bursts, and struck bells made
// of decaying partials.
#pragma once

#include <functional>
#include <vector>

#include "synth.h"

namespace snd {

// A value over time, time in seconds from the voice's start.
using TCurve = std::function<double(double)>;

TCurve Constant(double value);
// Exponential glide from `from` to `to` over `seconds`, then holding `to`.
TCurve Glide(double from, double to, double seconds);
// Sine wobble around 1: 1 + depth * sin(2 pi rate t), for vibrato and tremolo.
TCurve Wobble(double rate, double depth);
// Product of two curves, e.g. a glide with vibrato.
TCurve Times(TCurve a, TCurve b);

struct TVoice {
  TWave wave = TWave::SINE;
  bool noise = false;  // white noise instead of the oscillator
  uint32_t seed = 1;   // of the noise
  TCurve freq = Constant(440);
  float pulseWidth = 0.5f;
  TAdsr env;
  double gate = 0.1;  // seconds the note is held before its release
  float amp = 1;
  TCurve ampMod;  // optional loudness factor over time
  bool filtered = false;
  TFilter::TMode filterMode = TFilter::LOWPASS;
  TCurve cutoff = Constant(20000);
  double q = FLAT_Q;
};

// An unfiltered oscillator voice: its pitch, the envelope held for `gate`
// seconds, and its loudness.
TVoice Tone(TCurve freq, const TAdsr& env, double gate, float amp, TWave wave = TWave::SINE);
// White noise through a filter (for a band-pass, `cutoff` is the band's
// centre), shaped by the envelope held for `gate` seconds: the voice of
// knocks, crunches, whooshes and cymbals.
TVoice FilteredNoise(uint32_t seed, TFilter::TMode mode, TCurve cutoff, double q, const TAdsr& env,
                     double gate, float amp);

TSignal Silence(double seconds);
// Renders the voice into `out` from `start` seconds on; `out` grows as needed.
void AddVoice(TSignal& out, double start, const TVoice& voice);

// One partial of a struck sound: frequency ratio, loudness, 60 dB decay time.
struct TPartial {
  double ratio;
  float amp;
  float decay;
};
// Sine partials struck together at `freq`, each with a 2 ms attack, all
// with the loudness factor `ampMod` where one is given.
void AddBell(TSignal& out, double start, double freq, float amp,
             const std::vector<TPartial>& partials, const TCurve& ampMod = {});

// Partial sets shared by several effects.
const std::vector<TPartial>& GlassPartials();  // bright, nearly harmonic
const std::vector<TPartial>& MetalPartials();  // clangy, inharmonic

}  // namespace snd
