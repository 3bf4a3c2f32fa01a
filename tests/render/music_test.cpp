// The music channel: starting a track, the volume setting with its pause
// at 0, pause and resume, the timed fade-out, and a missing track.
#include <filesystem>

#include "media/assets.h"
#include "platform/temp_folder.h"
#include "render/sound.h"
#include "render_test.h"
#include "startup/paths.h"
#include "startup/settings.h"

namespace {

// Tests the static TMusic player against a real file in a temporary folder and the headless mixer.
// The player's state is static and outlives a test, so it is put back to nothing here, both before
// and after each one. Tests then call Play and drive time by hand through Check, one call per
// tick, with 200 ticks to the second. They often keep their own reference to the channel, because
// TMusic lets go of it when the music stops or is replaced.
void ResetMusic() {
  TMusic::channel.reset();
  TMusic::vol = 0;
  TMusic::paused = 0;
  TMusic::tune = 0;
  TMusic::Loop = 0;
  TMusic::fader = 0;
  TMusic::fadeSpeed = 0;
  music.fill(nullptr);
  musicLoaded = 0;
}

class MusicTest : public TRenderTest {
 protected:
  void SetUp() override {
    TRenderTest::SetUp();
    plat::Mixer().Clear();
    // This comes after the base SetUp, which installs the backend and resets the settings; the
    // music volume is set below for the same reason.
    ResetMusic();
    pathMusic = folder.Path();
    // Play finds the file from the folder, this name and the ending ".ogg", which Track() has to
    // match.
    musicFile[0] = "stargazer";
    // The loader tells the formats apart by content, so a WAV will do.
    ASSERT_TRUE(render_test::WriteWav(Track(), *render_test::Tone(22050)));
    musicVolume = 0.4f;
  }
  void TearDown() override {
    ResetMusic();
    plat::Mixer().Clear();
    TRenderTest::TearDown();
  }
  std::string Track() const { return folder / "stargazer.ogg"; }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) TMusic::Check();
  }
  TTempFolder folder;
};

TEST_F(MusicTest, PlayStartsTheTrackLoopingAtTheMusicVolume) {
  TMusic::Play(0, 1);
  ASSERT_TRUE(TMusic::channel);
  ASSERT_TRUE(music[0]);
  EXPECT_TRUE(music[0]->loop);
  EXPECT_EQ(TMusic::channel->sound, music[0]);
  EXPECT_FLOAT_EQ(TMusic::channel->volume, 0.4f);
  EXPECT_FLOAT_EQ(TMusic::channel->pan, 0);
  EXPECT_FALSE(TMusic::channel->paused);
  EXPECT_EQ(TMusic::paused, 0);
  EXPECT_EQ(TMusic::tune, 0);
  EXPECT_EQ(TMusic::Loop, 1);
  EXPECT_FLOAT_EQ(TMusic::vol, 0.4f);
}

TEST_F(MusicTest, PlayAgainReplacesTheChannel) {
  TMusic::Play(0, 1);
  // Holding the first channel lets the test ask whether it still plays after TMusic has moved on
  // to another.
  plat::ChannelRef first = TMusic::channel;
  TMusic::Play(0, 0);
  EXPECT_FALSE(plat::ChannelPlaying(first));
  EXPECT_NE(TMusic::channel, first);
  EXPECT_EQ(TMusic::Loop, 0);
}

TEST_F(MusicTest, VolumeZeroAtTheStartCuesTheTrackPaused) {
  musicVolume = 0;
  TMusic::Play(0, 1);
  ASSERT_TRUE(TMusic::channel);
  EXPECT_TRUE(TMusic::channel->paused);
  EXPECT_EQ(TMusic::paused, 1);
  // A focus change at volume 0 leaves it paused.
  TMusic::Resume();
  EXPECT_TRUE(TMusic::channel->paused);
  TMusic::Pause();
  // Raising the volume starts it from its beginning.
  TMusic::Volume(0.3f);
  EXPECT_FALSE(TMusic::channel->paused);
  EXPECT_EQ(TMusic::paused, 0);
  EXPECT_FLOAT_EQ(TMusic::channel->volume, 0.3f);
  // The track was only cued, so nothing of it was played while the volume was 0.
  EXPECT_EQ(TMusic::channel->position, 0);
}

TEST_F(MusicTest, LoweringTheVolumeToZeroPausesAndRaisingItResumes) {
  TMusic::Play(0, 1);
  TMusic::Volume(0.2f);
  EXPECT_FALSE(TMusic::channel->paused);
  EXPECT_FLOAT_EQ(TMusic::channel->volume, 0.2f);
  TMusic::Volume(0);
  EXPECT_TRUE(TMusic::channel->paused);
  EXPECT_EQ(TMusic::paused, 1);
  TMusic::Resume();
  EXPECT_TRUE(TMusic::channel->paused);
  TMusic::Volume(0.5f);
  EXPECT_FALSE(TMusic::channel->paused);
  EXPECT_FLOAT_EQ(TMusic::vol, 0.5f);
}

TEST_F(MusicTest, PauseAndResumeFollowTheGame) {
  TMusic::Play(0, 1);
  TMusic::Pause();
  // Pausing twice must not count up: a single Resume is enough to play again.
  TMusic::Pause();
  EXPECT_TRUE(TMusic::channel->paused);
  EXPECT_EQ(TMusic::paused, 1);
  TMusic::Resume();
  EXPECT_FALSE(TMusic::channel->paused);
  EXPECT_EQ(TMusic::paused, 0);
}

TEST_F(MusicTest, KillFadesLinearlyOverItsTicksThenStops) {
  TMusic::Play(0, 1);
  plat::ChannelRef channel = TMusic::channel;
  TMusic::Kill(2);
  // The tune is given up at once, while the channel goes on sounding until the fade is over.
  EXPECT_EQ(TMusic::tune, -1);
  EXPECT_TRUE(plat::ChannelPlaying(channel));
  // Two seconds are 400 ticks, so 0.4 falls by 0.001 a tick: 0.3 after 100 and 0.2 after 200.
  // After 398 it is about 0.002 and the channel must still exist; three more ticks pass the end.
  Ticks(100);
  EXPECT_NEAR(channel->volume, 0.3f, 0.001f);
  Ticks(100);
  EXPECT_NEAR(channel->volume, 0.2f, 0.001f);
  Ticks(198);
  ASSERT_TRUE(TMusic::channel) << "stopped before its 400 ticks";
  EXPECT_LT(channel->volume, 0.01f);
  Ticks(3);
  EXPECT_FALSE(TMusic::channel);
  EXPECT_FALSE(plat::ChannelPlaying(channel));
}

TEST_F(MusicTest, PlayDuringAFadeCancelsIt) {
  TMusic::Play(0, 1);
  TMusic::Kill(1);
  Ticks(50);
  TMusic::Play(0, 1);
  EXPECT_EQ(TMusic::fader, 0);
  // The cancelled fade had 150 of its 200 ticks to go. Running 400 shows that nothing of it is
  // left to lower the volume or stop the new channel.
  Ticks(400);
  ASSERT_TRUE(TMusic::channel);
  EXPECT_FLOAT_EQ(TMusic::channel->volume, 0.4f);
}

TEST_F(MusicTest, KillZeroStopsAtOnce) {
  TMusic::Play(0, 1);
  plat::ChannelRef channel = TMusic::channel;
  TMusic::Kill(0);
  EXPECT_FALSE(TMusic::channel);
  EXPECT_FALSE(plat::ChannelPlaying(channel));
  EXPECT_EQ(TMusic::tune, -1);
}

TEST_F(MusicTest, KillWithoutAChannelLeavesTheTune) {
  // Without a channel Kill returns before it sets the tune to -1.
  TMusic::tune = 0;
  TMusic::Kill(0);
  EXPECT_EQ(TMusic::tune, 0);
}

// Every operation after a Play that found no track; nothing may happen.
void EveryOtherCall() {
  TMusic::Volume(0.8f);
  TMusic::Pause();
  TMusic::Resume();
  TMusic::Check();
  // A timed Kill must not start a fade here, which the following Check would then act on.
  TMusic::Kill(2);
  TMusic::Check();
  TMusic::Kill(0);
}

TEST_F(MusicTest, MissingTrackLeavesTheMusicOffAndEveryCallDoesNothing) {
  std::filesystem::remove(Track());
  TMusic::Play(0, 1);
  EXPECT_FALSE(TMusic::channel);
  // A failed Play leaves the state marked as paused and not looping. The volume below stays 0, so
  // Volume(0.8f) stored nothing either.
  EXPECT_EQ(TMusic::paused, 1);
  EXPECT_EQ(TMusic::tune, 0);
  EXPECT_EQ(TMusic::Loop, 0);
  EveryOtherCall();
  EXPECT_TRUE(backend->audioLog.empty());
  EXPECT_EQ(TMusic::tune, 0);
  EXPECT_FLOAT_EQ(TMusic::vol, 0);
  // A missing track is not worth stopping the game for, so no message is shown.
  EXPECT_TRUE(backend->messageBoxes.empty());
}

TEST_F(MusicTest, UndecodableTrackIsLikeAMissingOne) {
  folder.Put("stargazer.ogg", "not a sound at all");
  TMusic::Play(0, 1);
  EXPECT_FALSE(TMusic::channel);
  EveryOtherCall();
  EXPECT_TRUE(backend->audioLog.empty());
}

TEST_F(MusicTest, TrackGoneSincePlayingStopsTheMusic) {
  TMusic::Play(0, 1);
  plat::ChannelRef channel = TMusic::channel;
  // With musicLoaded at 0, Play loads the track from disk again, so the file's absence is noticed
  // although the track is already in memory.
  std::filesystem::remove(Track());
  TMusic::Play(0, 1);
  EXPECT_FALSE(TMusic::channel);
  EXPECT_FALSE(music[0]);  // the old track was released
  EXPECT_FALSE(plat::ChannelPlaying(channel));
}

TEST_F(MusicTest, BadTrackNumberIsLikeAMissingTrack) {
  TMusic::Play(0, 1);
  // The number must be refused before it is used as an index, and the track that was playing is
  // stopped all the same.
  TMusic::Play(MUSIC_TRACKS, 1);
  EXPECT_FALSE(TMusic::channel);
  EXPECT_EQ(TMusic::paused, 1);
}

TEST_F(MusicTest, PreloadedTrackThatEndedStartsAgainWhenLooping) {
  // Nothing in the game sets musicLoaded; with it set, a track that ended
  // by itself is started again, or the next one follows.
  musicLoaded = 1;
  TMusic::Play(0, 1);
  // The channel is stopped behind the back of TMusic, which still refers to it, just as when a
  // track runs out. Check has to notice that and open a new channel with the same tune and loop
  // setting.
  plat::StopChannel(TMusic::channel);
  plat::ChannelRef ended = TMusic::channel;
  TMusic::Check();
  ASSERT_TRUE(TMusic::channel);
  EXPECT_NE(TMusic::channel, ended);
  EXPECT_EQ(TMusic::tune, 0);
  EXPECT_EQ(TMusic::Loop, 1);
}

}  // namespace
