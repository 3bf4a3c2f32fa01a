// The synthesiser's building blocks: noise, oscillators, envelopes and
// filters, working on mono float signals at one fixed sample rate. Every
// random choice comes from a seeded generator, so a sound is the same on
// every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int RATE = 44100;
constexpr double SECONDS_PER_SAMPLE = 1.0 / RATE;  // multiplying is cheaper than dividing
constexpr double PI = 3.14159265358979323846;
using TSignal = std::vector<float>;

inline int Samples(double seconds) {
  return static_cast<int>(seconds * RATE + 0.5);
}
// Frequency of a MIDI note number (69 = A 440 Hz); fractions detune.
double NoteFreq(double midi);
float DbToGain(float db);

// White noise from xorshift32.
class TNoise {
 public:
  explicit TNoise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next();     // -1..1
  float Uniform();  // 0..1
 private:
  uint32_t state_;
};

// Noise that wanders smoothly: a new random target every `1 / rate` seconds,
// reached by cosine interpolation. For pitch drift and rough growls.
class TDrift {
 public:
  TDrift(uint32_t seed, double rate) : noise_(seed), step_(rate / RATE) {}
  float Next();  // -1..1
 private:
  TNoise noise_;
  double step_;
  double pos_ = 1;
  float from_ = 0, to_ = 0;
};

// Sine of a phase in turns (any value; one turn is a full period), from a
// table with linear interpolation.
inline float SineTurn(double phase);

enum class TWave { SINE, TRIANGLE, SAW, SQUARE };

// One oscillator; saw and square are band-limited with polyBLEP corrections,
// so high notes do not alias.
class TOsc {
 public:
  explicit TOsc(TWave wave, double phase = 0) : wave_(wave), phase_(phase) {}
  inline float Next(double freq);
  float pulseWidth = 0.5f;  // square only: fraction of the period spent high

 private:
  TWave wave_;
  double phase_;
};

// Attack, decay to a sustain level, hold while the gate is open, release.
// Attack is linear; decay and release are exponential, their times being the
// time to fall by 60 dB. The envelope ends once it is 80 dB down after the
// gate closed.
struct TAdsr {
  float attack = 0.005f;
  float decay = 0.5f;
  float sustain = 1;
  float release = 0.2f;
};

class TEnvelope {
 public:
  TEnvelope(const TAdsr& shape, double gateSeconds);
  inline float Next();
  bool Done() const { return done_; }
  // Seconds from the note's start until the envelope has ended.
  static double Length(const TAdsr& shape, double gateSeconds);

 private:
  int attackLeft_;
  int gateLeft_;
  float attackStep_;
  float decayMul_;
  float releaseMul_;
  float sustain_;
  float level_ = 0;
  bool done_ = false;
};

// The q of a filter without a resonant peak at its cutoff.
constexpr double FLAT_Q = 0.707;

// State-variable filter (trapezoidal form): stable for any cutoff, and the
// cutoff may be changed between samples.
class TFilter {
 public:
  enum TMode { LOWPASS, BANDPASS, HIGHPASS };
  TFilter(TMode mode, double cutoff, double q = FLAT_Q) : mode_(mode) { Set(cutoff, q); }
  void Set(double cutoff, double q);
  void SetCutoff(double cutoff) { Set(cutoff, q_); }
  inline float Next(float in);

 private:
  TMode mode_;
  double q_ = FLAT_Q;
  float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
  float ic1_ = 0, ic2_ = 0;
};

// One-pole low-pass, for gentle smoothing and tone controls.
class TOnePole {
 public:
  explicit TOnePole(double cutoff);
  float Next(float in) { return state_ += coeff_ * (in - state_); }

 private:
  float coeff_;
  float state_ = 0;
};

// Signal helpers.
float Peak(const TSignal& signal);
// Adds src into dst from sample `offset` on, scaled; dst grows as needed.
void AddAt(TSignal& dst, const TSignal& src, int offset, float gain = 1);
// Scales the signal so that its peak is at `peakDb` dBFS.
void NormalizePeak(TSignal& signal, float peakDb);
// Linear fades over the first and last samples, so the sound starts and
// ends at rest.
void FadeEdges(TSignal& signal, double inSeconds, double outSeconds);
// Drops the tail once it stays below `thresholdDb` relative to the peak.
void TrimTail(TSignal& signal, float thresholdDb);

}  // namespace snd

// The per-sample operations, inline because they run millions of times.
#include "synth_inline.h"
