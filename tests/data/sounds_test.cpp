// The generated sound effects and music track, decoded by the game's own
// loader: each has the format the game plays, stays below full scale, starts
// and ends without a click, and sounds roughly like what it stands for; the
// music is long enough, truly stereo, and loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace {

const std::string kData = std::string(QUARMOTH_BINARY_DIR) + "/data/";

constexpr int kRate = 44100;
const int kPeakLimit = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20));  // -1 dBFS
// A start or stop through the mixer adds no step larger than this (-42 dBFS)
// to the sound's own.
constexpr int kEdgeStep = 256;

std::vector<int> Channel(const plat::TSound& sound, int channel) {
  std::vector<int> out(sound.FrameCount());
  for (size_t i = 0; i < out.size(); ++i) out[i] = sound.samples[i * sound.channels + channel];
  return out;
}

int Peak(const std::vector<int>& x, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, x.size()); ++i) peak = std::max(peak, std::abs(x[i]));
  return peak;
}

double Rms(const std::vector<int>& x, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, x.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// A clipped signal sits flat on its peak for several samples in a row.
int LongestRunAtPeak(const std::vector<int>& x) {
  const int peak = Peak(x);
  int longest = 0, run = 0;
  for (int s : x) {
    run = std::abs(s) == peak ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Share of the energy below about 500 Hz: two one-pole low-passes in a row.
double LowShare(const std::vector<int>& x) {
  const double a = 1 - std::exp(-2 * M_PI * 500.0 / kRate);
  double s1 = 0, s2 = 0, low = 0, all = 0;
  for (int v : x) {
    s1 += a * (v - s1);
    s2 += a * (s1 - s2);
    low += s2 * s2;
    all += double(v) * v;
  }
  return all > 0 ? low / all : 0;
}

// A sound started and then stopped through the mixer at the frame where it
// is loudest in its second tenth, so that a cut there would be a jump. The
// result is how far the largest step of the output at the start and at the
// stop exceeds the largest step of the sound itself over the same stretch.
int EdgeStepsBeyondTheSound(const plat::SoundRef& sound) {
  const std::vector<int> x = Channel(*sound, 0);
  const size_t n = x.size();
  size_t stop = n / 10;
  for (size_t i = n / 10; i < n / 5; ++i)
    if (std::abs(x[i]) > std::abs(x[stop])) stop = i;
  plat::Mixer().Clear();
  plat::ChannelRef channel = plat::PlaySound(sound);
  std::vector<int16_t> out(2 * (stop + 2 * plat::CHANNEL_RAMP_FRAMES));
  plat::Mixer().Mix(out.data(), int(stop));
  plat::StopChannel(channel);
  plat::Mixer().Mix(out.data() + 2 * stop, 2 * plat::CHANNEL_RAMP_FRAMES);
  plat::Mixer().Clear();
  auto excess = [&](size_t from, size_t to) {
    int heard = 0, own = 0;
    for (size_t i = from; i < to; ++i) {
      const int before = i == 0 ? 0 : out[2 * (i - 1)];
      heard = std::max(heard, std::abs(out[2 * i] - before));
      if (i > 0 && i < n) own = std::max(own, std::abs(x[i] - x[i - 1]));
    }
    return heard - own;
  };
  const size_t ramp = plat::CHANNEL_RAMP_FRAMES;
  return std::max(excess(0, ramp + 1), excess(stop - 1, stop + 2 * ramp));
}

enum TPitch { LOW, HIGH, MIXED };

struct TEffectSpec {
  const char* file;
  TPitch pitch;  // LOW: mostly below 500 Hz, HIGH: mostly above
};

const TEffectSpec kEffects[] = {
    {"Blockade.wav", LOW},       {"Bonus.wav", MIXED},    {"Boulder.wav", LOW},
    {"Clock.wav", HIGH},         {"Diamond.wav", HIGH},   {"Door Closing.wav", MIXED},
    {"Dying.wav", MIXED},        {"Exit.wav", MIXED},     {"Explosion.wav", MIXED},
    {"Key.wav", HIGH},           {"Life.wav", HIGH},      {"Map.wav", HIGH},
    {"Monster.wav", LOW},        {"Pulsator.wav", MIXED}, {"Pushing.wav", MIXED},
    {"Tasks.wav", MIXED},        {"TimeOut.wav", HIGH},   {"Transporter.wav", MIXED},
    {"Transporter1.wav", MIXED}, {"Egg Crack.wav", HIGH},
};

void PrintTo(const TEffectSpec& spec, std::ostream* out) {
  *out << spec.file;
}

class EffectTest : public testing::TestWithParam<TEffectSpec> {
 protected:
  void SetUp() override {
    sound_ = plat::LoadSound(kData + "Sfx/" + GetParam().file);
    ASSERT_TRUE(sound_) << GetParam().file << " is missing or does not decode";
    samples_ = Channel(*sound_, 0);
  }
  plat::SoundRef sound_;
  std::vector<int> samples_;
};

TEST_P(EffectTest, IsMono16BitAtTheMixRateAndShort) {
  EXPECT_EQ(sound_->rate, kRate);
  EXPECT_EQ(sound_->channels, 1);
  const double seconds = double(sound_->FrameCount()) / kRate;
  EXPECT_GE(seconds, 0.05);
  EXPECT_LE(seconds, 3.0);
}

TEST_P(EffectTest, PeaksBelowOneDecibelUnderFullScaleWithoutClipping) {
  const int peak = Peak(samples_);
  EXPECT_LE(peak, kPeakLimit);
  EXPECT_GE(peak, kPeakLimit / 4) << "far too quiet";  // within 12 dB of the limit
  EXPECT_LE(LongestRunAtPeak(samples_), 2);
}

TEST_P(EffectTest, RisesFromAndFallsBackToSilence) {
  const int peak = Peak(samples_);
  ASSERT_GT(peak, 0);
  EXPECT_LE(std::abs(samples_.front()), peak / 100);
  EXPECT_LE(std::abs(samples_.back()), peak / 100);
  // An attack envelope, not a step: the first half millisecond stays low.
  EXPECT_LE(Peak(samples_, 0, kRate / 2000), peak * 3 / 10);
  // A release that has run out, not a sound cut off: the last 10 ms are
  // 40 dB down.
  EXPECT_LE(Peak(samples_, samples_.size() - kRate / 100), peak / 100);
}

TEST_P(EffectTest, StartsAndStopsThroughTheMixerWithoutAStep) {
  EXPECT_LE(EdgeStepsBeyondTheSound(sound_), kEdgeStep);
}

TEST_P(EffectTest, SitsInItsRegister) {
  const double low = LowShare(samples_);
  switch (GetParam().pitch) {
    case LOW:
      EXPECT_GE(low, 0.6) << "a deep sound";
      break;
    case HIGH:
      EXPECT_LE(low, 0.2) << "a bright sound";
      break;
    case MIXED:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Sfx, EffectTest, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<TEffectSpec>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, ' ');
                           return name;
                         });

class MusicTest : public testing::Test {
 protected:
  // Decoded once: the track is long.
  static void SetUpTestSuite() {
    track_ = plat::LoadSound(kData + "Music/stargazer.ogg", plat::SOUND_LOOP);
  }
  static void TearDownTestSuite() { track_.reset(); }
  static plat::SoundRef track_;
};
plat::SoundRef MusicTest::track_;

TEST_F(MusicTest, IsStereoAtTheMixRateAndAtLeastAMinuteLong) {
  ASSERT_TRUE(track_);
  EXPECT_EQ(track_->rate, kRate);
  EXPECT_EQ(track_->channels, 2);
  EXPECT_GE(double(track_->FrameCount()) / kRate, 60.0);
}

TEST_F(MusicTest, PeaksBelowOneDecibelUnderFullScaleAndIsNotQuiet) {
  ASSERT_TRUE(track_);
  for (int c = 0; c < 2; ++c) {
    const std::vector<int> x = Channel(*track_, c);
    EXPECT_LE(Peak(x), kPeakLimit) << "channel " << c;
    EXPECT_LE(LongestRunAtPeak(x), 2) << "channel " << c;
    EXPECT_GE(Rms(x), 32767 * 0.03) << "channel " << c << " is below -30 dBFS";
  }
}

TEST_F(MusicTest, HasTwoDifferentChannels) {
  ASSERT_TRUE(track_);
  const std::vector<int> left = Channel(*track_, 0), right = Channel(*track_, 1);
  std::vector<int> side(left.size());
  for (size_t i = 0; i < left.size(); ++i) side[i] = left[i] - right[i];
  EXPECT_GE(Rms(side), Rms(left) * 0.05) << "the two channels are nearly the same";
}

// The track begins where its end left off, far from zero: started and
// stopped as it is, it would click.
TEST_F(MusicTest, StartsAndStopsThroughTheMixerWithoutAStep) {
  ASSERT_TRUE(track_);
  EXPECT_GT(std::abs(track_->samples[0]), 4 * kEdgeStep) << "the test would prove nothing";
  EXPECT_LE(EdgeStepsBeyondTheSound(track_), kEdgeStep);
}

TEST_F(MusicTest, EndMeetsStartWithoutAJump) {
  ASSERT_TRUE(track_);
  const size_t n = track_->FrameCount();
  ASSERT_GT(n, size_t(kRate));
  for (int c = 0; c < 2; ++c) {
    const std::vector<int> x = Channel(*track_, c);
    // The step from the last sample to the first is no bigger than the
    // track's own large steps.
    std::vector<int> steps(n - 1);
    for (size_t i = 1; i < n; ++i) steps[i - 1] = std::abs(x[i] - x[i - 1]);
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int bigStep = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(x[0] - x[n - 1]), bigStep) << "channel " << c;
    // Nor does the loudness change across the seam: the 50 ms on either
    // side are within 6 dB of each other.
    const size_t window = kRate / 20;
    const double before = Rms(x, n - window, n), after = Rms(x, 0, window);
    ASSERT_GT(before, 0);
    ASSERT_GT(after, 0);
    EXPECT_LE(std::abs(20 * std::log10(after / before)), 6.0) << "channel " << c;
  }
}

}  // namespace
