// The cave effects: how long each kind lives, where and how it is drawn.
#include "render/effects.h"

#include <functional>

#include "cave/game_level.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "media/assets.h"
#include "render/sound.h"
#include "render_test.h"
#include "startup/settings.h"
#include "support/sound_cues.h"

namespace {

// Creates cave effects, ages them with their Update and reads the recorded draw calls of their
// Draw. Each kind keeps a static list that Create adds to and Update shortens once a lifetime has
// run out. Draw takes the camera's place in the cave, which is subtracted from the effect's own.
// The tests count Update calls as ticks, and they look at alpha, scale and colour both in the
// calls and after them, because these are shared drawing state.
class EffectsTest : public TRenderTest {};

struct TLifetimeCase {
  const char* what;
  // Wrapped calls let kinds with different Create arguments and lists go through one loop.
  std::function<void()> create;
  std::function<void()> update;
  std::function<size_t()> count;
  int lifetime;  // ticks until it is gone
};

TEST_F(EffectsTest, EachKindLivesItsTicksAndIsThenRemoved) {
  const TLifetimeCase cases[] = {
      {"pad message", [] { TPadMessage::Create(1, 2, judgeMaybe); }, TPadMessage::Update,
       [] { return TPadMessage::msgList.size(); }, 800},
      {"score image", [] { TScoreMessage::Create(64, 64, msgGem); }, TScoreMessage::update,
       [] { return TScoreMessage::scrList.size(); }, 600},
      {"explosion", [] { TExplosion::Create(64, 64, 0, 1); }, TExplosion::Update,
       [] { return TExplosion::explosionList.size(); }, 100},
      {"star burst", [] { TStarBurst::Create(64, 64, starGem, 8, 64.0f, 100); }, TStarBurst::Update,
       [] { return TStarBurst::starList.size(); }, 100},
      // Single-precision steps of 0.01 go below 0 on the 101st tick.
      {"fading tile", [] { TFadeObject::Create(EXIT_CLOSED, 64, 64, 0.01f); }, TFadeObject::Update,
       [] { return TFadeObject::objList.size(); }, 101},
  };
  for (const TLifetimeCase& c : cases) {
    c.create();
    ASSERT_EQ(c.count(), 1u) << c.what;
    // Runs one tick less than the lifetime: 99 for the explosion, which the 100th then removes.
    for (int tick = 1; tick < c.lifetime; ++tick) c.update();
    EXPECT_EQ(c.count(), 1u) << c.what << " is gone too early";
    c.update();
    EXPECT_EQ(c.count(), 0u) << c.what << " outlives " << c.lifetime << " ticks";
  }
}

TEST_F(EffectsTest, UpdateRemovesOnlyTheExpiredAndKeepsCreationOrder) {
  TScoreMessage::Create(0, 0, msgMap);
  for (int i = 0; i < 100; ++i) TScoreMessage::update();
  TScoreMessage::Create(10, 0, msgKey);
  TScoreMessage::Create(20, 0, msgLetter);
  // The first message is now 600 ticks old and gone. The others have lived 500, so their time has
  // run down from 600 to 100.
  for (int i = 0; i < 500; ++i) TScoreMessage::update();
  ASSERT_EQ(TScoreMessage::scrList.size(), 2u);
  EXPECT_EQ(TScoreMessage::scrList[0]->img, msgKey);
  EXPECT_EQ(TScoreMessage::scrList[1]->img, msgLetter);
  EXPECT_EQ(TScoreMessage::scrList[0]->time, 100);
}

TEST_F(EffectsTest, MessagesFadeOverTheirLastHundredTicks) {
  TPadMessage::Create(3, 2, judgeLost);
  TScoreMessage::Create(100, 50, msgBigBonus);
  struct TStep {
    int ticks;  // run before drawing
    float alpha;
  };
  // The ticks add up over the steps to 0, 700 and 750 of 800. At 700 the fade is about to begin;
  // at 750 half of the last 100 remain, so alpha is 0.5.
  for (auto [ticks, padAlpha] : {TStep{0, 1.0f}, TStep{700, 1.0f}, TStep{50, 0.5f}}) {
    for (int i = 0; i < ticks; ++i) TPadMessage::Update();
    ClearCalls();
    plat::SetAlpha(1);
    TPadMessage::Draw(100, 30);
    ASSERT_EQ(Calls().size(), 1u);
    const plat::TDrawCall& call = Calls()[0];
    EXPECT_EQ(call.image, imgTiles);
    EXPECT_EQ(call.frame, 163 + judgeLost);
    // Cell (3, 2) is at (192, 128) in the cave, less the camera at (100, 30).
    EXPECT_EQ(call.x, 3 * 64 - 100);
    EXPECT_EQ(call.y, 2 * 64 - 30);
    EXPECT_FLOAT_EQ(call.state.alpha, padAlpha);
    EXPECT_EQ(plat::GetAlpha(), 1.0f);
  }
  // Its 600 ticks have not begun to run, since the loop above updated pad messages alone; 525
  // leave 75 of the last 100.
  for (int i = 0; i < 525; ++i) TScoreMessage::update();
  ClearCalls();
  TScoreMessage::Draw(0, 0);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].image, imgScores);
  EXPECT_EQ(Calls()[0].frame, msgBigBonus);
  EXPECT_FLOAT_EQ(Calls()[0].state.alpha, 0.75f);
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
}

// The stars of one burst, relative to the burst's screen position.
struct TStar {
  int x, y;
};

class StarBurstTest : public EffectsTest {
 protected:
  // A gem's burst at cave (640, 320), drawn with the camera at (600, 300).
  void SetUp() override {
    EffectsTest::SetUp();
    // Eight stars fly out to radius 64 within 100 ticks, so the radius is 64 * ticks / 100.
    TStarBurst::Create(640, 320, starGem, 8, 64.0f, 100);
  }
  void Run(int ticks) {
    for (int i = 0; i < ticks; ++i) TStarBurst::Update();
    ClearCalls();
    TStarBurst::Draw(600, 300);
  }
};

// Clockwise from the top, with y growing downwards. The diagonal 32 * 0.707 = 22.6 is cut to 22,
// hence the tolerance of one pixel below.
const TStar RING_OF_32[] = {{0, -32}, {22, -22}, {32, 0},  {22, 22},
                            {0, 32},  {-22, 22}, {-32, 0}, {-22, -22}};

void ExpectRing(const std::vector<plat::TDrawCall>& calls, int radius, float shrink) {
  ASSERT_EQ(calls.size(), 8u);
  for (size_t k = 0; k < calls.size(); ++k) {
    EXPECT_EQ(calls[k].frame, 174 + starGem);
    // The ring is scaled from radius 32: at 48 the second star is at 40 + 22 * 48 / 32 = 73.
    EXPECT_NEAR(calls[k].x, 40 + RING_OF_32[k].x * radius / 32, 1) << "star " << k;
    EXPECT_NEAR(calls[k].y, 20 + RING_OF_32[k].y * radius / 32, 1) << "star " << k;
    EXPECT_FLOAT_EQ(calls[k].state.alpha, shrink);
    EXPECT_FLOAT_EQ(calls[k].state.scaleX, shrink);
    EXPECT_FLOAT_EQ(calls[k].state.scaleY, shrink);
  }
}

TEST_F(StarBurstTest, AllStarsStartOnTheCentre) {
  Run(0);
  ASSERT_EQ(Calls().size(), 8u);
  for (const plat::TDrawCall& call : Calls()) {
    EXPECT_EQ(call.x, 40);
    EXPECT_EQ(call.y, 20);
  }
}

TEST_F(StarBurstTest, FiftyTicksOnTheRingIsHalfWayAtFullSize) {
  Run(50);
  ExpectRing(Calls(), 32, 1.0f);
  // The first star is straight above the centre.
  EXPECT_EQ(Calls()[0].x, 40);
  EXPECT_EQ(Calls()[0].y, 20 - 32);
}

TEST_F(StarBurstTest, SeventyFiveTicksOnTheStarsShrinkAndFade) {
  Run(75);
  // The radius is 64 * 75 / 100 = 48. Size and alpha stay full for 50 ticks and then fall
  // together, to 0.5 with 25 of the last 50 left.
  ExpectRing(Calls(), 48, 0.5f);
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
  float sx, sy;
  plat::GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
}

TEST_F(StarBurstTest, StarsFarOutsideTheScreenAreSkipped) {
  // Removes the burst made by SetUp, whose stars would add to the count.
  TStarBurst::DeleteAll();
  // At 50 ticks the ring has radius 32 round x = 560; the limit is
  // (1024 + 64) / 2 = 544, so only the three stars on the left side show.
  TStarBurst::Create(560, 0, starLetter, 8, 64.0f, 100);
  for (int i = 0; i < 50; ++i) TStarBurst::Update();
  ClearCalls();
  TStarBurst::Draw(0, 0);
  // These are the stars at x = 528 and 538, left of 544; the ones at the top and the bottom stand
  // at 560 and are skipped too.
  ASSERT_EQ(Calls().size(), 3u);
  EXPECT_NEAR(Calls()[0].x, 538, 1);
  EXPECT_EQ(Calls()[1].x, 528);
  EXPECT_NEAR(Calls()[2].x, 538, 1);
}

TEST_F(EffectsTest, ExplosionShowsTenFramesTenTicksEachAtDoubleSize) {
  TExplosion::Create(128, 64, 0, 1);
  for (int frame = 0; frame < 10; ++frame) {
    ClearCalls();
    TExplosion::Draw(0, 0);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].frame, frame);
    EXPECT_EQ(Calls()[0].image, imgExplosion);
    EXPECT_FLOAT_EQ(Calls()[0].state.scaleX, 2);
    EXPECT_FLOAT_EQ(Calls()[0].state.scaleY, 2);
    EXPECT_FLOAT_EQ(Calls()[0].state.alpha, 0.8f);
    // Ten ticks per picture: after the tenth round 100 have passed and the list is empty.
    for (int i = 0; i < 10; ++i) TExplosion::Update();
  }
  EXPECT_TRUE(TExplosion::explosionList.empty());
  float sx, sy;
  plat::GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
}

TEST_F(EffectsTest, MonsterExplosionIsGreenAndRestoresTheCaveColour) {
  // The cave drawing began in grey, as behind the front end, and the
  // colour is red now.
  level->curRed = level->curGreen = level->curBlue = 128;
  // Red is set against the recorded grey to tell the two apart: after the green explosion Draw
  // returns to the recorded colour, so the second one is 128, not 255.
  plat::SetColor(255, 0, 0);
  TExplosion::Create(0, 0, 1, 0);
  TExplosion::Create(64, 0, 0, 1);
  TExplosion::Draw(0, 0);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].state.red, 100);
  EXPECT_EQ(Calls()[0].state.green, 255);
  EXPECT_EQ(Calls()[0].state.blue, 100);
  // The other explosion takes the colour in force, the recorded one.
  EXPECT_EQ(Calls()[1].state.red, 128);
  EXPECT_EQ(Calls()[1].state.green, 128);
  int r, g, b;
  plat::GetColor(r, g, b);
  EXPECT_EQ(r, 128);
}

TEST_F(EffectsTest, PlainExplosionTakesTheCurrentColour) {
  // No green explosion comes first here, so nothing changes the colour before the drawing.
  plat::SetColor(200, 10, 10);
  TExplosion::Create(0, 0, 0, 1);
  TExplosion::Draw(0, 0);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].state.red, 200);
  EXPECT_EQ(Calls()[0].state.green, 10);
}

TEST_F(EffectsTest, OnlyAnExplosionWithBothFlagsClearSoundsAtItsPlace) {
  // A sound at 640 lies 340 to the right of the player, so its pan is 340 / 512, about 0.66.
  player->x = 300;
  fxVolume = 1;
  fxExplosion = render_test::Tone(100);
  fxExplosion->path = "explosion";
  // Either flag alone keeps an explosion silent.
  TExplosion::Create(640, 0, 1, 0);
  TExplosion::Create(640, 0, 0, 1);
  EXPECT_TRUE(Cues(*backend).empty());
  TExplosion::Create(640, 0, 0, 0);
  TExplosion::Create(128, 0, 0, 0);
  const std::vector<TCue> cues = Cues(*backend);
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0].sound, "explosion");
  EXPECT_EQ(SourceX(cues[0]), 640.0f);
  EXPECT_FLOAT_EQ(cues[0].pan, (640 - 300) / 512.0f);  // heard from the player
  EXPECT_EQ(cues[0].volume, 1.0f);
  // The second does not cut the first off.
  EXPECT_TRUE(plat::ChannelPlaying(TFX::fxList[0]->channel));
}

TEST_F(EffectsTest, FadingTileShowsTheCodesFrameAtItsOwnAlpha) {
  InitObjectTables();
  TFadeObject::Create(EXIT_CLOSED, 128, 64, 0.01f);
  TFadeObject::Draw(64, 64);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].frame, objImages[EXIT_CLOSED]);
  EXPECT_EQ(Calls()[0].x, 64);
  EXPECT_EQ(Calls()[0].y, 0);
  EXPECT_FLOAT_EQ(Calls()[0].state.alpha, 1.0f);
  TFadeObject::Update();
  ClearCalls();
  TFadeObject::Draw(64, 64);
  EXPECT_FLOAT_EQ(Calls()[0].state.alpha, 0.99f);
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
}

TEST_F(EffectsTest, EmptyListsDrawNothingAndLeaveTheStateAlone) {
  // An alpha other than 1 would reveal a Draw that resets it although its list is empty.
  plat::SetAlpha(0.3f);
  // The braced list needs one type for all five, so their Draw functions must share a signature.
  for (auto draw : {TPadMessage::Draw, TScoreMessage::Draw, TStarBurst::Draw, TFadeObject::Draw,
                    TExplosion::Draw})
    draw(0, 0);
  TPadMessage::DeleteAll();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.3f);
}

}  // namespace
