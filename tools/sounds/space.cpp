/*
 * Adds room and echo one stereo frame at a time, with circular buffers as memory. TReverb mixes
 * the input to mono, sums the combs of each side and sends that sum through the side's all-passes
 * in turn, while TDelay keeps left and right apart. Each line is read before the same slot is
 * overwritten, so its length is its delay.
 */
#include "space.h"

namespace snd {
namespace {

// Comb and all-pass lengths in samples at 44.1 kHz: mutually prime-ish, so
// the echoes do not pile up into a tone; the right side is a little longer.
constexpr int COMB_LENGTHS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int PASS_LENGTHS[] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr float INPUT_GAIN = 0.015f;

}  // namespace

// A roomSize of 0..1 gives a feedback of 0.7..0.98, which stays below 1 so that the echoes die
// away.
TReverb::TReverb(float roomSize, float damping)
    : feedback_(0.7f + 0.28f * roomSize), damping_(damping * 0.4f) {
  for (int side = 0; side < 2; ++side) {
    for (int length : COMB_LENGTHS) {
      TComb comb;
      // Both sides get the same mono input, so these longer right lines (1116 becomes 1139) are
      // what makes the output stereo.
      comb.line.assign(length + side * STEREO_SPREAD, 0.0f);
      combs_[side].push_back(comb);
    }
    for (int length : PASS_LENGTHS) {
      TAllPass pass;
      pass.line.assign(length + side * STEREO_SPREAD, 0.0f);
      passes_[side].push_back(pass);
    }
  }
}

float TReverb::Run(TComb& comb, float in, float feedback, float damping) {
  const float out = comb.line[comb.pos];
  // A low-pass inside the loop: each round trip loses more treble, and a damping of 0 leaves the
  // echo unchanged.
  comb.store = out * (1 - damping) + comb.store * damping;
  comb.line[comb.pos] = in + comb.store * feedback;
  if (++comb.pos == comb.line.size()) comb.pos = 0;
  return out;
}

float TReverb::Run(TAllPass& pass, float in) {
  const float delayed = pass.line[pass.pos];
  pass.line[pass.pos] = in + delayed * 0.5f;
  if (++pass.pos == pass.line.size()) pass.pos = 0;
  return delayed - in;
}

void TReverb::Next(float inLeft, float inRight, float& outLeft, float& outRight) {
  const float in = (inLeft + inRight) * INPUT_GAIN;
  float wet[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    for (TComb& comb : combs_[side]) wet[side] += Run(comb, in, feedback_, damping_);
    for (TAllPass& pass : passes_[side]) wet[side] = Run(pass, wet[side]);
  }
  outLeft = wet[0];
  outRight = wet[1];
}

TDelay::TDelay(double seconds, double spread, float feedback, double toneCutoff)
    : left_(Samples(seconds), 0.0f),
      right_(Samples(seconds + spread), 0.0f),
      feedback_(feedback),
      toneLeft_(toneCutoff),
      toneRight_(toneCutoff) {}

void TDelay::Next(float inLeft, float inRight, float& outLeft, float& outRight) {
  outLeft = left_[posLeft_];
  outRight = right_[posRight_];
  // The tone filter sits in the feedback path alone, so the first echo comes out unfiltered.
  left_[posLeft_] = inLeft + toneLeft_.Next(outLeft) * feedback_;
  right_[posRight_] = inRight + toneRight_.Next(outRight) * feedback_;
  if (++posLeft_ == left_.size()) posLeft_ = 0;
  if (++posRight_ == right_.size()) posRight_ = 0;
}

}  // namespace snd
