// Positional sound effects: when they start, their volume and pan, the
// re-panning, the exclusive flag and the dropping of finished effects.
#include "loop/loop.h"
#include "media/display_modes.h"
#include "render/sound.h"
#include "render_test.h"
#include "startup/settings.h"

namespace {

// Drives TFX::Play and TFX::Update against the mixer and checks the resulting list, channels and
// backend log. Each test starts with an empty mixer, an effects setting of 0.8 and a tone of 2205
// samples. No playback time passes unless a test calls Mix, so effects stay unfinished between
// Play and Update.
class FxTest : public TRenderTest {
 protected:
  void SetUp() override {
    TRenderTest::SetUp();
    plat::Mixer().Clear();
    fxVolume = 0.8f;
    sound = render_test::Tone(2205);
  }
  void TearDown() override {
    TRenderTest::TearDown();
    plat::Mixer().Clear();
  }
  // Mixes the given number of output frames, advancing every channel.
  static void Mix(int frames) {
    // Two samples per output frame, left and right; the mixed audio is thrown away, since only the
    // channels' progress matters.
    std::vector<int16_t> out(size_t(frames) * 2);
    plat::Mixer().Mix(out.data(), frames);
  }
  // Needs a non-empty list, because back() on an empty one is undefined.
  const TFX& Last() const { return *TFX::fxList.back(); }
  plat::SoundRef sound;
};

TEST_F(FxTest, PanFollowsTheSourceOverHalfTheScreen) {
  struct TCase {
    float x, listener, pan;
  };
  // Pan is (x - listener) / 512, held within -1 and 1: 1256 - 1000 = 256 gives 0.5, while 2000 -
  // 1000 = 1000 is cut to 1.
  const TCase cases[] = {
      {1256, 1000, 0.5f}, {1000, 1000, 0.0f}, {744, 1000, -0.5f}, {1512, 1000, 1.0f},
      {2000, 1000, 1.0f}, {400, 1000, -1.0f}, {0, 0, 0.0f},       {0, 256, -0.5f},
  };
  for (const TCase& c : cases) {
    TFX::Play(sound, 1.0f, c.x, c.listener, 0);
    ASSERT_FALSE(TFX::fxList.empty());
    EXPECT_FLOAT_EQ(Last().channel->pan, c.pan) << c.x << " heard from " << c.listener;
    EXPECT_EQ(Last().position, c.x);
    EXPECT_FALSE(Last().channel->paused);
  }
}

TEST_F(FxTest, HalfWidthIsAWholeNumberOfPixels) {
  scrWidth = 1025;  // half of it is 512
  TFX::Play(sound, 1.0f, 256, 0, 0);
  // 256 / 512 is exactly 0.5; dividing by 512.5 would give about 0.4995 and fail.
  EXPECT_FLOAT_EQ(Last().channel->pan, 0.5f);
}

TEST_F(FxTest, VolumeIsTheSettingTimesTheCallers) {
  TFX::Play(sound, 0.5f, -1, -1, 0);
  // 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(Last().channel->volume, 0.4f);
  // A later change of the setting leaves a playing effect as it is.
  fxVolume = 0.2f;
  TFX::Update(0);
  EXPECT_FLOAT_EQ(Last().channel->volume, 0.4f);
}

TEST_F(FxTest, NothingStartsAtVolumeZeroOrInTheFrontEnd) {
  fxVolume = 0;
  TFX::Play(sound, 1.0f, 10, 0, 0);
  // Restores a non-zero volume so that only mainMenus can block the second Play.
  fxVolume = 0.7f;
  mainMenus = 1;
  TFX::Play(sound, 1.0f, 10, 0, 0);
  EXPECT_TRUE(TFX::fxList.empty());
  EXPECT_TRUE(backend->audioLog.empty());
  EXPECT_EQ(plat::Mixer().ChannelCount(), 0);
}

TEST_F(FxTest, StartsCuedThenSetThenResumed) {
  TFX::Play(sound, 1.0f, 1256, 1000, 0);
  // An assert, because the entries are indexed below. Volume and pan must come before resume, or
  // the effect could be heard briefly with the wrong values.
  ASSERT_EQ(backend->audioLog.size(), 4u);
  EXPECT_EQ(backend->audioLog[0].what, "cue");
  EXPECT_EQ(backend->audioLog[1].what, "volume");
  EXPECT_EQ(backend->audioLog[2].what, "pan");
  EXPECT_FLOAT_EQ(backend->audioLog[2].value, 0.5f);
  EXPECT_EQ(backend->audioLog[3].what, "resume");
}

TEST_F(FxTest, PositionalEffectsFollowTheListenerAndOthersStayCentred) {
  TFX::Play(sound, 1.0f, 1000, 1000, 0);  // where the player picked it up
  TFX::Play(sound, 1.0f, -1, -1, 0);
  const TFX& placed = *TFX::fxList[0];
  const TFX& centred = *TFX::fxList[1];
  EXPECT_EQ(centred.position, -1);
  // (1000 - 1256) / 512 = -0.5; the effect placed at -1 is left out of the re-panning.
  TFX::Update(1256);
  EXPECT_FLOAT_EQ(placed.channel->pan, -0.5f);
  EXPECT_FLOAT_EQ(centred.channel->pan, 0);
  TFX::Update(-5000);
  EXPECT_FLOAT_EQ(placed.channel->pan, 1);
  EXPECT_FLOAT_EQ(centred.channel->pan, 0);
}

TEST_F(FxTest, ExclusiveStopsOnlyCopiesOfTheSameSound) {
  plat::SoundRef other = render_test::Tone(2205);
  TFX::Play(sound, 1.0f, -1, -1, 0);
  TFX::Play(other, 1.0f, -1, -1, 0);
  TFX::Play(sound, 1.0f, -1, -1, 0);
  // Keeps its own reference to the channel, so it can still be queried once the effect has left
  // the list.
  plat::ChannelRef first = TFX::fxList[0]->channel;
  TFX::Play(sound, 1.0f, -1, -1, 1);
  // The list goes from sound, other, sound to other, sound: both old copies go and the new one is
  // added at the end.
  ASSERT_EQ(TFX::fxList.size(), 2u);
  EXPECT_EQ(TFX::fxList[0]->sound, other);
  EXPECT_EQ(TFX::fxList[1]->sound, sound);
  EXPECT_FALSE(plat::ChannelPlaying(first));
}

TEST_F(FxTest, FinishedEffectsAreDroppedAtTheNextUpdate) {
  for (int i = 0; i < 50; ++i) TFX::Play(sound, 1.0f, -1, -1, 0);
  plat::SoundRef longer = render_test::Tone(22050);
  TFX::Play(longer, 1.0f, -1, -1, 0);
  // Nothing has been mixed yet, so this update must keep all 51.
  TFX::Update(0);
  EXPECT_EQ(TFX::fxList.size(), 51u);
  // A tenth of a second at 22050 Hz is 4410 output frames at 44100.
  Mix(4420);
  // The longer tone lasts 44100 output frames, so it is still playing after 4420.
  TFX::Update(0);
  ASSERT_EQ(TFX::fxList.size(), 1u);
  EXPECT_EQ(TFX::fxList[0]->sound, longer);
  EXPECT_EQ(plat::Mixer().ChannelCount(), 1);
}

}  // namespace
