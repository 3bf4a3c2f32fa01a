// The player's walk tick by tick: which way a decision goes, walls, pushes,
// arrows, blockades, the transporter journey, deaths on arrival, the death
// rise and the action controls.
#include <vector>

#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "player_fixture.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/anims.h"
#include "startup/controls.h"

namespace {

constexpr int WALL = WALL_SET0;

class PlayerMove : public TPlayerTest {
 protected:
  void SetCell(int x, int y, int code) {
    level->SetObject(x, y, code);
    level->map[LAYER_BASE][x][y] = code;
  }
  // The rock resting in or entering the cell, or none.
  static TBoulder* RockAt(int x, int y) { return TBoulder::map[x][y]; }
};

// --- which way a decision goes -------------------------------------------

struct TDiagonalCase {
  const char* name;
  std::vector<int> keys;
  struct TBlock {
    int dx, dy, code;
  };
  std::vector<TBlock> blocks;  // cells round the player (4, 2) changed first
  int xd, yd;                  // the step taken
};

TEST_F(PlayerMove, KeysHeldTogetherTryTheVerticalMoveFirst) {
  const TDiagonalCase cases[] = {
      {"up and right: up", {KEY_UP, KEY_RIGHT}, {}, 0, -1},
      {"up and right, up walled: right", {KEY_UP, KEY_RIGHT}, {{0, -1, WALL}}, 1, 0},
      {"down and left, down walled: left", {KEY_DOWN, KEY_LEFT}, {{0, 1, WALL}}, -1, 0},
      {"down and left, both walled: no step",
       {KEY_DOWN, KEY_LEFT},
       {{0, 1, WALL}, {-1, 0, WALL}},
       0,
       0},
      {"a rock above is never pushed", {KEY_UP}, {{0, -1, BOULDER}}, 0, 0},
      {"a rock below is never pushed", {KEY_DOWN}, {{0, 1, EGG}}, 0, 0},
      {"up and left under a rock: left", {KEY_UP, KEY_LEFT}, {{0, -1, BOULDER}}, -1, 0},
      {"earth is dug into", {KEY_RIGHT}, {{1, 0, EARTH}}, 1, 0},
  };
  for (const TDiagonalCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCave(0);
    for (const auto& block : c.blocks) SetCell(4 + block.dx, 2 + block.dy, block.code);
    for (int key : c.keys) Hold(key);
    Updates(1);
    for (int key : c.keys) Release(key);
    EXPECT_EQ(nubb().xd, c.xd);
    EXPECT_EQ(nubb().yd, c.yd);
    EXPECT_EQ(nubb().mapX, 4 + c.xd);
    EXPECT_EQ(nubb().mapY, 2 + c.yd);
    EXPECT_EQ(nubb().stepCount, c.xd || c.yd ? STEP_UPDATES : 0);
    // A step claims the cell entered while the cell left stays the player's.
    EXPECT_EQ(Object(4, 2), PLAYER);
    if (c.xd || c.yd) {
      EXPECT_EQ(Object(4 + c.xd, 2 + c.yd), PLAYER);
    }
  }
}

TEST_F(PlayerMove, AJoystickTriesTheAxisWithTheLargerDeflectionFirst) {
  struct TCase {
    float dx, dy;
    bool rightWalled;
    int xd, yd;
  } cases[] = {
      {0.9f, -0.5f, false, 1, 0}, {0.5f, -0.9f, false, 0, -1},  {0.7f, 0.7f, false, 0, 1},
      {0.9f, -0.5f, true, 0, -1}, {-0.45f, 0.0f, false, -1, 0}, {0.3f, 0.0f, false, 0, 0},
  };
  currentController = DEVICE_JOYPAD;
  joypadsConnected = 1;
  backend->joysticks = 1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << (c.rightWalled ? " walled" : ""));
    StartCave(0);
    if (c.rightWalled) SetCell(5, 2, WALL);
    backend->joyAxes[0] = c.dx;
    backend->joyAxes[1] = c.dy;
    Updates(1);
    EXPECT_EQ(nubb().xd, c.xd);
    EXPECT_EQ(nubb().yd, c.yd);
  }
  backend->joyAxes[0] = backend->joyAxes[1] = 0;
}

// --- walking and walls ---------------------------------------------------

TEST_F(PlayerMove, AStepTakesThirtyTwoUpdatesOfTwoPixels) {
  StartCave(0);
  Hold(KEY_RIGHT);
  RunTick();
  Release(KEY_RIGHT);
  EXPECT_EQ(nubb().x, 4 * 64);  // the decision moves nothing yet
  RunTicks(31);
  EXPECT_EQ(nubb().x, 4 * 64 + 62);
  EXPECT_EQ(nubb().stepCount, 1);
  EXPECT_EQ(Object(4, 2), PLAYER);  // both cells held to the end
  RunTick();
  EXPECT_EQ(nubb().x, 5 * 64);
  EXPECT_EQ(nubb().stepCount, 0);
  EXPECT_EQ(nubb().oldMapX, 5);
  EXPECT_EQ(Object(4, 2), EMPTY);  // the cell left has its base code back
  EXPECT_EQ(Object(5, 2), PLAYER);
  EXPECT_EQ(nubb().anim, animIdle);
}

TEST_F(PlayerMove, AWallAheadIsARecordedDecisionEveryUpdate) {
  StartCave(0);
  Hold(KEY_RIGHT);
  RunTicks(1 + 3 * STEP_UPDATES);  // three cells to the wall
  ASSERT_EQ(nubb().mapX, 7);
  ASSERT_EQ(nubb().stepCount, 0);
  // The steps right are one entry; the stop at the wall opens the next.
  EXPECT_EQ(Recorded(1), REC_RIGHT);
  EXPECT_EQ(RunLength(1), 3);
  ASSERT_EQ(bufferGame->index, 2);
  EXPECT_EQ(Recorded(2), REC_NONE);
  EXPECT_EQ(bufferGame->count, 1);
  EXPECT_EQ(nubb().anim, animIdle);

  const int idleFrames = 4;
  RunTicks(idleFrames * (nubbAnims[animIdle][0] + 1));
  Release(KEY_RIGHT);
  EXPECT_EQ(nubb().mapX, 7);
  EXPECT_EQ(bufferGame->index, 2);
  EXPECT_EQ(bufferGame->count, 1 + idleFrames * (nubbAnims[animIdle][0] + 1));
  // The idle row was set once: it plays on instead of restarting.
  EXPECT_GE(nubb().frame, idleFrames);
}

TEST_F(PlayerMove, ANewRowStartsAtItsFirstFrameButKeepsTheRunningCountdown) {
  StartCave(0);
  RunTicks(10);  // standing: the idle row counts down
  const int countdown = nubb().frameTime;
  Hold(KEY_DOWN);
  Updates(1);
  Release(KEY_DOWN);
  EXPECT_EQ(nubb().anim, animWalkDown);
  EXPECT_EQ(nubb().frame, 1);
  EXPECT_EQ(nubb().frameDelay, nubbAnims[animWalkDown][0]);
  EXPECT_EQ(nubb().frameTime, countdown - 1);  // one animation step since
}

// --- pushing -------------------------------------------------------------

TEST_F(PlayerMove, ARockIsPushedOnlyWithRoomBehindAndItsSoundOncePerRun) {
  StartCave(1);  // #@o...o.E#
  Hold(KEY_RIGHT);
  RunTick();
  EXPECT_EQ(nubb().xd, 1);
  EXPECT_EQ(nubb().pushing, 1);
  EXPECT_EQ(nubb().anim, animPushRight);
  EXPECT_EQ(RockAt(2, 1), nullptr);
  ASSERT_NE(RockAt(3, 1), nullptr);  // the rock moves with the step
  EXPECT_EQ(Object(3, 1), MOVING_ROCK);
  EXPECT_EQ(PlayCount(fxPushing), 1);

  RunTicks(STEP_UPDATES);  // the second push follows at once: no new sound
  EXPECT_EQ(nubb().mapX, 3);
  ASSERT_NE(RockAt(4, 1), nullptr);
  EXPECT_EQ(PlayCount(fxPushing), 1);

  RunTicks(STEP_UPDATES - 1);
  Release(KEY_RIGHT);
  RunTick();  // arrives and stops: a decision without a push
  EXPECT_EQ(nubb().mapX, 3);
  EXPECT_EQ(nubb().stepCount, 0);
  EXPECT_EQ(nubb().pushing, 0);
  EXPECT_EQ(nubb().anim, animIdle);

  Hold(KEY_RIGHT);
  RunTick();  // a new run of pushes sounds again
  EXPECT_EQ(PlayCount(fxPushing), 2);
  ASSERT_NE(RockAt(5, 1), nullptr);

  RunTicks(STEP_UPDATES + 10);  // the rock beyond leaves no room
  Release(KEY_RIGHT);
  EXPECT_EQ(nubb().mapX, 4);
  EXPECT_EQ(nubb().stepCount, 0);
  EXPECT_EQ(Object(5, 1), BOULDER);
  EXPECT_EQ(Object(6, 1), BOULDER);
  EXPECT_EQ(PlayCount(fxPushing), 2);
}

// --- arrows and blockades ------------------------------------------------

TEST_F(PlayerMove, AnArrowMovesThePlayerOnWithoutARecordedDecision) {
  StartCave(2);  // #@>..~...#
  Hold(KEY_RIGHT);
  RunTick();
  Release(KEY_RIGHT);
  Hold(KEY_DOWN);  // open below the arrow, yet the arrow decides
  RunTicks(STEP_UPDATES);
  EXPECT_EQ(nubb().mapX, 3);
  EXPECT_EQ(nubb().xd, 1);
  EXPECT_EQ(nubb().yd, 0);
  EXPECT_EQ(bufferGame->index, 1);  // still the one step right
  EXPECT_EQ(bufferGame->count, 1);
  Release(KEY_DOWN);

  RunTicks(STEP_UPDATES);  // off the arrow the controls decide again
  EXPECT_EQ(nubb().mapX, 3);
  EXPECT_EQ(nubb().stepCount, 0);
  EXPECT_EQ(RunLength(1), 1);
  EXPECT_EQ(Recorded(2), REC_NONE);
}

TEST_F(PlayerMove, AnArrowWhoseWayIsBlockedHoldsThePlayerUntilItIsFree) {
  StartCave(3);  // #@v.E# over ###..#
  Hold(KEY_RIGHT);
  RunTicks(1 + STEP_UPDATES + 50);  // right stays held: open, but ignored
  EXPECT_EQ(nubb().mapX, 2);
  EXPECT_EQ(nubb().mapY, 1);
  EXPECT_EQ(nubb().stepCount, 0);
  EXPECT_EQ(bufferGame->index, 1);
  EXPECT_EQ(bufferGame->count, 1);

  SetCell(2, 2, EMPTY);
  RunTick();
  Release(KEY_RIGHT);
  EXPECT_EQ(nubb().yd, 1);
  EXPECT_EQ(nubb().mapY, 2);
}

TEST_F(PlayerMove, AnOpenBlockadeClosesBehindThePlayer) {
  StartCave(2);  // #@>..~...#: the blockade at (5, 1)
  Hold(KEY_RIGHT);
  RunTicks(1 + 4 * STEP_UPDATES);
  EXPECT_EQ(nubb().mapX, 6);  // now stepping off the blockade
  EXPECT_EQ(Base(5, 1), BLOCKADE_OPEN);
  RunTicks(STEP_UPDATES - 1);
  Release(KEY_RIGHT);
  // A monster hatching in the blockade's cell behind the player.
  const int left = Object(5, 1);
  PlaceMonster(5, 1);
  cave().SetObject(5, 1, left);
  const int score = nubb().score;
  RunTick();  // arrives on (6, 1) and stops
  EXPECT_EQ(Object(5, 1), BLOCKADE_CLOSED);
  EXPECT_EQ(Base(5, 1), BLOCKADE_CLOSED);
  ASSERT_EQ(PlayCount(fxBlockade), 1);
  EXPECT_EQ(SourceX(Cues(fxBlockade)[0]), 5 * 64);
  EXPECT_FLOAT_EQ(Cues(fxBlockade)[0].pan, -64 / 512.0f);  // heard from the player on 6
  EXPECT_TRUE(TMonster::monsterList.empty()) << "the closing blockade kills the monster in it";
  EXPECT_EQ(nubb().score, score + 500);
  // Closed behind, it bars the way back.
  Hold(KEY_LEFT);
  RunTick();
  Release(KEY_LEFT);
  EXPECT_EQ(nubb().mapX, 6);
  EXPECT_EQ(nubb().stepCount, 0);
}

// --- the door switch -------------------------------------------------------

struct TDoorSwitchCase {
  const char* name;
  const char* source;
  float doorX;  // where the opening is heard
};

// Stepping on the switch is heard once, with or without time doors, and
// standing on it does not restart the sound.
TEST_F(PlayerMove, TheDoorSwitchIsHeardOnceWhenSteppedOn) {
  const TDoorSwitchCase cases[] = {
      {"doors with a delay", "level\ntime 60\ndoors 2\nmap\n@d|*E\n\nend\n", 128},
      {"doors without a delay", "level\ntime 60\nmap\n@d|*E\n\nend\n", 128},
      {"no doors, with a delay", "level\ntime 60\ndoors 2\nmap\n@d*E\n\nend\n", 0},
      {"no doors, no delay", "level\ntime 60\nmap\n@d*E\n\nend\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame(c.source);
    Hold(KEY_RIGHT);
    RunTicks(1);
    Release(KEY_RIGHT);
    RunTicks(STEP_UPDATES);
    ASSERT_EQ(nubb().mapX, 1);
    ASSERT_EQ(nubb().stepCount, 0);
    RunTicks(300);  // standing on the switch
    ASSERT_EQ(PlayCount(fxDoor), 1);
    EXPECT_EQ(SourceX(Cues(fxDoor)[0]), c.doorX);
  }
}

// --- the transporter journey ---------------------------------------------

TEST_F(PlayerMove, ATransporterJourneyRunsItsThreePhasesAt100And165And265) {
  StartCave(4);  // #@T...o..#, destination (3, 5) holds a gem
  Hold(KEY_RIGHT);
  RunTick();
  Release(KEY_RIGHT);
  int guard = 0;
  while (teleport == teleNone && ++guard < 100) RunTick();
  ASSERT_EQ(teleport, teleDepart) << "the update that reached it starts the journey";
  const TBoulder* rock = nullptr;
  for (int y = 0; y < 8 && !rock; ++y) rock = RockAt(6, y);
  ASSERT_NE(rock, nullptr);
  const int rockY = rock->y;
  EXPECT_EQ(nubb().mapX, 3);  // the destination is held from the start
  EXPECT_EQ(nubb().mapY, 5);
  EXPECT_EQ(Object(3, 5), PLAYER);
  EXPECT_EQ(level->numTrans, 0);
  level->mTime = 0;  // no pace bonus: only the pick-up scores
  const int scoreBefore = nubb().score;
  const int gemsBefore = level->numGems;

  for (int update = 1; update <= 265; ++update) {
    RunTick();
    SCOPED_TRACE(update);
    if (update == 99) {
      EXPECT_EQ(Object(2, 1), PLAYER);
      EXPECT_EQ(PlayCount(fxExplosion), 0);
    }
    if (update == 100) {
      EXPECT_EQ(teleport, teleTravel);
      EXPECT_EQ(Object(2, 1), EMPTY);
      EXPECT_EQ(Base(2, 1), EMPTY);
      EXPECT_EQ(PlayCount(fxExplosion), 1);  // the transporter blows up
    }
    if (update == 164) {
      EXPECT_EQ(nubb().x, 3 * 64);  // the glide has arrived
      EXPECT_EQ(nubb().y, 5 * 64);
      EXPECT_EQ(PlayCount(fxTeleportIn), 0);
    }
    if (update == 165) {
      EXPECT_EQ(teleport, teleArrive);
      EXPECT_EQ(PlayCount(fxTeleportIn), 1);
    }
    if (update == 264) {
      EXPECT_EQ(level->numGems, gemsBefore);
    }
    if (update < 265) {
      EXPECT_EQ(rock->y, rockY) << "rocks stand still on a journey";
    }
  }
  EXPECT_EQ(teleport, teleNone);
  EXPECT_EQ(level->numGems, gemsBefore - 1);  // the destination's gem
  EXPECT_EQ(nubb().score, scoreBefore + 100);
  RunTick();
  EXPECT_NE(rock->y, rockY);
}

TEST_F(PlayerMove, TheGlideFollowsAStraightLineTruncated) {
  StartCave(4);
  Hold(KEY_RIGHT);
  RunTick();
  Release(KEY_RIGHT);
  while (teleport == teleNone) RunTick();
  Updates(TELE_FADE_UPDATES + 16);  // a quarter of the glide
  EXPECT_EQ(teleport, teleTravel);
  // From (128, 64) to (192, 320): a quarter is 16 px across and 64 down.
  EXPECT_EQ(nubb().x, 128 + 16);
  EXPECT_EQ(nubb().y, 64 + 64);
}

// --- dying ---------------------------------------------------------------

TEST_F(PlayerMove, DeathOnArrivalEndsTheUpdateBeforeRocksAndControls) {
  StartCave(5);  // #@K..o#: a skull, and a rock that falls
  Hold(KEY_RIGHT);
  RunTick();
  Release(KEY_RIGHT);
  RunTicks(STEP_UPDATES - 1);
  const TBoulder* rock = nullptr;
  for (int y = 1; y < 8 && !rock; ++y) rock = RockAt(5, y);
  ASSERT_NE(rock, nullptr);
  const int rockY = rock->y;
  Tap(KEY_HUD);
  RunTick();  // the arrival on the skull
  EXPECT_EQ(nubb().dying, deathKilled);
  EXPECT_EQ(nubb().anim, animDeath);
  EXPECT_EQ(Object(2, 1), PLAYER);  // the skull's cell is marked all the same
  EXPECT_EQ(rock->y, rockY);
  EXPECT_EQ(showHUD, 1);
  RunTick();
  EXPECT_EQ(nubb().rise, 1);
  EXPECT_EQ(showHUD, 1);  // a dying player's controls are not read
  EXPECT_EQ(rock->y, rockY);
}

TEST_F(PlayerMove, AStandingPlayerCrushedByARockMakesNoDecision) {
  StartCave(0);  // the player at (4, 2)
  TBoulder::Create(BOULDER, 4, 0);
  Updates(8);  // the rock falls into the cell above the player
  ASSERT_EQ(nubb().dying, deathNone);
  Hold(KEY_LEFT);
  Updates(1);  // it lands on the player
  Release(KEY_LEFT);
  EXPECT_EQ(nubb().dying, deathKilled);
  EXPECT_EQ(nubb().xd, 0);
  EXPECT_EQ(nubb().mapX, 4);
  EXPECT_EQ(nubb().anim, animDeath);
  EXPECT_EQ(bufferGame->count, 8) << "the decisions before it only";
}

TEST_F(PlayerMove, TheGhostLeavesTheScreenAndAsksForTheDeathFade) {
  StartCave(0);
  nubb().Kill(0);
  for (int update = 1; update <= 432; ++update) {
    Updates(1);
    ASSERT_EQ(fadeRequest, update == 432 ? 1.0f : 0.0f) << update;
  }
  EXPECT_EQ(gameScreen, SCREEN_DEATH_FADE);
  EXPECT_EQ(nubb().rise, 432);
}

TEST_F(PlayerMove, TheSuicideControlKillsAtOnceEvenMidStep) {
  StartCave(0);
  Hold(KEY_RIGHT);
  RunTicks(10);
  Release(KEY_RIGHT);
  Tap(KEY_SUICIDE);
  RunTick();
  EXPECT_EQ(nubb().dying, deathKilled);
  EXPECT_EQ(nubb().lives, 2);
  const int x = nubb().x;
  RunTicks(20);
  EXPECT_EQ(nubb().x, x);  // the step stands still
}

// --- controls ------------------------------------------------------------

TEST_F(PlayerMove, TheMapOpensOnlyOnceCollectedAndEveryOpeningCosts500) {
  StartCave(0);
  Tap(KEY_MAP);
  RunTick();
  EXPECT_EQ(gameScreen, SCREEN_NONE);
  EXPECT_EQ(nubb().mapBonus, FULL_MAP_BONUS);

  level->gotMap = 1;
  for (int opening = 1; opening <= 11; ++opening) {
    SCOPED_TRACE(opening);
    Tap(KEY_MAP);
    Updates(1);
    EXPECT_EQ(gameScreen, SCREEN_MAP);
    EXPECT_EQ(fadeRequest, 1.0f);
    EXPECT_EQ(nubb().mapBonus, std::max(0, FULL_MAP_BONUS - MAP_BONUS_STEP * opening));
    gameScreen = SCREEN_NONE;
    fadeRequest = 0;
  }
}

TEST_F(PlayerMove, TheHudToggleSlidesTheHudAndCountersOutAndIn) {
  StartCave(0);
  Tap(KEY_HUD);
  Updates(1);
  EXPECT_EQ(showHUD, 0);
  ASSERT_TRUE(THUD::hud);
  EXPECT_EQ(THUD::hud->position, HUD_OUT);
  Tap(KEY_HUD);
  Updates(1);
  EXPECT_EQ(showHUD, 1);
  EXPECT_EQ(THUD::hud->position, HUD_IN);
}

TEST_F(PlayerMove, AFadeFreezesEverythingButThePointerArrow) {
  StartCave(0);
  currentController = DEVICE_MOUSE;
  fadeLevel = 0.5f;
  Hold(KEY_RIGHT);
  plat::input::MoveMouse(512, 384 - 40);
  Updates(5);
  Release(KEY_RIGHT);
  EXPECT_EQ(nubb().stepCount, 0);
  EXPECT_EQ(bufferGame->count, 0);
  EXPECT_EQ(mDir, dirUp);
}

TEST_F(PlayerMove, ThePointerArrowFollowsTheLargerOffsetFromTheCentre) {
  struct TCase {
    int x, y, dir;
  } cases[] = {
      {512 + 17, 384, dirRight},       {512 - 17, 384, dirLeft},
      {512, 384 - 17, dirUp},          {512, 384 + 17, dirDown},
      {512 + 16, 384 - 16, dirCentre}, {512 + 20, 384 + 20, dirDown},
      {512 + 30, 384 - 10, dirRight},
  };
  StartCave(0);
  currentController = DEVICE_MOUSE;
  for (const TCase& c : cases) {
    plat::input::MoveMouse(c.x, c.y);
    Updates(1);
    EXPECT_EQ(mDir, c.dir) << c.x << ", " << c.y;
    EXPECT_EQ(mx, c.x);
    EXPECT_EQ(my, c.y);
  }
}

}  // namespace
