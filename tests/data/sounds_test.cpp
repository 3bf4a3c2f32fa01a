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
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "startup/settings.h"

namespace {

const std::string DATA = std::string(QUARMOTH_BINARY_DIR) + "/data/";

constexpr int RATE = 44100;
const int PEAK_LIMIT = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20));  // -1 dBFS
// A start or stop through the mixer adds no step larger than this (-42 dBFS)
// to the sound's own.
constexpr int EDGE_STEP = 256;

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
  const double a = 1 - std::exp(-2 * M_PI * 500.0 / RATE);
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

// Share of the energy below 250 Hz, where a laptop's speakers give little:
// a fourth-order low-pass (two Butterworth sections).
double ShareBelow250Hz(const std::vector<int>& x) {
  const double w = std::tan(M_PI * 250.0 / RATE);
  double low = 0, all = 0;
  double z[2][2] = {};
  const double qs[2] = {0.5411961, 1.3065630};
  for (int v : x) {
    double y = v;
    for (int k = 0; k < 2; ++k) {
      const double a0 = 1 + w / qs[k] + w * w, b = w * w / a0;
      const double a1 = 2 * (w * w - 1) / a0, a2 = (1 - w / qs[k] + w * w) / a0;
      const double out = b * y + z[k][0];
      z[k][0] = 2 * b * y - a1 * out + z[k][1];
      z[k][1] = b * y - a2 * out;
      y = out;
    }
    low += y * y;
    all += double(v) * v;
  }
  return all > 0 ? low / all : 0;
}

// Loudness as the broadcast meters measure it: each channel through the
// ear's weighting (a +4 dB shelf above 1.7 kHz, a cut below 38 Hz), the mean
// square summed over the channels in windows of `seconds`, the loudest
// window in LUFS. A sound shorter than the window counts as followed by
// silence.
double LoudestWindow(const plat::TSound& sound, double seconds, double hopSeconds) {
  const size_t n = sound.FrameCount();
  std::vector<double> energy(n, 0.0);
  for (int c = 0; c < sound.channels; ++c) {
    double k = std::tan(M_PI * 1681.974450955533 / RATE);
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double q = 0.7071752369554196, a0 = 1 + k / q + k * k;
    const double s[5] = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                         (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                         (1 - k / q + k * k) / a0};
    k = std::tan(M_PI * 38.13547087602444 / RATE);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    const double h[5] = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    double zs[2] = {}, zh[2] = {};
    auto stage = [](const double* f, double* z, double x) {
      const double y = f[0] * x + z[0];
      z[0] = f[1] * x - f[3] * y + z[1];
      z[1] = f[2] * x - f[4] * y;
      return y;
    };
    for (size_t i = 0; i < n; ++i) {
      const double y = stage(h, zh, stage(s, zs, sound.samples[i * sound.channels + c] / 32768.0));
      energy[i] += y * y;
    }
  }
  std::vector<double> sum(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + energy[i];
  const size_t window = size_t(seconds * RATE), hop = size_t(hopSeconds * RATE);
  double loudest = 0;
  for (size_t from = 0; from == 0 || from + window <= n; from += hop)
    loudest = std::max(loudest, (sum[std::min(n, from + window)] - sum[from]) / double(window));
  return -0.691 + 10 * std::log10(std::max(loudest, 1e-20));
}

// An effect is heard as loud as its loudest 400 ms.
double EffectLoudness(const plat::TSound& sound) {
  return LoudestWindow(sound, 0.4, 0.01);
}

enum TPitch { LOW, HIGH, MIXED };

struct TEffectSpec {
  const char* file;
  TPitch pitch;  // LOW: mostly below 500 Hz, HIGH: mostly above
};

const TEffectSpec EFFECTS[] = {
    {"Blockade.wav", MIXED},     {"Bonus.wav", MIXED},    {"Boulder.wav", MIXED},
    {"Clock.wav", HIGH},         {"Diamond.wav", HIGH},   {"Door Closing.wav", MIXED},
    {"Dying.wav", MIXED},        {"Exit.wav", MIXED},     {"Explosion.wav", MIXED},
    {"Key.wav", HIGH},           {"Life.wav", HIGH},      {"Map.wav", HIGH},
    {"Monster.wav", MIXED},      {"Pulsator.wav", MIXED}, {"Pushing.wav", MIXED},
    {"Tasks.wav", MIXED},        {"TimeOut.wav", HIGH},   {"Transporter.wav", MIXED},
    {"Transporter1.wav", MIXED}, {"Egg Crack.wav", HIGH},
};

void PrintTo(const TEffectSpec& spec, std::ostream* out) {
  *out << spec.file;
}

class EffectTest : public testing::TestWithParam<TEffectSpec> {
 protected:
  void SetUp() override {
    sound_ = plat::LoadSound(DATA + "Sfx/" + GetParam().file);
    ASSERT_TRUE(sound_) << GetParam().file << " is missing or does not decode";
    samples_ = Channel(*sound_, 0);
  }
  plat::SoundRef sound_;
  std::vector<int> samples_;
};

TEST_P(EffectTest, IsMono16BitAtTheMixRateAndShort) {
  EXPECT_EQ(sound_->rate, RATE);
  EXPECT_EQ(sound_->channels, 1);
  const double seconds = double(sound_->FrameCount()) / RATE;
  EXPECT_GE(seconds, 0.05);
  EXPECT_LE(seconds, 3.0);
}

TEST_P(EffectTest, PeaksBelowOneDecibelUnderFullScaleWithoutClipping) {
  const int peak = Peak(samples_);
  EXPECT_LE(peak, PEAK_LIMIT);
  EXPECT_GE(peak, PEAK_LIMIT / 4) << "far too quiet";  // within 12 dB of the limit
  EXPECT_LE(LongestRunAtPeak(samples_), 2);
}

TEST_P(EffectTest, RisesFromAndFallsBackToSilence) {
  const int peak = Peak(samples_);
  ASSERT_GT(peak, 0);
  EXPECT_LE(std::abs(samples_.front()), peak / 100);
  EXPECT_LE(std::abs(samples_.back()), peak / 100);
  // An attack envelope, not a step: the first half millisecond stays low.
  EXPECT_LE(Peak(samples_, 0, RATE / 2000), peak * 3 / 10);
  // A release that has run out, not a sound cut off: the last 10 ms are
  // 40 dB down.
  EXPECT_LE(Peak(samples_, samples_.size() - RATE / 100), peak / 100);
}

TEST_P(EffectTest, StartsAndStopsThroughTheMixerWithoutAStep) {
  EXPECT_LE(EdgeStepsBeyondTheSound(sound_), EDGE_STEP);
}

// Laptop speakers play little below 250 Hz: every effect must carry most of
// its energy above that to be heard on them.
TEST_P(EffectTest, CarriesMostOfItsEnergyAbove250Hz) {
  EXPECT_LT(ShareBelow250Hz(samples_), 0.5);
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

INSTANTIATE_TEST_SUITE_P(Sfx, EffectTest, testing::ValuesIn(EFFECTS),
                         [](const testing::TestParamInfo<TEffectSpec>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, ' ');
                           return name;
                         });

// The effects as a set, measured as a listener hears them, and over the
// music as the game plays them at the default volumes.
TEST(EffectSetTest, LoudnessIsBalancedWarningsStandOutAndAllAreHeardOverTheMusic) {
  // The game plays every effect at its own volume times the effects volume;
  // boulders land at half.
  const auto playVolume = [](const std::string& file) { return file == "Boulder.wav" ? 0.5 : 1.0; };
  const std::vector<std::string> warnings = {"Boulder.wav", "Monster.wav", "Explosion.wav",
                                             "TimeOut.wav", "Egg Crack.wav"};
  const std::vector<std::string> pickUps = {"Diamond.wav", "Key.wav", "Bonus.wav",
                                            "Life.wav",    "Map.wav", "Clock.wav"};
  ResetSettings();
  std::vector<std::pair<std::string, double>> loudness;  // in the file
  std::vector<double> shortTerm;                         // over 3 s
  for (const TEffectSpec& spec : EFFECTS) {
    plat::SoundRef sound = plat::LoadSound(DATA + "Sfx/" + spec.file);
    ASSERT_TRUE(sound) << spec.file;
    loudness.emplace_back(spec.file, EffectLoudness(*sound));
    shortTerm.push_back(LoudestWindow(*sound, 3.0, 0.1));
  }
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
  };
  std::vector<double> loudest;
  for (const auto& entry : loudness) loudest.push_back(entry.second);
  const double middle = median(loudest), middleShortTerm = median(shortTerm);
  // Measured over 3 s as the broadcast meters do, a short sound counts its
  // silence too; the set keeps together that way as well.
  for (size_t i = 0; i < shortTerm.size(); ++i)
    EXPECT_NEAR(shortTerm[i], middleShortTerm, 4.0) << EFFECTS[i].file << " over 3 s";
  auto heard = [&](const std::string& file, double lufs) {
    return lufs + 20 * std::log10(fxVolume * playVolume(file));
  };
  double loudestPickUp = -100;
  for (const auto& [file, lufs] : loudness) {
    EXPECT_NEAR(lufs, middle, 4.0) << file;
    if (std::find(pickUps.begin(), pickUps.end(), file) != pickUps.end())
      loudestPickUp = std::max(loudestPickUp, heard(file, lufs));
  }
  for (const auto& [file, lufs] : loudness) {
    if (std::find(warnings.begin(), warnings.end(), file) != warnings.end()) {
      EXPECT_GE(heard(file, lufs), loudestPickUp) << file << " is quieter than a pick-up";
    }
  }
  // Each effect is at least as loud as the music's loudest 3 s.
  plat::SoundRef track = plat::LoadSound(DATA + "Music/stargazer.ogg", plat::SOUND_LOOP);
  ASSERT_TRUE(track);
  const double music = LoudestWindow(*track, 3.0, 0.5) + 20 * std::log10(musicVolume);
  for (const auto& [file, lufs] : loudness) EXPECT_GE(heard(file, lufs), music) << file;
}

class MusicTest : public testing::Test {
 protected:
  // Decoded once: the track is long.
  static void SetUpTestSuite() {
    track_ = plat::LoadSound(DATA + "Music/stargazer.ogg", plat::SOUND_LOOP);
  }
  static void TearDownTestSuite() { track_.reset(); }
  static plat::SoundRef track_;
};
plat::SoundRef MusicTest::track_;

TEST_F(MusicTest, IsStereoAtTheMixRateAndAtLeastAMinuteLong) {
  ASSERT_TRUE(track_);
  EXPECT_EQ(track_->rate, RATE);
  EXPECT_EQ(track_->channels, 2);
  EXPECT_GE(double(track_->FrameCount()) / RATE, 60.0);
}

TEST_F(MusicTest, PeaksBelowOneDecibelUnderFullScaleAndIsNotQuiet) {
  ASSERT_TRUE(track_);
  for (int c = 0; c < 2; ++c) {
    const std::vector<int> x = Channel(*track_, c);
    EXPECT_LE(Peak(x), PEAK_LIMIT) << "channel " << c;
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
  EXPECT_GT(std::abs(track_->samples[0]), 4 * EDGE_STEP) << "the test would prove nothing";
  EXPECT_LE(EdgeStepsBeyondTheSound(track_), EDGE_STEP);
}

TEST_F(MusicTest, EndMeetsStartWithoutAJump) {
  ASSERT_TRUE(track_);
  const size_t n = track_->FrameCount();
  ASSERT_GT(n, size_t(RATE));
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
    const size_t window = RATE / 20;
    const double before = Rms(x, n - window, n), after = Rms(x, 0, window);
    ASSERT_GT(before, 0);
    ASSERT_GT(after, 0);
    EXPECT_LE(std::abs(20 * std::log10(after / before)), 6.0) << "channel " << c;
  }
}

}  // namespace
