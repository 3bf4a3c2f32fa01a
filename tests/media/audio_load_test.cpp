// Sound-effect loading and the music list, with the bar from 27 of 47 steps
// to the end, and the fatal route for a missing effect.
#include "media/audio_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "media/media_load.h"
#include "media_test_base.h"

namespace {

namespace fs = std::filesystem;

// The renderLoadingFrame callback is a global, so the fixture clears it on both sides of each
// test.
class AudioLoadTest : public TMediaTest {
 protected:
  void SetUp() override {
    TMediaTest::SetUp();
    renderLoadingFrame = nullptr;
  }
  void TearDown() override {
    // The last test stores a lambda that holds references to its own locals. It has to be gone
    // before another test loads audio, or the call would reach dead variables.
    renderLoadingFrame = nullptr;
    TMediaTest::TearDown();
  }
  void WriteFixture() {
    media_fixture::WriteMedia(data);
    fs::remove(data + "Gfx/kvnLogoIntro.png");  // no intro
  }
};

TEST_F(AudioLoadTest, SoundLoadingBeginsAt27Of47AndEndsWithStarting) {
  WriteFixture();
  OpenLog();
  LoadMedia(0);
  ASSERT_EQ(LoadingFrames(), 27);
  EXPECT_NEAR(ShownSteps(backend->frames.back()), 27, 1e-3);
  EXPECT_TRUE(TextCall(backend->frames.back(), "Loading media - please wait"));
  const size_t imageFrames = backend->frames.size();

  LoadAudio(1);
  // Each of the 20 sound steps draws one frame, so the bar goes on from 27 at step 28 and ends at
  // 27 + 20 = 47.
  ASSERT_EQ(backend->frames.size(), imageFrames + 20);
  EXPECT_NEAR(ShownSteps(backend->frames[imageFrames]), 28, 1e-3);
  EXPECT_TRUE(TextCall(backend->frames.back(), "Starting..."));
  EXPECT_FLOAT_EQ(ShownSteps(backend->frames.back()), 47);
  // The frame before the last shows step 46, which still has the waiting text. Only the full bar
  // changes it.
  EXPECT_TRUE(TextCall(backend->frames[backend->frames.size() - 2], "Loading media - please wait"));

  // Collecting the raw pointers in a set shows up two globals that share one sound, which a plain
  // null check would miss.
  std::set<plat::TSound*> distinct;
  for (plat::SoundRef* sound : media_fixture::SoundGlobals()) {
    ASSERT_TRUE(*sound);
    EXPECT_FALSE((*sound)->loop);
    distinct.insert(sound->get());
  }
  EXPECT_EQ(distinct.size(), 20u);
  // Names are taken as written, spaces and all.
  EXPECT_EQ(fxDoor->path, data + "Sfx/Door Closing.wav");
  EXPECT_EQ(fxEgg->path, data + "Sfx/Egg Crack.wav");
  EXPECT_EQ(fxGem->path, data + "Sfx/Diamond.wav");
  EXPECT_EQ(fxTeleportIn->path, data + "Sfx/Transporter1.wav");

  EXPECT_EQ(musicFile[0], "stargazer");
  EXPECT_FALSE(music[0]);
  EXPECT_EQ(musicLoaded, 0);
  const std::vector<std::string> log = Log();
  ASSERT_GE(log.size(), 4u);
  // Only the last four lines are compared, because LoadMedia has written its own lines before
  // them.
  EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
            (std::vector<std::string>{"  Success", "  Loading sound effects...", "    Success",
                                      "  Music cache not enabled"}));
}

TEST_F(AudioLoadTest, TheRealSoundsAllLoad) {
  if (!UseRealData()) GTEST_SKIP() << "the data folder is not generated yet";
  LoadAudio(1);
  for (plat::SoundRef* sound : media_fixture::SoundGlobals()) {
    ASSERT_TRUE(*sound);
    EXPECT_GT((*sound)->FrameCount(), 0u) << (*sound)->path;
  }
  EXPECT_TRUE(fs::exists(pathGameData + "Music/" + musicFile[0] + ".ogg"));
}

TEST_F(AudioLoadTest, AMissingEffectEndsTheProgramAfterTheBarIsFull) {
  WriteFixture();
  fs::remove(data + "Sfx/Pulsator.wav");
  OpenLog();
  // LoadMedia is not run here, so the bar is put by hand where the pictures would have left it.
  loadingProgress = 27;
  ExpectFatal(EndStatus([] { LoadAudio(1); }), "Failed to load all sound effects");
  EXPECT_FLOAT_EQ(loadingProgress, 47);
  EXPECT_TRUE(fxEgg);  // the last one was still tried
  EXPECT_EQ(Log().back(), "  Loading sound effects...");
  // With the bar shown, a failure counts as part of start-up and no settings are written. The next
  // test shows the opposite for LoadAudio(0).
  EXPECT_FALSE(fs::exists(pathCommonData + "config.ini"));
}

TEST_F(AudioLoadTest, WithoutTheBarOneLoadingFrameIsDrawnFirst) {
  WriteFixture();
  OpenLog();
  int loadingFrames = 0;
  // Starts as true so that the check below also fails if the callback never runs.
  bool soundsLoadedAtFrame = true;
  renderLoadingFrame = [&] {
    ++loadingFrames;
    soundsLoadedAtFrame = fxBlockade != nullptr;
  };
  LoadAudio(0);
  EXPECT_EQ(loadingFrames, 1);
  EXPECT_FALSE(soundsLoadedAtFrame);
  EXPECT_TRUE(backend->frames.empty());
  EXPECT_FLOAT_EQ(loadingProgress, 0);

  // A failure then is after start-up: the settings are saved first.
  fs::remove(data + "Sfx/Bonus.wav");
  ExpectFatal(EndStatus([] { LoadAudio(0); }), "Failed to load all sound effects");
  EXPECT_TRUE(fs::exists(pathCommonData + "config.ini"));
}

}  // namespace
