// The mixer through a real SDL audio device: SDL's disk driver writes what
// the device is fed to a raw file (16-bit signed stereo at MIX_RATE, the
// format we ask for), so no sound card and no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio.h"
#include "platform/sdl_audio.h"
#include "platform/temp_folder.h"
#include "support/headless.h"

namespace plat {
namespace {

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHeadless();
    Mixer().Clear();
    output = folder / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  }
  void TearDown() override {
    StopSdlAudio();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    Mixer().Clear();
  }
  TTempFolder folder;
  std::string output;
};

// Waits for the device to have written `bytes`; a stalled device fails the
// test after a generous limit instead of hanging it.
bool WaitForOutput(const std::string& path, uintmax_t bytes) {
  for (int i = 0; i < 3000; ++i) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) >= bytes && !error) return true;
    SDL_Delay(10);
  }
  return false;
}

TEST_F(AudioDeviceTest, SoundPannedRightIsLouderOnTheRight) {
  // A looping 440 Hz tone, so the device hears it from its first buffer on.
  auto tone = std::make_shared<TSound>();
  tone->rate = 22050;
  tone->loop = true;
  for (int i = 0; i < tone->rate; ++i)
    tone->samples.push_back(int16_t(12000 * std::sin(2 * M_PI * 440 * i / tone->rate)));
  ChannelRef channel = CueSound(tone);
  SetChannelPan(channel, 0.6f);  // left gain 0.4, right gain 1
  ResumeChannel(channel);

  ASSERT_TRUE(StartSdlAudio(Mixer())) << SDL_GetError();
  EXPECT_EQ(SdlAudioDriverName(), "disk");
  const uintmax_t quarterSecond = MIX_RATE / 4 * 2 * sizeof(int16_t);
  ASSERT_TRUE(WaitForOutput(output, quarterSecond));
  StopChannel(channel);
  StopSdlAudio();
  EXPECT_EQ(SdlAudioDriverName(), "none");

  std::ifstream in(output, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t pair[2];
  while (in.read(reinterpret_cast<char*>(pair), sizeof pair)) {
    samples.push_back(pair[0]);
    samples.push_back(pair[1]);
  }
  ASSERT_GE(samples.size(), quarterSecond / sizeof(int16_t));
  double left = 0, right = 0;
  for (size_t i = 0; i < samples.size(); i += 2) {
    left += std::abs(samples[i]);
    right += std::abs(samples[i + 1]);
  }
  ASSERT_GT(right, 0) << "the device heard nothing";
  EXPECT_GT(right, left);
  // The balance law puts the left side at 0.4 of the right; the stop may
  // leave a little silence at the end, which lowers both sides alike.
  EXPECT_NEAR(left / right, 0.4, 0.02);
}

TEST_F(AudioDeviceTest, NoDeviceMeansNoDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(StartSdlAudio(Mixer()));
  EXPECT_EQ(SdlAudioDriverName(), "none");
}

}  // namespace
}  // namespace plat
