// Room and echo: a stereo reverb of parallel damped combs and series
// all-passes, and a stereo feedback delay. Both are linear and time
// invariant, so a loop can be run through them twice and the second pass
// kept, its start holding the tail of the loop's end.
#pragma once

#include <cstddef>
#include <vector>

#include "synth.h"

namespace snd {

struct TStereo {
  TSignal left, right;
  explicit TStereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t Frames() const { return left.size(); }
};

class TReverb {
 public:
  // roomSize 0..1 sets the decay, damping 0..1 the loss of treble per pass.
  TReverb(float roomSize, float damping);
  void Next(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  struct TComb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct TAllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  static float Run(TComb& comb, float in, float feedback, float damping);
  static float Run(TAllPass& pass, float in);

  std::vector<TComb> combs_[2];
  std::vector<TAllPass> passes_[2];
  float feedback_;
  float damping_;
};

// Echoes `seconds` apart, each `feedback` times the one before and a little
// darker; the right side is offset by `spread` seconds for width.
class TDelay {
 public:
  TDelay(double seconds, double spread, float feedback, double toneCutoff);
  void Next(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  std::vector<float> left_, right_;
  size_t posLeft_ = 0, posRight_ = 0;
  float feedback_;
  TOnePole toneLeft_, toneRight_;
};

// A second-order high-pass on both sides, to take out the DC and sub-sonic
// rumble that struck drums leave behind.
class THighpass {
 public:
  explicit THighpass(double cutoff)
      : left_(TFilter::HIGHPASS, cutoff), right_(TFilter::HIGHPASS, cutoff) {}
  void Next(float inLeft, float inRight, float& outLeft, float& outRight) {
    outLeft = left_.Next(inLeft);
    outRight = right_.Next(inRight);
  }

 private:
  TFilter left_, right_;
};

}  // namespace snd
