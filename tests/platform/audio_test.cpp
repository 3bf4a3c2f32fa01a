// The mixer on known samples (gain, pan, sums, clamping, one-shot ends,
// loops, pause, stop, resampling), the channel log of the headless backend,
// and decoding of WAV and Ogg Vorbis files written here.
#include "platform/audio.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/temp_folder.h"
#include "support/headless.h"

namespace plat {
namespace {

// Stereo samples are interleaved left, right. At the default rate, one source frame gives one
// output frame, so a test can name the sample it expects at an output frame. Other rates bring in
// resampling.
SoundRef MakeSound(std::vector<int16_t> samples, int channels = 1, int rate = MIX_RATE,
                   bool loop = false) {
  auto sound = std::make_shared<TSound>();
  sound->samples = std::move(samples);
  sound->channels = channels;
  sound->rate = rate;
  sound->loop = loop;
  return sound;
}

// 0, step, 2 x step, ... as a mono sound.
std::vector<int16_t> Ramp(int frames, int step) {
  // The value tells which source frame is being heard: with step 10, an output of 1270 at full
  // gain is frame 127. Values past 32767 do not survive the cast, so with step 100 a test may only
  // look at frames up to 327.
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = int16_t(i * step);
  return samples;
}

// Output is interleaved, frame i at out[2 * i] for the left and out[2 * i + 1] for the right. Each
// call moves the playing channels on, so consecutive calls return consecutive stretches of sound.
std::vector<int16_t> MixFrames(int frames) {
  std::vector<int16_t> out(size_t(frames) * 2, 12345);  // garbage the mixer must overwrite
  Mixer().Mix(out.data(), frames);
  return out;
}

// Mixes through the ramp of channels just started, so that what follows is
// heard at full gain.
void PastTheRamp() {
  // The channels advance during the ramp too: at the mix rate, the next frame heard is source
  // frame CHANNEL_RAMP_FRAMES, not frame 0. A one-shot shorter than the ramp is over after this
  // call.
  MixFrames(CHANNEL_RAMP_FRAMES);
}

// The largest change between neighbouring output values of one side, the
// silence before the first frame included.
int LargestStep(const std::vector<int16_t>& out, int side, int before = 0) {
  // `before` is the last level of the preceding buffer. Passing it lets a jump on the boundary
  // between two MixFrames calls count as a step as well.
  int largest = 0, last = before;
  // Starting at `side` (0 left, 1 right) and moving by two keeps to one side of the interleaved
  // output.
  for (size_t i = size_t(side); i < out.size(); i += 2) {
    largest = std::max(largest, std::abs(out[i] - last));
    last = out[i];
  }
  return largest;
}

// The mixer is shared between tests, so it is emptied on both sides of each one; a channel left
// over would add to the next test's sums and to its channel count.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &InstallHeadless();
    Mixer().Clear();
  }
  void TearDown() override { Mixer().Clear(); }
  // Not owned; it points at the backend InstallHeadless returned, for reading the log of channel
  // calls.
  THeadlessBackend* backend = nullptr;
};

// --- gain and pan -------------------------------------------------------

struct TGainCase {
  // Becomes part of the test's name, where GoogleTest takes only letters and digits.
  const char* name;
  std::vector<int16_t> frame;  // one source frame, mono or stereo
  // Handed to the setters as they stand, so values out of range and NaN belong here too.
  float volume, pan;
  int16_t left, right;
};

class MixerGainTest : public AudioTest, public ::testing::WithParamInterface<TGainCase> {};

// The source is one frame repeated eight times and looped, so each output frame past the ramp has
// the same value and the position within the loop does not matter. That leaves gain and pan as the
// only things the numbers depend on.
TEST_P(MixerGainTest, AppliesVolumeAndBalance) {
  const TGainCase& c = GetParam();
  int channels = int(c.frame.size());
  std::vector<int16_t> samples;
  for (int i = 0; i < 8; ++i) samples.insert(samples.end(), c.frame.begin(), c.frame.end());
  ChannelRef channel = CueSound(MakeSound(samples, channels, MIX_RATE, true));
  // Volume and pan are set while the channel is still paused, so they are in force from its first
  // audible frame.
  SetChannelVolume(channel, c.volume);
  SetChannelPan(channel, c.pan);
  ResumeChannel(channel);
  PastTheRamp();
  std::vector<int16_t> out = MixFrames(4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[2 * i], c.left) << "frame " << i;
    EXPECT_EQ(out[2 * i + 1], c.right) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixerGainTest,
    ::testing::Values(TGainCase{"MonoCentreFull", {10000}, 1, 0, 10000, 10000},
                      TGainCase{"MonoHalfVolume", {10000}, 0.5f, 0, 5000, 5000},
                      TGainCase{"MonoSilent", {10000}, 0, 0, 0, 0},
                      TGainCase{"MonoFullRight", {10000}, 1, 1, 0, 10000},
                      TGainCase{"MonoFullLeft", {10000}, 1, -1, 10000, 0},
                      TGainCase{"MonoHalfRight", {10000}, 1, 0.5f, 5000, 10000},
                      TGainCase{"MonoQuarterLeft", {-10000}, 1, -0.25f, -10000, -7500},
                      TGainCase{"MonoVolumeAndPan", {10000}, 0.5f, 0.5f, 2500, 5000},
                      TGainCase{"StereoCentre", {8000, -4000}, 1, 0, 8000, -4000},
                      TGainCase{"StereoHalfRight", {8000, -4000}, 1, 0.5f, 4000, -4000},
                      TGainCase{
                          "StereoHalfLeftHalfVolume", {8000, -4000}, 0.5f, -0.5f, 4000, -1000},
                      TGainCase{"VolumeAboveOneIsOne", {10000}, 2, 0, 10000, 10000},
                      TGainCase{"VolumeBelowZeroIsZero", {10000}, -1, 0, 0, 0},
                      TGainCase{"PanBeyondRightIsRight", {10000}, 1, 3, 0, 10000},
                      TGainCase{"PanBeyondLeftIsLeft", {10000}, 1, -3, 10000, 0},
                      TGainCase{"NanVolumeIsSilence", {10000}, NAN, 0, 0, 0},
                      TGainCase{"NanPanIsCentre", {10000}, 1, NAN, 10000, 10000}),
    [](const auto& info) { return std::string(info.param.name); });

// The sum has to be formed in a wider type and then limited: 20000 + 20000 is 40000, which wrapped
// into 16 bits would come out as -25536, a loud click, instead of 32767. The last case reaches
// both extremes without needing the limit.
TEST_F(AudioTest, ChannelsAddUpAndTheSumIsClamped) {
  struct TCase {
    int16_t a, b;
    int16_t sum;
  } cases[] = {{1000, 2000, 3000},
               {-1000, 400, -600},
               {20000, 20000, 32767},
               {-20000, -20000, -32768},
               {32767, -32768, -1}};
  for (const TCase& c : cases) {
    Mixer().Clear();
    // Both channels must stay in variables until after the mixing, because a channel that nobody
    // holds leaves the mixer.
    ChannelRef a = PlaySound(MakeSound({c.a, c.a}, 1, MIX_RATE, true));
    ChannelRef b = PlaySound(MakeSound({c.b, c.b}, 1, MIX_RATE, true));
    PastTheRamp();
    std::vector<int16_t> out = MixFrames(2);
    EXPECT_EQ(out[0], c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(out[1], c.sum) << c.a << " + " << c.b;
  }
}

TEST_F(AudioTest, NothingPlayingMixesSilence) {
  // Kept in a variable so that the silence comes from the pause and not from the channel having
  // been released.
  ChannelRef paused = CueSound(MakeSound({10000, 10000}));
  std::vector<int16_t> out = MixFrames(16);
  EXPECT_EQ(out, std::vector<int16_t>(32, 0));
}

// --- life of a channel ---------------------------------------------------

TEST_F(AudioTest, CuedChannelWaitsPausedAndCountsAsPlaying) {
  ChannelRef channel = CueSound(MakeSound(Ramp(1000, 100)));
  ASSERT_TRUE(channel);
  EXPECT_TRUE(channel->paused);
  EXPECT_EQ(channel->volume, 1.0f);
  EXPECT_EQ(channel->pan, 0.0f);
  EXPECT_TRUE(ChannelPlaying(channel));
  // If these 50 frames moved the paused channel, the frame checked at the end would be number 177
  // with the value 17700 instead of number 127 with 12700.
  MixFrames(50);
  EXPECT_EQ(channel->position, 0.0) << "a paused channel must not advance";
  ResumeChannel(channel);
  MixFrames(CHANNEL_RAMP_FRAMES - 1);
  // Started at its first frame: frame 127 is heard at full gain.
  EXPECT_EQ(MixFrames(1)[0], 100 * (CHANNEL_RAMP_FRAMES - 1));
}

TEST_F(AudioTest, OneShotRisesAndFadesAtItsEndsAndStopsThere) {
  // Four ramp lengths: one to rise, two at full gain and one to fade.
  const int frames = 4 * CHANNEL_RAMP_FRAMES;
  ChannelRef channel = PlaySound(MakeSound(std::vector<int16_t>(frames, 8000)));
  // Mixed as all but one frame and then the last one, to pin the end to the exact frame: still
  // playing before it, finished right after it.
  std::vector<int16_t> first = MixFrames(frames - 1);
  EXPECT_TRUE(ChannelPlaying(channel)) << "one frame is still to come";
  std::vector<int16_t> last = MixFrames(1);
  EXPECT_FALSE(ChannelPlaying(channel));
  first.insert(first.end(), last.begin(), last.end());
  // Full gain between the two ramps, each a straight line from and to rest.
  for (int i = CHANNEL_RAMP_FRAMES; i < frames - CHANNEL_RAMP_FRAMES; ++i)
    ASSERT_EQ(first[2 * i], 8000) << i;
  const int ramp = CHANNEL_RAMP_FRAMES;
  // The two ramps mirror each other, hence one expected value for frame i from the start and frame
  // i from the end. With 128 ramp frames the first and the last frame are both 8000 / 128 = 62.5,
  // so neither end of the sound begins or stops with a jump.
  for (int i = 0; i < ramp; ++i) {
    ASSERT_NEAR(first[2 * i], 8000.0 * (i + 1) / ramp, 1) << i;
    ASSERT_NEAR(first[2 * (frames - 1 - i)], 8000.0 * (i + 1) / ramp, 1) << i;
  }
  // Includes the step from silence into the first frame, which is where a sound started without a
  // ramp would click.
  EXPECT_LE(LargestStep(first, 0), 8000 / ramp + 1);
  EXPECT_EQ(MixFrames(8), std::vector<int16_t>(16, 0));
}

// 300 frames leave room for both ramps of 128, so frame 150 is at full gain. From frame 300 on the
// mixer has to write zeros itself, since the buffer comes in filled with another value.
TEST_F(AudioTest, OneShotEndingInsideABufferLeavesTheRestSilent) {
  ChannelRef channel = PlaySound(MakeSound(std::vector<int16_t>(300, 1000)));
  std::vector<int16_t> out = MixFrames(400);
  EXPECT_EQ(out[2 * 150 + 1], 1000);
  for (int i = 300; i < 400; ++i) EXPECT_EQ(out[2 * i + 1], 0) << i;
  EXPECT_FALSE(ChannelPlaying(channel));
  ResumeChannel(channel);
  EXPECT_FALSE(ChannelPlaying(channel)) << "an ended sound does not restart";
}

TEST_F(AudioTest, LoopWrapsSeamlesslyAndNeverEnds) {
  ChannelRef channel = PlaySound(MakeSound(Ramp(100, 10), 1, MIX_RATE, true));
  PastTheRamp();
  // Buffer sizes that do not divide the loop, so wraps fall mid-buffer; no
  // ramp at the wraps.
  int frame = CHANNEL_RAMP_FRAMES;
  // The 128 ramp frames leave the loop at its frame 28. The first buffer covers output frames 128
  // to 164 and has no wrap; the second covers 165 to 264 and wraps inside at 200, where the value
  // must fall from 990 straight to 0.
  for (int size : {37, 100, 251, 3}) {
    std::vector<int16_t> out = MixFrames(size);
    for (int i = 0; i < size; ++i, ++frame)
      ASSERT_EQ(out[2 * i], 10 * (frame % 100)) << "output frame " << frame;
  }
  EXPECT_TRUE(ChannelPlaying(channel));
}

TEST_F(AudioTest, PauseHoldsThePlaceAndResumeGoesOn) {
  ChannelRef channel = PlaySound(MakeSound(Ramp(2000, 10)));
  PastTheRamp();
  // A paused channel still counts as playing; only a stop or the end of the sound changes that.
  PauseChannel(channel);
  EXPECT_TRUE(ChannelPlaying(channel));
  // It fades out, then holds its place in silence.
  std::vector<int16_t> fading = MixFrames(CHANNEL_RAMP_FRAMES);
  EXPECT_GT(fading[0], 0);
  // The third argument is the source's value where the fade begins, so a cut to silence right at
  // the pause would show as a step of that size.
  EXPECT_LE(LargestStep(fading, 0, 10 * CHANNEL_RAMP_FRAMES), 20000 / CHANNEL_RAMP_FRAMES);
  // Read after the fade rather than at the pause, so any frames used up by fading are already
  // counted in it.
  const double held = channel->position;
  EXPECT_EQ(MixFrames(20), std::vector<int16_t>(40, 0));
  EXPECT_EQ(channel->position, held);
  ResumeChannel(channel);
  MixFrames(CHANNEL_RAMP_FRAMES - 1);
  // Resuming starts a new ramp at the held frame, and the last frame of that ramp is the first at
  // full gain. If the place held were 256, the frame heard here would be 256 + 127 = 383, with the
  // value 3830.
  EXPECT_EQ(MixFrames(1)[0], 10 * (int(held) + CHANNEL_RAMP_FRAMES - 1));
}

TEST_F(AudioTest, StopSilencesForGood) {
  ChannelRef channel = PlaySound(MakeSound(Ramp(100, 10), 1, MIX_RATE, true));
  PastTheRamp();
  StopChannel(channel);
  // The channel stops counting as playing at once, although the mixer still has its fade-out to
  // play.
  EXPECT_FALSE(ChannelPlaying(channel));
  MixFrames(CHANNEL_RAMP_FRAMES);  // fading out
  EXPECT_EQ(MixFrames(10), std::vector<int16_t>(20, 0));
  // Unlike a pause, a stop cannot be undone: resuming neither revives the channel nor makes it
  // heard.
  ResumeChannel(channel);
  EXPECT_FALSE(ChannelPlaying(channel));
  EXPECT_EQ(MixFrames(10), std::vector<int16_t>(20, 0));
}

TEST_F(AudioTest, ReleasedChannelsLeaveTheMixer) {
  // Two looping channels of this sound add up to 10000, so the output shows how many of them are
  // being heard.
  SoundRef sound = MakeSound({5000, 5000}, 1, MIX_RATE, true);
  ChannelRef kept = PlaySound(sound);
  ChannelRef dropped = PlaySound(sound);
  // One frame long, so it ends during the ramp below while its reference is still held.
  ChannelRef finished = PlaySound(MakeSound({1}));
  PastTheRamp();
  EXPECT_FALSE(ChannelPlaying(finished));
  EXPECT_EQ(Mixer().ChannelCount(), 3) << "a finished channel stays until released";
  dropped.reset();
  finished.reset();
  // The count drops as soon as the references go, before any mixing, even though the released loop
  // is still to be faded out.
  EXPECT_EQ(Mixer().ChannelCount(), 1);
  std::vector<int16_t> fading = MixFrames(CHANNEL_RAMP_FRAMES);
  // The output goes from 10000 to 5000 over one ramp; with 128 frames that is about 39 a frame,
  // against a single step of 5000 if the channel were cut.
  EXPECT_LE(LargestStep(fading, 0, 10000), 5000 / CHANNEL_RAMP_FRAMES + 1) << "faded, not cut";
  EXPECT_EQ(MixFrames(1)[0], 5000) << "a released channel is no longer heard";
  // The returned reference dies at the end of this statement, before anything is mixed, so there
  // is not even a fade to hear.
  PlaySound(sound);  // the result dropped at once: never heard
  EXPECT_EQ(MixFrames(1)[0], 5000);
  EXPECT_EQ(Mixer().ChannelCount(), 1);
}

// Game code may pass on the empty result of a failed load without checking it: cueing nothing
// gives no channel, and calls on no channel neither change the mixer nor reach the log.
TEST_F(AudioTest, NoChannelMeansNothingHappens) {
  EXPECT_EQ(CueSound(nullptr), nullptr);
  EXPECT_EQ(PlaySound(nullptr), nullptr);
  ChannelRef none;
  SetChannelVolume(none, 0.5f);
  SetChannelPan(none, 0.5f);
  PauseChannel(none);
  ResumeChannel(none);
  StopChannel(none);
  EXPECT_FALSE(ChannelPlaying(none));
  EXPECT_TRUE(backend->audioLog.empty());
  EXPECT_EQ(Mixer().ChannelCount(), 0);
}

TEST_F(AudioTest, EveryChannelCallIsLoggedWithItsChannelAndSound) {
  SoundRef sound = MakeSound({0, 0}), other = MakeSound({0, 0});
  sound->path = "gem.ogg";
  other->path = "key.ogg";
  ChannelRef first = CueSound(sound);
  SetChannelVolume(first, 0.25f);
  SetChannelPan(first, -1.5f);
  ResumeChannel(first);
  ChannelRef second = PlaySound(other);
  PauseChannel(first);
  StopChannel(second);
  // Channels are numbered from 1 in the order they are cued. PlaySound shows up as a cue followed
  // by a resume, and calls that carry no value log 0.
  struct TExpected {
    std::string what;
    int channel;
    float value;
    std::string sound;
  } expected[] = {{"cue", 1, 0, "gem.ogg"},     {"volume", 1, 0.25f, "gem.ogg"},
                  {"pan", 1, -1.5f, "gem.ogg"}, {"resume", 1, 0, "gem.ogg"},
                  {"cue", 2, 0, "key.ogg"},     {"resume", 2, 0, "key.ogg"},
                  {"pause", 1, 0, "gem.ogg"},   {"stop", 2, 0, "key.ogg"}};
  // Must stop the test on a mismatch, as the loop below indexes the log by the expected length.
  ASSERT_EQ(backend->audioLog.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(backend->audioLog[i].what, expected[i].what) << i;
    EXPECT_EQ(backend->audioLog[i].channel, expected[i].channel) << i;
    EXPECT_EQ(backend->audioLog[i].value, expected[i].value) << i;
    EXPECT_EQ(backend->audioLog[i].sound, expected[i].sound) << i;
  }
  EXPECT_EQ(first->pan, -1.0f) << "the log keeps the call, the channel its range";
}

TEST_F(AudioTest, DriverNameComesFromTheBackend) {
  EXPECT_EQ(AudioDriverName(), "headless");
}

// The device thread mixes while the game thread cues, changes and drops
// channels; under the sanitizers a missing lock or a dangling channel shows.
TEST_F(AudioTest, MixingOnAnotherThreadWhileChannelsComeAndGo) {
  // At 22050 Hz the 64 frames last 128 output frames, half of one device buffer. Channels
  // therefore also finish on the device thread while this thread is changing or releasing them.
  SoundRef sound = MakeSound(Ramp(64, 100), 1, 22050, false);
  std::atomic<bool> done{false};
  std::thread device([&] {
    std::vector<int16_t> out(256 * 2);
    while (!done) Mixer().Mix(out.data(), 256);
  });
  std::vector<ChannelRef> held;
  for (int i = 0; i < 2000; ++i) {
    ChannelRef channel = PlaySound(sound);
    SetChannelPan(channel, float(i % 3) - 1);
    SetChannelVolume(channel, 0.5f);
    ChannelPlaying(channel);
    // One channel in four is kept, at most 16 at a time; the others are released at the end of
    // their pass, often while the device thread is mixing.
    if (i % 4 == 0) held.push_back(channel);
    if (held.size() > 16) held.erase(held.begin());
  }
  done = true;
  // The thread uses `done` by reference, so it has to be joined before that goes out of scope;
  // joining first also leaves the count below with no mixing beside it.
  device.join();
  // Finished channels stay counted while held, so the count equals the references kept: 500 were
  // pushed and the last 16 remain.
  EXPECT_EQ(Mixer().ChannelCount(), int(held.size()));
}

// --- resampling ----------------------------------------------------------

TEST_F(AudioTest, OtherRatesAreResampledLinearly) {
  for (int rate : {11025, 22050, 32000, 48000, 88200}) {
    Mixer().Clear();
    const int step = 10;
    const int frames = 2000;
    ChannelRef channel = PlaySound(MakeSound(Ramp(frames, step), 1, rate));
    // Stay clear of the two ramps, and of the end, where the last frame is
    // held.
    int outFrames = int(double(frames - 2) * MIX_RATE / rate);
    // The length is scaled by the rates: at 22050 Hz the 1998 source frames give 3996 output
    // frames, at 88200 Hz only 999.
    std::vector<int16_t> out = MixFrames(outFrames);
    for (int k = CHANNEL_RAMP_FRAMES; k < outFrames - CHANNEL_RAMP_FRAMES; ++k) {
      // Output frame k reads source position k x rate / MIX_RATE. At 11025 Hz, frame 201 falls at
      // 50.25 and should read 502.5; a mixer that took the nearest frame would give 500 and fail.
      // As the source is a straight line, interpolating between neighbours is exact but for
      // rounding.
      double expected = step * double(k) * rate / MIX_RATE;
      ASSERT_NEAR(out[2 * k], expected, 1.0) << rate << " Hz, output frame " << k;
    }
  }
}

// Each output frame moves half a source frame: after 99 the position is 49.5, still inside the 50
// frames, and after 100 it is 50, the end.
TEST_F(AudioTest, HalfRateSoundLastsTwiceAsLong) {
  ChannelRef channel = PlaySound(MakeSound(Ramp(50, 100), 1, MIX_RATE / 2));
  MixFrames(99);
  EXPECT_TRUE(ChannelPlaying(channel));
  MixFrames(1);
  EXPECT_FALSE(ChannelPlaying(channel));
}

TEST_F(AudioTest, ResampledLoopInterpolatesAcrossTheWrap) {
  ChannelRef channel = PlaySound(MakeSound({0, 4000, 8000, 12000}, 1, MIX_RATE / 2, true));
  PastTheRamp();
  std::vector<int16_t> out = MixFrames(16);
  // The eighth value is the one that matters: halfway between the last frame, 12000, and the
  // first, 0. Holding the last frame, as is right for a one-shot, would give 12000 there and an
  // audible edge at each wrap.
  const int16_t cycle[] = {0, 2000, 4000, 6000, 8000, 10000, 12000, 6000};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(out[2 * k], cycle[(CHANNEL_RAMP_FRAMES + k) % 8]) << k;
}

// --- decoding -----------------------------------------------------------

class SoundFileTest : public AudioTest {
 protected:
  // Returns the path to load. The string is built from a range, so zero bytes in the data are
  // kept.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    return folder.Put(name, std::string(bytes.begin(), bytes.end()));
  }
  TTempFolder folder;
};

// RIFF numbers are little-endian, lowest byte first: 22050 is written as 22 56 00 00 in hex.
// Shifting makes this independent of the machine's own byte order.
void Put32(std::vector<uint8_t>& bytes, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& bytes, uint16_t v) {
  bytes.push_back(uint8_t(v));
  bytes.push_back(uint8_t(v >> 8));
}
// `id` needs four characters. The stored size leaves out the padding byte: a body of 5 bytes is
// stored as size 5 but takes up 6, and a reader that forgets this looks for the next chunk one
// byte too early.
void PutChunk(std::vector<uint8_t>& bytes, const char* id, const std::vector<uint8_t>& body) {
  bytes.insert(bytes.end(), id, id + 4);
  Put32(bytes, uint32_t(body.size()));
  bytes.insert(bytes.end(), body.begin(), body.end());
  if (body.size() % 2) bytes.push_back(0);  // chunks are padded to even sizes
}

// The default tag, 1, is plain PCM. The derived fields must agree with the others: 48000 Hz stereo
// at 16 bits is 192000 bytes a second and 4 bytes a frame.
std::vector<uint8_t> FmtChunk(int channels, int rate, int bits, int tag = 1) {
  std::vector<uint8_t> fmt;
  Put16(fmt, uint16_t(tag));
  Put16(fmt, uint16_t(channels));
  Put32(fmt, uint32_t(rate));
  Put32(fmt, uint32_t(rate * channels * bits / 8));
  Put16(fmt, uint16_t(channels * bits / 8));
  Put16(fmt, uint16_t(bits));
  return fmt;
}

// A RIFF WAVE file; `extra` puts unknown chunks (one of odd size) before the
// format and between format and data.
std::vector<uint8_t> Wav(int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         bool extra = false) {
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  if (extra) PutChunk(body, "LIST", {'I', 'N', 'F', 'O', 'x'});
  PutChunk(body, "fmt ", FmtChunk(channels, rate, bits));
  if (extra) PutChunk(body, "junk", {1, 2, 3});
  PutChunk(body, "data", data);
  std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
  // The RIFF size counts what follows it, including the WAVE mark that `body` starts with, but not
  // the eight bytes before.
  Put32(file, uint32_t(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// The cast keeps the bit pattern, so negative samples are stored in two's complement: -1 becomes
// FF FF.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes;
  for (int16_t s : samples) Put16(bytes, uint16_t(s));
  return bytes;
}

struct TWavCase {
  const char* name;
  int channels, rate, bits;
  std::vector<uint8_t> data;
  bool extraChunks;
  // Interleaved like the decoded samples, so its length is frames times channels.
  std::vector<int16_t> expected;
  int tolerance = 0;  // 8-bit samples may be scaled by 32767/32768 on the way
};

class WavDecodeTest : public SoundFileTest, public ::testing::WithParamInterface<TWavCase> {};

TEST_P(WavDecodeTest, DecodesToSixteenBitSamples) {
  const TWavCase& c = GetParam();
  std::string path = Write("sound.wav", Wav(c.channels, c.rate, c.bits, c.data, c.extraChunks));
  SoundRef sound = LoadSound(path);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->path, path);
  EXPECT_EQ(sound->channels, c.channels);
  EXPECT_EQ(sound->rate, c.rate);
  // Stops the test on a wrong length, since the loop reads the decoded samples by the expected
  // index.
  ASSERT_EQ(sound->samples.size(), c.expected.size());
  for (size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_NEAR(sound->samples[i], c.expected[i], c.tolerance) << "sample " << i;
  EXPECT_EQ(sound->FrameCount(), c.expected.size() / c.channels);
  EXPECT_FALSE(sound->loop);
}

// 8-bit WAV samples are unsigned with rest at 128, so a byte b becomes (b - 128) x 256: 0 gives
// -32768, 64 gives -16384 and 255 gives 32512. 16-bit samples must come through unchanged, hence
// their tolerance of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavDecodeTest,
    ::testing::Values(
        TWavCase{"Mono8", 1, 11025, 8, {0, 128, 255, 64}, false, {-32768, 0, 32512, -16384}, 1},
        TWavCase{"Stereo8", 2, 22050, 8, {0, 255, 128, 128}, false, {-32768, 32512, 0, 0}, 1},
        TWavCase{"Mono16",
                 1,
                 44100,
                 16,
                 Pcm16({-32768, -1, 0, 1, 32767}),
                 false,
                 {-32768, -1, 0, 1, 32767}},
        TWavCase{"Stereo16",
                 2,
                 48000,
                 16,
                 Pcm16({100, -100, 2000, -2000}),
                 false,
                 {100, -100, 2000, -2000}},
        TWavCase{"UnknownChunksSkipped", 1, 22050, 16, Pcm16({7, -7, 700}), true, {7, -7, 700}},
        TWavCase{"Stereo8UnknownChunks",
                 2,
                 8000,
                 8,
                 {1, 2, 3, 4},
                 true,
                 {-32512, -32256, -32000, -31744},
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundFileTest, LoopFlagMakesALoopingSound) {
  std::string path = Write("loop.wav", Wav(1, 22050, 16, Pcm16({1, 2})));
  // The same file is loaded both ways: looping comes from the caller's flag and not from anything
  // in the file.
  EXPECT_FALSE(LoadSound(path, 0)->loop);
  EXPECT_TRUE(LoadSound(path, SOUND_LOOP)->loop);
}

TEST_F(SoundFileTest, MissingOrUnreadableFilesLoadAsNothing) {
  // A well-formed file with a format chunk and correct sizes, so the absent data chunk is the only
  // reason left to refuse it.
  std::vector<uint8_t> noData = {'W', 'A', 'V', 'E'};
  PutChunk(noData, "fmt ", FmtChunk(1, 22050, 16));
  std::vector<uint8_t> noDataFile = {'R', 'I', 'F', 'F'};
  Put32(noDataFile, uint32_t(noData.size()));
  noDataFile.insert(noDataFile.end(), noData.begin(), noData.end());
  struct TCase {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty.wav", {}},
      {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"riff-only.wav", {'R', 'I', 'F', 'F'}},
      {"no-data.wav", noDataFile},
      {"three-channels.wav", Wav(3, 22050, 16, Pcm16({1, 2, 3}))},
      {"ogg-header-only.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
  };
  for (const TCase& c : cases) EXPECT_EQ(LoadSound(Write(c.name, c.bytes)), nullptr) << c.name;
  EXPECT_EQ(LoadSound(folder / "missing.wav"), nullptr);
  EXPECT_EQ(LoadSound(folder.Path()), nullptr) << "a folder";
}

// Encodes interleaved float frames (-1..1) as an Ogg Vorbis file.
std::vector<uint8_t> EncodeOgg(int channels, int rate, const std::vector<float>& frames) {
  std::vector<uint8_t> file;
  // A page's pointers lead into buffers of the Ogg stream that later calls reuse, so header and
  // body are copied out at once.
  auto append = [&file](const ogg_page& page) {
    file.insert(file.end(), page.header, page.header + page.header_len);
    file.insert(file.end(), page.body, page.body + page.body_len);
  };
  vorbis_info info;
  vorbis_info_init(&info);
  // An empty result means the encoder refused these settings; a real file is never empty.
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) return {};
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing pushes the three header packets out without waiting for a full page, because Vorbis
  // requires the audio to start on a page of its own.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) append(page);

  // Takes what the encoder has ready through its stages: blocks to packets to pages.
  // ogg_stream_pageout hands over a page only once enough has gathered, so packets may stay behind
  // for the final flush.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) append(page);
      }
    }
  };
  const int count = int(frames.size()) / channels;
  // Fed in pieces of at most 1024 frames, drained after each one; 11025 frames make ten full
  // pieces and a last one of 785.
  for (int start = 0; start < count; start += 1024) {
    int n = std::min(1024, count - start);
    // Asked for anew for each piece, as the library may move it. It holds one array per channel,
    // so the interleaved input is taken apart here.
    float** buffer = vorbis_analysis_buffer(&dsp, n);
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) buffer[c][i] = frames[size_t(start + i) * channels + c];
    vorbis_analysis_wrote(&dsp, n);
    drain();
  }
  // Without this the encoder would hold back its last blocks. It also lets the stream record its
  // true length, on which the exact frame counts expected by the tests depend.
  vorbis_analysis_wrote(&dsp, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&stream, &page)) append(page);

  // Taken down in reverse order of setting up, since the block uses the encoder state and that
  // state uses `info`.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return file;
}

// A sine of `amplitude` (0..1) and `hertz` on each output channel.
std::vector<float> Sines(int channels, int rate, int count, std::vector<float> amplitudes,
                         float hertz) {
  // `amplitudes` needs an entry for each channel.
  std::vector<float> frames(size_t(count) * channels);
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < channels; ++c)
      frames[size_t(i) * channels + c] =
          amplitudes[c] * std::sin(2 * float(M_PI) * hertz * float(i) / float(rate));
  return frames;
}

// Root mean square of one side, summed in double because the squares of 16-bit samples soon
// outgrow an int. A sound without frames gives 0 instead of a division by zero.
double Rms(const TSound& sound, int channel) {
  double sum = 0;
  size_t n = sound.FrameCount();
  for (size_t i = 0; i < n; ++i) {
    double s = sound.samples[i * sound.channels + channel];
    sum += s * s;
  }
  return n ? std::sqrt(sum / double(n)) : 0;
}

TEST_F(SoundFileTest, DecodesOggVorbisWhole) {
  // The stereo case has a different loudness on each side, so swapped or blended channels would
  // fail.
  struct TCase {
    int channels, rate;
    std::vector<float> amplitudes;
  } cases[] = {{2, 44100, {0.5f, 0.1f}}, {1, 22050, {0.3f}}};
  for (const TCase& c : cases) {
    const int count = c.rate / 2;
    std::vector<uint8_t> bytes =
        EncodeOgg(c.channels, c.rate, Sines(c.channels, c.rate, count, c.amplitudes, 440));
    ASSERT_FALSE(bytes.empty());
    SoundRef sound = LoadSound(Write("music.ogg", bytes), SOUND_LOOP);
    ASSERT_TRUE(sound) << c.channels << " channels";
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->rate, c.rate);
    EXPECT_TRUE(sound->loop);
    EXPECT_EQ(sound->FrameCount(), size_t(count));
    for (int ch = 0; ch < c.channels; ++ch) {
      // A sine's RMS is its peak divided by the root of 2: amplitude 0.5 gives about 11585. Half a
      // second at 440 Hz is 220 whole periods, so no partial period skews it. Vorbis is lossy, so
      // loudness is compared within 5 percent and not sample by sample.
      double expected = c.amplitudes[ch] * 32767 / std::sqrt(2.0);
      EXPECT_NEAR(Rms(*sound, ch), expected, expected * 0.05) << "channel " << ch;
    }
  }
}

TEST_F(SoundFileTest, KindIsToldByContentNotName) {
  std::string wavAsOgg = Write("really-a-wav.ogg", Wav(1, 22050, 16, Pcm16({5, 6})));
  SoundRef wav = LoadSound(wavAsOgg);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->samples, (std::vector<int16_t>{5, 6}));
  std::string oggAsWav =
      Write("really-an-ogg.wav", EncodeOgg(1, 22050, Sines(1, 22050, 2000, {0.2f}, 300)));
  SoundRef ogg = LoadSound(oggAsWav);
  ASSERT_TRUE(ogg);
  EXPECT_EQ(ogg->FrameCount(), 2000u);
}

TEST_F(SoundFileTest, TruncatedOggLoadsAsNothing) {
  std::vector<uint8_t> bytes = EncodeOgg(1, 22050, Sines(1, 22050, 4000, {0.2f}, 300));
  // Enough to be recognised as Ogg by its first bytes, but not to set up a decoder.
  bytes.resize(60);  // inside the header pages
  EXPECT_EQ(LoadSound(Write("cut.ogg", bytes)), nullptr);
}

TEST_F(SoundFileTest, LoadedSoundPlaysThroughTheMixer) {
  // Half the mix rate: 400 frames play as 800.
  std::string path = Write("blip.wav", Wav(1, 22050, 16, Pcm16(std::vector<int16_t>(400, 6000))));
  ChannelRef channel = PlaySound(LoadSound(path));
  // PlaySound has already started the channel, but nothing has been mixed yet, so the left side is
  // silent from the very first frame.
  SetChannelPan(channel, 1);
  std::vector<int16_t> out = MixFrames(810);
  for (int k = 0; k < 810; ++k) EXPECT_EQ(out[2 * k], 0) << k;
  EXPECT_EQ(out[2 * 400 + 1], 6000);
  // Output frame 799 reads source position 399.5, the last before the end at 400, and must still
  // be audible at the foot of the fade; frame 800 is past the end.
  EXPECT_NE(out[2 * 799 + 1], 0);
  EXPECT_EQ(out[2 * 800 + 1], 0);
  EXPECT_FALSE(ChannelPlaying(channel));
}

}  // namespace
}  // namespace plat
