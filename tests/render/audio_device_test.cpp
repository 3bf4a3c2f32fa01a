// The music and a positional effect through a real SDL audio device: SDL's
// disk driver writes what the device is fed (16-bit stereo at MIX_RATE) to
// a raw file, so no sound card is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/audio.h"
#include "platform/sdl_audio.h"
#include "platform/temp_folder.h"
#include "render/sound.h"
#include "render_test.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "support/headless.h"

namespace {

class RenderAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::InstallHeadless();
    plat::Mixer().Clear();
    output = folder / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    ResetSettings();
    scrWidth = 1024;
    mainMenus = 0;
    TMusic::channel.reset();
    TMusic::tune = 0;
    music.fill(nullptr);
    TFX::fxList.clear();
  }
  void TearDown() override {
    plat::StopSdlAudio();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    TMusic::channel.reset();
    music.fill(nullptr);
    TFX::fxList.clear();
    plat::Mixer().Clear();
  }
  // Runs the device until it has written `seconds` of sound, then reads
  // the stereo frames back.
  std::vector<int16_t> Record(double seconds) {
    EXPECT_TRUE(plat::StartSdlAudio(plat::Mixer())) << SDL_GetError();
    EXPECT_EQ(plat::SdlAudioDriverName(), "disk");
    const uintmax_t bytes = uintmax_t(seconds * plat::MIX_RATE) * 2 * sizeof(int16_t);
    bool written = false;
    for (int i = 0; i < 3000 && !written; ++i) {
      std::error_code error;
      written = std::filesystem::file_size(output, error) >= bytes && !error;
      if (!written) SDL_Delay(10);
    }
    EXPECT_TRUE(written) << "the device stalled";
    plat::StopSdlAudio();
    std::vector<int16_t> samples;
    std::ifstream in(output, std::ios::binary);
    int16_t pair[2];
    while (in.read(reinterpret_cast<char*>(pair), sizeof pair) &&
           samples.size() < bytes / sizeof(int16_t)) {
      samples.push_back(pair[0]);
      samples.push_back(pair[1]);
    }
    return samples;
  }
  TTempFolder folder;
  std::string output;
};

// The mean loudness of each side over stereo frames [first, last).
void Loudness(const std::vector<int16_t>& samples, size_t first, size_t last, double& left,
              double& right) {
  left = right = 0;
  for (size_t f = first; f < last; ++f) {
    left += std::abs(samples[2 * f]);
    right += std::abs(samples[2 * f + 1]);
  }
  left /= double(last - first);
  right /= double(last - first);
}

TEST_F(RenderAudioDeviceTest, TheShippedMusicTrackPlays) {
  pathMusic = std::string(QUARMOTH_BINARY_DIR) + "/data/Music/";
  musicFile[0] = "stargazer";
  if (!std::filesystem::exists(pathMusic + "stargazer.ogg")) GTEST_SKIP() << "no data built";
  TMusic::Play(0, 1);
  ASSERT_TRUE(TMusic::channel);
  const std::vector<int16_t> samples = Record(0.5);
  double left, right;
  Loudness(samples, 0, samples.size() / 2, left, right);
  EXPECT_GT(left + right, 50) << "the music is not heard";
  TMusic::Kill(0);
}

TEST_F(RenderAudioDeviceTest, TheMusicLoopsThroughTheDevice) {
  // A track of a tenth of a second, so half a second holds five rounds.
  pathMusic = folder.Path();
  musicFile[0] = "short";
  ASSERT_TRUE(render_test::WriteWav(folder / "short.ogg", *render_test::Tone(2205)));
  musicVolume = 1.0f;
  TMusic::Play(0, 1);
  ASSERT_TRUE(TMusic::channel);
  const std::vector<int16_t> samples = Record(0.5);
  const size_t window = plat::MIX_RATE / 20;
  ASSERT_GE(samples.size() / 2, 10 * window);
  for (size_t w = 0; w < 10; ++w) {
    double left, right;
    Loudness(samples, w * window, (w + 1) * window, left, right);
    EXPECT_GT(left, 1000) << "silence in window " << w;
    EXPECT_NEAR(left, right, 1) << "the music is centred";
  }
  EXPECT_TRUE(plat::ChannelPlaying(TMusic::channel));
  TMusic::Kill(0);
}

TEST_F(RenderAudioDeviceTest, AnEffectRightOfTheListenerIsLouderOnTheRight) {
  fxVolume = 1.0f;
  const std::string file = std::string(QUARMOTH_BINARY_DIR) + "/data/Sfx/Explosion.wav";
  plat::SoundRef sound = plat::LoadSound(file);
  if (!sound) sound = render_test::Tone(22050);
  // 256 pixels right of the listener on a 1024-pixel screen: pan 0.5.
  TFX::Play(sound, 1.0f, 1256, 1000, 0);
  ASSERT_EQ(TFX::fxList.size(), 1u);
  const std::vector<int16_t> samples = Record(0.25);
  double left, right;
  Loudness(samples, 0, samples.size() / 2, left, right);
  ASSERT_GT(right, 0) << "the device heard nothing";
  EXPECT_GT(right, left);
  EXPECT_NEAR(left / right, 0.5, 0.02);
}

}  // namespace
