// The player's life cycle: a game's start by mode, level starts and restarts
// with their bonuses and recordings, deaths, the animation rows, and the
// drawing of the character.
#include <cmath>
#include <vector>

#include "loop/loop.h"
#include "media/assets.h"
#include "platform/graphics.h"
#include "player_fixture.h"
#include "render/sound.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/controls.h"

namespace {

class PlayerLife : public TPlayerTest {
 protected:
  // A recording with a few entries and an end mark, as a lost attempt
  // leaves it.
  void RecordAnAttempt() {
    // Equal decisions share an entry: the five idle ones become entry 0 with a run length of 5,
    // the step right opens entry 1, and the end mark follows.
    bufferGame->Reset();
    for (int i = 0; i < 5; ++i) bufferGame->Record(0, 0);
    bufferGame->Record(1, 0);
    bufferGame->MarkEnd();
  }
};

TEST_F(PlayerLife, AGameStartsWithLivesAndSteeringByMode) {
  struct TCase {
    int mode, lives, isAuto;
  } cases[] = {{STATE_GAME, 3, 0}, {STATE_TUTORIAL, 1, 0}, {STATE_DEMO, 1, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.mode);
    nubb().score = 1234;
    // Set to the opposite of the expected value, so the check passes only if Init really writes
    // it.
    nubb().isAuto = 1 - c.isAuto;
    // Any position other than 0 will do. Init rewinds the demo recording for the demo and must
    // leave it alone in the other modes.
    bufferDemo->index = 17;
    nubb().Init(4, c.mode);
    EXPECT_EQ(nubb().score, 0);
    EXPECT_EQ(nubb().lives, c.lives);
    EXPECT_EQ(nubb().isAuto, c.isAuto);
    EXPECT_EQ(nubb().currentLevel, 4);
    EXPECT_EQ(nubb().startLevel, 4);
    EXPECT_EQ(bufferDemo->index, c.mode == STATE_DEMO ? 0 : 17) << "the demo plays from its start";
  }
}

TEST_F(PlayerLife, ResetPutsTheIdlePlayerOnItsFeet) {
  gameState = STATE_GAME;
  nubb().dying = deathKilled;
  nubb().rise = 300;
  nubb().xd = 1;
  nubb().pushing = 1;
  nubb().stepCount = 7;
  nubb().anim = animDeath;
  nubb().frame = 5;
  // A replay may have been running at a higher speed, and a level start has to bring it back to 1.
  autoSpeed = 3;
  nubb().Reset(1);
  EXPECT_EQ(nubb().dying, deathNone);
  EXPECT_EQ(nubb().rise, 0);
  EXPECT_EQ(nubb().xd, 0);
  EXPECT_EQ(nubb().pushing, 0);
  EXPECT_EQ(nubb().stepCount, 0);
  EXPECT_EQ(nubb().anim, animIdle);
  // Frames count from 1, because entry 0 of a row holds its delay.
  EXPECT_EQ(nubb().frame, 1);
  EXPECT_EQ(nubb().frameDelay, nubbAnims[animIdle][0]);
  EXPECT_EQ(nubb().frameTime, nubbAnims[animIdle][0]);
  EXPECT_EQ(autoSpeed, 1);
}

TEST_F(PlayerLife, TheLifeBonusFallsByAThousandPerRestartToZero) {
  gameState = STATE_GAME;
  autoPlay = 0;
  nubb().Reset(1);
  EXPECT_EQ(nubb().lifeBonus, 10000);
  EXPECT_EQ(nubb().mapBonus, 5000);
  nubb().mapBonus = 3000;  // opened the map twice
  // Each restart takes off 1000 from 10000. The tenth reaches 0 and the eleventh must stay there
  // instead of going negative.
  const int expected[] = {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 0, 0};
  for (int restart = 0; restart < 11; ++restart) {
    nubb().Reset(0);
    EXPECT_EQ(nubb().lifeBonus, expected[restart]) << "restart " << restart + 1;
  }
  EXPECT_EQ(nubb().mapBonus, 3000) << "the map bonus survives restarts";
  nubb().Reset(1);
  EXPECT_EQ(nubb().lifeBonus, 10000);
  EXPECT_EQ(nubb().mapBonus, 5000);
}

TEST_F(PlayerLife, ARestartReplaysThePreviousAttemptOnlyWithAutoPlay) {
  gameState = STATE_GAME;
  // Both non-zero settings count as on, so 1 and 2 must behave alike here.
  for (int setting : {0, 1, 2}) {
    SCOPED_TRACE(setting);
    autoPlay = setting;
    nubb().Reset(1);
    EXPECT_EQ(bufferGame->index, 0);
    RecordAnAttempt();
    nubb().isAuto = 0;
    nubb().Reset(0);
    EXPECT_EQ(bufferGame->index, 0);
    EXPECT_EQ(bufferGame->count, 0);
    EXPECT_EQ(nubb().isAuto, setting ? 1 : 0);
    // Emptied, or kept for the replay.
    EXPECT_EQ(bufferGame->buffer[0], REC_NONE);
    // The run length tells the two outcomes apart, as buffer[0] reads REC_NONE whether the
    // recording was emptied or kept.
    EXPECT_EQ(bufferGame->bufferCount[0], setting ? 5 : 0);
  }
}

TEST_F(PlayerLife, TheLastLessonAlwaysReplaysAndOtherLessonsLeaveTheRecorder) {
  tutLevels = SetFromSource("level\nmap\n@E\n\nend\nlevel\nmap\n@E\n\nend\n");
  gameState = STATE_TUTORIAL;
  autoPlay = 0;
  // With two lessons in the set, index 0 is not the last, so neither a start nor a restart may
  // move the recorder.
  nubb().currentLevel = 0;
  RecordAnAttempt();
  const int index = bufferGame->index;
  nubb().Reset(1);
  nubb().Reset(0);
  EXPECT_EQ(bufferGame->index, index) << "a lesson before the last";
  EXPECT_EQ(nubb().isAuto, 0);
  // Lessons lose life bonus on a restart just as a game does, although they pay none out at the
  // end.
  EXPECT_EQ(nubb().lifeBonus, 9000);

  nubb().currentLevel = 1;
  nubb().Reset(1);
  EXPECT_EQ(bufferGame->index, 0);  // emptied at its start
  RecordAnAttempt();
  // Cued means rewound with its entries intact, which the step right still found in entry 1
  // confirms.
  nubb().Reset(0);
  EXPECT_EQ(bufferGame->index, 0);  // cued
  EXPECT_EQ(bufferGame->buffer[1], REC_RIGHT);
  EXPECT_EQ(nubb().isAuto, 1) << "replayed although auto-play is off";
}

TEST_F(PlayerLife, TwoKillsInOneTickCostOneLifeOneSoundAndOneEndMark) {
  StartCave(0);
  bufferGame->Record(0, 0);
  tempVars[tvCarriedTime] = 25;
  nubb().Kill(0);
  // The second call gives a different cause, time running out. The first death stands, so neither
  // the cause nor the lives may change again.
  nubb().Kill(1);
  EXPECT_EQ(nubb().dying, deathKilled);
  EXPECT_EQ(deathMessage, deathKilled);
  EXPECT_EQ(nubb().lives, 2);
  ASSERT_EQ(PlayCount(fxDeath), 1);
  EXPECT_EQ(SourceX(Cues(fxDeath)[0]), -1);  // not positioned
  // The idle decision fills entry 0 and the mark goes into entry 1. A second mark would have moved
  // the index further.
  EXPECT_EQ(bufferGame->index, 1);
  EXPECT_EQ(bufferGame->buffer[1], REC_END);
  EXPECT_EQ(bufferGame->lastIndex, 0);
  EXPECT_EQ(tempVars[tvCarriedTime], 0) << "the carried time is lost";
  EXPECT_EQ(nubb().anim, animDeath);
  EXPECT_EQ(nubb().frame, 1);
}

TEST_F(PlayerLife, TheClockRunningOutIsADeathByTimeOut) {
  StartCave(0);
  nubb().Kill(1);
  EXPECT_EQ(nubb().dying, deathTimeOut);
  EXPECT_EQ(deathMessage, deathTimeOut);
}

TEST_F(PlayerLife, AnEndMarkIsWrittenOnlyForTheUserSteeringInAGame) {
  // marked is true just where the menus are closed and the player is not steered automatically.
  struct TCase {
    const char* name;
    int state, menus, isAuto;
    bool marked;
  } cases[] = {
      {"a game", STATE_GAME, 0, 0, true},
      {"a lesson", STATE_TUTORIAL, 0, 0, true},
      {"during a replay", STATE_GAME, 0, 1, false},
      {"the demo", STATE_DEMO, 0, 1, false},
      {"behind the menus", STATE_TITLE, 1, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCave(0);
    gameState = c.state;
    mainMenus = c.menus;
    nubb().isAuto = c.isAuto;
    autoSpeed = 3;
    bufferGame->Record(0, 0);
    nubb().Kill(0);
    // Index and mark are tested together, because an index still at 0 means nothing was added
    // after the idle decision.
    EXPECT_EQ(bufferGame->index == 1 && bufferGame->buffer[1] == REC_END, c.marked);
    EXPECT_EQ(nubb().isAuto, 0) << "a death ends a replay";
    EXPECT_EQ(autoSpeed, 1);
    // The flag is global and the last case leaves it at 1, so it is put back for whatever runs
    // next.
    mainMenus = 0;
  }
}

TEST_F(PlayerLife, ALessonNeverEndsInGameOverAndAGameDoes) {
  StartCave(0);
  gameState = STATE_TUTORIAL;
  nubb().lives = 1;
  nubb().Kill(0);
  EXPECT_EQ(nubb().lives, 1);

  gameState = STATE_GAME;
  nubb().lives = 3;
  for (int death = 0; death < 3; ++death) {
    // Reset clears the previous death. Without it the next Kill would be ignored and the lives
    // would stop at 2.
    nubb().Reset(0);
    nubb().Kill(0);
  }
  EXPECT_EQ(nubb().lives, 0);
  nubb().Reset(0);
  nubb().Kill(0);
  EXPECT_EQ(nubb().lives, 0) << "never below 0";
}

TEST_F(PlayerLife, RowsLoopOrHoldTheirLastFrame) {
  StartCave(0);
  // Idle: 8 frames of 25 updates each, then back to the first.
  Updates(25 * 8);
  EXPECT_EQ(nubb().frame, 1);
  Updates(25);
  EXPECT_EQ(nubb().frame, 2);
  // Death: 7 frames, the last held.
  nubb().Kill(0);
  // A death frame lasts 15 + 1 = 16 updates, so seven take 112. Running 320 leaves ample time for
  // a looping row to show itself.
  Updates(16 * 20);
  EXPECT_EQ(nubb().anim, animDeath);
  EXPECT_EQ(nubb().frame, 7);
  EXPECT_EQ(nubbAnims[animDeath][nubb().frame], 54);
}

// --- drawing ---------------------------------------------------------------

class PlayerDraw : public PlayerLife {
 protected:
  void SetUp() override {
    PlayerLife::SetUp();
    // Sixty-four one-pixel pictures are enough for every number in the player's rows, the highest
    // being 54.
    std::vector<std::vector<uint32_t>> frames(64, std::vector<uint32_t>(1, 0));
    imgNubb = plat::CreateImage(1, 1, std::move(frames));
    // Draw calls queued during set-up are dropped, so a test counts just its own.
    backend->pending.clear();
    plat::SetAlpha(1);
  }
  void TearDown() override {
    imgNubb.reset();
    PlayerLife::TearDown();
  }
  // Takes the queued calls and empties the queue, so each Draw in a loop is judged separately.
  std::vector<plat::TDrawCall> Drawn() {
    std::vector<plat::TDrawCall> calls = backend->pending;
    backend->pending.clear();
    return calls;
  }
};

TEST_F(PlayerDraw, TheJourneyFadesOutHidesAndFadesIn) {
  struct TCase {
    int phase, count;
    bool drawn;
    float alpha;
  } cases[] = {{teleDepart, 25, true, 0.25f},
               {teleTravel, 30, false, 0},
               {teleArrive, 25, true, 0.75f},
               {teleArrive, 100, true, 0.0f}};
  nubb().anim = animWalkRight;
  nubb().frame = 3;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.count);
    teleport = c.phase;
    teleCount = c.count;
    nubb().Draw();
    const std::vector<plat::TDrawCall> calls = Drawn();
    ASSERT_EQ(calls.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      // The walk row's third frame is picture 18, so a 0 here shows that the journey overrides the
      // running animation.
      EXPECT_EQ(calls[0].frame, 0);  // the journey's own picture
      EXPECT_FLOAT_EQ(calls[0].state.alpha, c.alpha);
      EXPECT_EQ(calls[0].x, 0);
      EXPECT_EQ(calls[0].y, 0);
    }
    EXPECT_EQ(plat::GetAlpha(), 1.0f);
  }
  teleport = teleNone;
}

TEST_F(PlayerDraw, TheLivingPlayerShowsItsRowsFrameInTheAlphaInForce) {
  nubb().anim = animWalkRight;
  nubb().frame = 3;
  plat::SetAlpha(0.6f);
  nubb().Draw();
  const std::vector<plat::TDrawCall> calls = Drawn();
  ASSERT_EQ(calls.size(), 1u);
  // Entry 3 of the walk-right row is picture 18. Unlike the journey and the ghost, the living
  // player sets no alpha of its own.
  EXPECT_EQ(calls[0].frame, nubbAnims[animWalkRight][3]);
  EXPECT_FLOAT_EQ(calls[0].state.alpha, 0.6f);
  EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.6f);
  plat::SetAlpha(1);
}

TEST_F(PlayerDraw, TheGhostRisesAndSways) {
  StartCave(0);
  nubb().Kill(0);
  struct TCase {
    int rise;
    float x;
  } cases[] = {{45, 16.0f}, {90, 0.0f}, {135, -16.0f}, {15, 8.0f}};
  for (const TCase& c : cases) {
    nubb().rise = c.rise;
    nubb().Draw();
    const std::vector<plat::TDrawCall> calls = Drawn();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].x, c.x, 1e-4) << c.rise;
    // Positions are relative to the player's own place, so the height is simply the rise turned
    // negative.
    EXPECT_EQ(calls[0].y, -c.rise);
    EXPECT_FLOAT_EQ(calls[0].state.alpha, 0.7f);
    EXPECT_EQ(calls[0].frame, nubbAnims[animDeath][1]);
  }
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
}

TEST_F(PlayerDraw, ADeathOnAJourneyKeepsShowingTheJourney) {
  StartCave(4);
  Hold(KEY_RIGHT);
  RunTick();
  Release(KEY_RIGHT);
  while (teleport != teleTravel) RunTick();
  // The player is killed in the travelling phase, when nothing is drawn. The journey takes
  // precedence over the ghost, so the queue must still be empty after Draw.
  Tap(KEY_SUICIDE);
  RunTick();
  EXPECT_EQ(nubb().dying, deathKilled);
  const int count = teleCount;
  RunTicks(10);
  EXPECT_EQ(teleCount, count) << "the journey stands still";
  nubb().Draw();
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
