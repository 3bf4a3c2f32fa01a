// The whole cave run as the main loop runs it, the player's update first:
// while a backdrop fade runs, the player dies or a transporter journey is
// under way nothing of the inhabitants moves, grows or counts down, and only
// the gems go on shimmering.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cave/recorder.h"
#include "creatures/creatures.h"
#include "creatures_test.h"
#include "loop/loop.h"
#include "startup/anims.h"
#include "startup/controls.h"

namespace {

class CaveFreeze : public TCreaturesTest {
 protected:
  void SetUp() override {
    TCreaturesTest::SetUp();
    for (auto& row : nubbAnims) {
      std::fill(std::begin(row), std::end(row), 0);
      row[0] = 3;
      row[1] = 0;
      row[2] = -1;
    }
    std::copy(&defaultCtrlConfig[0][0], &defaultCtrlConfig[0][0] + DEVICE_COUNT * CONTROL_COUNT,
              &currentCtrlConfig[0][0]);
    currentController = DEVICE_KEYBOARD;
    bufferGame = TGameRecorder::Init(0);
    player->Init(0, STATE_GAME);
    player->Reset(1);
  }
  void TearDown() override {
    bufferGame.reset();
    TCreaturesTest::TearDown();
  }
  // One tick of the cave as the main loop makes it.
  void RunTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      player->Update();
      level->Update();
    }
  }
  // Every value of the inhabitants that moves or counts.
  std::vector<float> Inhabitants() {
    std::vector<float> values;
    for (const TBoulder& r : TBoulder::rockList)
      values.insert(values.end(), {float(r.x), float(r.y), float(r.stepCount), r.angle});
    for (const TPulsator& p : TPulsator::pulsatorList)
      values.insert(values.end(), {float(p.x), float(p.y), float(p.stepCount), float(p.dir)});
    for (const TMonster& m : TMonster::monsterList)
      values.insert(values.end(), {float(m.x), float(m.y), float(m.mDelay), float(m.state)});
    for (const TGloop& g : TGloop::gloopList)
      values.insert(values.end(), {float(g.mapX), float(g.pDelay), float(g.fade)});
    return values;
  }
  std::vector<int> Shimmer() {
    std::vector<int> values;
    for (const TGem& gem : TGem::gemList) values.insert(values.end(), {gem.animDelay, gem.frame});
    return values;
  }
};

TEST_F(CaveFreeze, NothingMovesWhileAFadeADeathOrAJourneyRuns) {
  enum { FADE, DEATH, JOURNEY };
  const char* names[] = {"a fade", "a death", "a transporter journey"};
  for (int freeze : {FADE, DEATH, JOURNEY}) {
    PrepareMap(
        "###########\n"
        "#o.e......#\n"
        "#o.:..&...#\n"
        "#:.:......#\n"
        "#:.:..g...#\n"
        "#:.:......#\n"
        "###########\n"
        "#@:**:::E:#\n"
        "###########\n",
        "gloop 1\nmonsters 3\n");
    Spawn(9, 1, stateChasing);
    for (TGem& gem : TGem::gemList) gem.animDelay = 0;
    cave().ClearTile(1, 3);  // the column of boulders starts to fall
    RunTicks(3);
    ASSERT_EQ(player->dying, deathNone);
    const std::vector<float> before = Inhabitants();
    const std::vector<int> shimmer = Shimmer();
    if (freeze == FADE) {
      fadeLevel = fadeRequest = 0.5f;
    } else if (freeze == DEATH) {
      player->Kill(0);
    } else {
      teleport = teleTravel;
      teleCount = 1000;
      teleXdir = teleYdir = 0;
      player->oldx = player->x;
      player->oldy = player->y;
    }
    RunTicks(40);
    EXPECT_EQ(Inhabitants(), before) << names[freeze];
    EXPECT_NE(Shimmer(), shimmer) << names[freeze];
    fadeLevel = fadeRequest = 0;
    teleport = teleNone;
    player->dying = deathNone;
  }
  // Unfrozen, the same cave moves on.
  const std::vector<float> before = Inhabitants();
  RunTicks(40);
  EXPECT_NE(Inhabitants(), before);
}

}  // namespace
