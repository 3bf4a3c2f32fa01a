// Cell operations: reading, clearing, replacing every cell of a code with
// what that does to whatever stands there, and firing pressure pads.
#include <gtest/gtest.h>

#include "cave_test.h"
#include "creatures/creatures.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/sound.h"

namespace {

// Tests here look at two layers: the base layer holds what a cell is made of, and the object layer
// what stands in it. A mover can therefore cover a door or a switch that is still found
// underneath.
class CellOps : public TCaveTest {};

TEST_F(CellOps, ReadGivesAWallOutsideTheCave) {
  // The cave is 3 cells wide and 2 high, so x = 3 and y = 2 are the first positions outside it.
  PrepareSource("level\nmap\n@.*\n.:E\n\nend\n");
  const struct {
    int x, y, code;
  } cases[] = {{-1, 0, WALL_SET1},  {3, 0, WALL_SET1}, {0, 2, WALL_SET1}, {0, -1, WALL_SET1},
               {64, 64, WALL_SET1}, {0, 0, PLAYER},    {2, 0, GEM},       {1, 1, EARTH}};
  for (const auto& c : cases) EXPECT_EQ(cave().Read(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST_F(CellOps, ClearTileEmptiesBothLayersAndWhatLivesThere) {
  PrepareSource("level\nmap\n@*:pE\n.g...\n\npad 3 0 0 1\nend\n");
  cave().ClearTile(1, 0);
  EXPECT_FALSE(TGem::map[1][0]);
  EXPECT_TRUE(TGem::gemList.empty());
  cave().ClearTile(2, 0);
  EXPECT_EQ(cave().numEarth, 1);  // counters are the callers' business
  cave().ClearTile(3, 0);
  // A first field of -1 retires the record, since no cell has that x.
  EXPECT_EQ(cave().pads[0][0], -1);
  cave().ClearTile(1, 1);
  EXPECT_FALSE(TGloop::map[1][1]);
  for (int x : {1, 2, 3}) {
    EXPECT_EQ(Object(x, 0), EMPTY) << x;
    EXPECT_EQ(Base(x, 0), EMPTY) << x;
  }
  EXPECT_EQ(Object(1, 1), EMPTY);
}

TEST_F(CellOps, APadWithoutALiveRecordIsPlainFloor) {
  // Two pads, one record: the search stops at the record count.
  PrepareSource("level\nmap\n@pp.E\n\npad 1 0 3 0\nend\n");
  // A pad record holds the pad's x and y, then the target's x and y. This one would send the pad
  // at (2, 0) to the exit at (4, 0), so the untouched exit shows that it was not used.
  cave().pads[1][0] = 2;  // beyond numPads: never searched
  cave().pads[1][1] = 0;
  cave().pads[1][2] = 4;
  cave().pads[1][3] = 0;
  cave().BlowPad(2, 0);
  EXPECT_EQ(Object(2, 0), PRESSURE_PAD);
  EXPECT_EQ(Object(4, 0), EXIT_CLOSED);
  EXPECT_TRUE(TPadMessage::msgList.empty());
  cave().ClearTile(2, 0);
  // Clearing a pad that has no record must not retire the record of another pad.
  EXPECT_EQ(cave().pads[0][0], 1);
  EXPECT_EQ(Object(2, 0), EMPTY);
  // A fired pad's record no longer matches.
  cave().BlowPad(1, 0);
  EXPECT_EQ(TPadMessage::msgList.size(), 1u);
  // Puts the pad's tile back in both layers, so that only the retired record can keep it from
  // firing again.
  cave().map[LAYER_BASE][1][0] = PRESSURE_PAD;
  cave().SetObject(1, 0, PRESSURE_PAD);
  cave().BlowPad(1, 0);
  EXPECT_EQ(TPadMessage::msgList.size(), 1u);
}

TEST_F(CellOps, ReplaceTilesReturnsTheMeanPixelX) {
  PrepareSource("level\nmap\n@.|..|E\n.......\n\nend\n");
  EXPECT_EQ(cave().ReplaceTiles(TIME_DOOR_CLOSED, TIME_DOOR_OPEN, 1), (128 + 320) / 2);
  EXPECT_EQ(Object(2, 0), TIME_DOOR_OPEN);
  EXPECT_EQ(Base(5, 0), TIME_DOOR_OPEN);
  // The first call left no closed door, so nothing matches and the mean is given as 0 instead of
  // dividing by a count of zero.
  EXPECT_EQ(cave().ReplaceTiles(TIME_DOOR_CLOSED, TIME_DOOR_OPEN, 1), 0);
  // A task door that is not there: no explosion, no sound.
  EXPECT_EQ(cave().ReplaceTiles(TASK_DOOR_GEMS, EMPTY, 0), 0);
  EXPECT_TRUE(TExplosion::explosionList.empty());
  EXPECT_TRUE(Cues().empty());
  EXPECT_TRUE(TFadeObject::objList.empty());
}

TEST_F(CellOps, TaskDoorsExplodeSilentlyAndSoundOnce) {
  for (int quiet : {0, 1}) {
    PrepareSource("level\nmap\n@5.5.E\n.....5\n\nend\n");
    // The doors stand in columns 1, 3 and 5, on two rows, and their mean of 192 is where the one
    // shared sound comes from.
    EXPECT_EQ(cave().ReplaceTiles(TASK_DOOR_PULSATORS, EMPTY, quiet), (64 + 192 + 320) / 3);
    // The second pass expects three again, so preparing a level has to empty the list left by the
    // first.
    EXPECT_EQ(TExplosion::explosionList.size(), 3u) << quiet;
    EXPECT_TRUE(TFadeObject::objList.empty());
    const std::vector<TCue> cues = Cues();
    ASSERT_EQ(cues.size(), 1u) << quiet;
    EXPECT_EQ(cues[0].sound, fxExplosion->path);
    EXPECT_EQ(SourceX(cues[0]), 192.0f);
    EXPECT_FLOAT_EQ(cues[0].pan, 192 / 512.0f);  // heard from the player at 0
    EXPECT_EQ(Object(1, 0), EMPTY);
    EXPECT_EQ(Base(5, 1), EMPTY);
  }
}

TEST_F(CellOps, SafesOpenIntoShimmeringGems) {
  PrepareSource("level\nmap\n@W.WXE\n\nend\n");
  cave().ReplaceTiles(SAFE_1, GEM, 0);
  for (int x : {1, 3}) {
    EXPECT_EQ(Object(x, 0), GEM);
    EXPECT_EQ(Base(x, 0), GEM);
    EXPECT_TRUE(TGem::map[x][0]);
  }
  EXPECT_EQ(Object(4, 0), SAFE_2);
  // One fading tile and one star burst for each of the two SAFE_1 cells; the SAFE_2 in column 4
  // has another code and is left alone.
  ASSERT_EQ(TFadeObject::objList.size(), 2u);
  EXPECT_EQ(TFadeObject::objList[0]->obj, objImages[SAFE_1]);
  EXPECT_EQ(TFadeObject::objList[1]->x, 192);
  ASSERT_EQ(TStarBurst::starList.size(), 2u);
  EXPECT_EQ(TStarBurst::starList[0]->num, 12);
  EXPECT_EQ(TStarBurst::starList[0]->life, 100);
  EXPECT_TRUE(Cues().empty());
  // Quietly: no fading tiles.
  cave().ReplaceTiles(SAFE_2, GEM, 1);
  EXPECT_EQ(TFadeObject::objList.size(), 2u);
}

TEST_F(CellOps, WhatStandsInAReplacedCellIsDealtWith) {
  PrepareSource("level\nmap\n@|||||E\n\nend\n");
  // Movers standing in the doors: the player on 1, a boulder on 2, an egg
  // on 3, gloop on 4, a monster on 5.
  const int standing[] = {PLAYER, BOULDER, EGG, GLOOP, MONSTER};
  // Opens the doors in the base layer directly, without ReplaceTiles, so the test's own set-up
  // makes no sounds or effects. The loop further down then lays the movers over them in the object
  // layer.
  for (int i = 0; i < 5; ++i) cave().map[LAYER_BASE][i + 1][0] = TIME_DOOR_OPEN;
  PlaceMonster(5, 0);
  for (int i = 0; i < 5; ++i) cave().SetObject(i + 1, 0, standing[i]);
  TBoulder::Create(BOULDER, 2, 0);
  TBoulder::Create(EGG, 3, 0);
  TGloop::Create(4, 0, 1);
  // The player now stands in column 1, so the starting cell must not show a second one.
  cave().SetObject(0, 0, EMPTY);
  // Taken after the set-up, so the checks measure just what the shutting doors change.
  const int monsters = cave().numMonsters, score = player->score;
  cave().ReplaceTiles(TIME_DOOR_OPEN, TIME_DOOR_CLOSED, 1);
  EXPECT_EQ(player->dying, deathKilled);
  EXPECT_EQ(Object(1, 0), PLAYER);  // the object layer stays as it was
  EXPECT_TRUE(TBoulder::rockList.empty());
  EXPECT_FALSE(TBoulder::map[2][0]);
  EXPECT_FALSE(TBoulder::map[3][0]);
  EXPECT_FALSE(TGloop::map[4][0]);
  EXPECT_TRUE(TMonster::monsterList.empty()) << "the shutting door touched the monster";
  // The egg and the monster both died as monsters, loudly.
  EXPECT_EQ(cave().numMonsters, monsters - 2);
  // The egg and the monster pay 500 each; the boulder and the gloop pay nothing.
  EXPECT_EQ(player->score, score + 2 * 500);
  EXPECT_EQ(PlayCount(fxMonster), 2);
  EXPECT_EQ(Object(5, 0), TIME_DOOR_CLOSED);
}

TEST_F(CellOps, OnlyACodeBarredToThePlayerKillsAndOnlyOnce) {
  PrepareSource("level\nmap\n@ssE\n\nend\n");
  cave().SetObject(1, 0, PLAYER);
  cave().ReplaceTiles(EXIT_SWITCH_IDLE, EXIT_SWITCH_ACTIVE, 1);  // open to the player
  EXPECT_EQ(player->dying, deathNone);
  EXPECT_EQ(Object(2, 0), EXIT_SWITCH_ACTIVE);
  player->lives = 3;
  // Column 1 still shows PLAYER from before, so the shutting doors now find the player in two
  // cells. One life is lost all the same, because a player already dying is not killed again.
  cave().SetObject(2, 0, PLAYER);
  cave().ReplaceTiles(EXIT_SWITCH_ACTIVE, TIME_DOOR_CLOSED, 1);
  EXPECT_EQ(player->dying, deathKilled);
  EXPECT_EQ(player->lives, 2);
}

// The direction matters: a switch going live leaves the gloop on it, while one going back to idle
// destroys it.
TEST_F(CellOps, GloopOnAnExitSwitchSurvivesItGoingLive) {
  PrepareSource("level\nmap\n@s.E\n\nend\n");
  cave().SetObject(1, 0, GLOOP);
  TGloop::Create(1, 0, 1);
  cave().ReplaceTiles(EXIT_SWITCH_IDLE, EXIT_SWITCH_ACTIVE, 1);
  EXPECT_TRUE(TGloop::map[1][0]);
  EXPECT_EQ(Base(1, 0), EXIT_SWITCH_ACTIVE);
  cave().ReplaceTiles(EXIT_SWITCH_ACTIVE, EXIT_SWITCH_IDLE, 0);
  EXPECT_FALSE(TGloop::map[1][0]);
}

TEST_F(CellOps, BlowPadJudgesDestroysAndExplodes) {
  const struct {
    const char* what;
    char target;
    int judgement;
  } cases[] = {
      {"a boulder over empty floor", 'o', judgeSafe},
      {"a gem", '*', judgeLost},
      {"a key", 'w', judgeMaybe},
      {"the exit switch", 's', judgeMaybe},
      {"an egg", 'e', judgeSafe},
  };
  for (const auto& c : cases) {
    // The target is in column 3 in each case, so the blast is expected at pixel 192.
    PrepareSource(std::string("level\nmap\n@p.") + c.target + "E\n\npad 1 0 3 0\nend\n");
    // Boulders and eggs share TBoulder's map and list, so both are checked there.
    const bool rock = c.target == 'o' || c.target == 'e';
    ASSERT_EQ(TBoulder::map[3][0] != nullptr, rock) << c.what;
    cave().BlowPad(1, 0);
    ASSERT_EQ(TPadMessage::msgList.size(), 1u) << c.what;
    EXPECT_EQ(TPadMessage::msgList[0]->symbol, c.judgement) << c.what;
    EXPECT_EQ(TPadMessage::msgList[0]->x, 64) << c.what;
    EXPECT_EQ(Object(1, 0), EMPTY);
    EXPECT_EQ(Object(3, 0), EMPTY) << c.what;
    EXPECT_EQ(Base(3, 0), EMPTY) << c.what;
    EXPECT_EQ(cave().pads[0][0], -1);
    // A destroyed egg dies as a monster, with an explosion of its own.
    ASSERT_EQ(TExplosion::explosionList.size(), c.target == 'e' ? 2u : 1u) << c.what;
    // The pad's own blast is added last, after the explosion of an egg that died in the cell. The
    // two together still give a single fxExplosion cue.
    EXPECT_EQ(TExplosion::explosionList.back()->x, 192);
    EXPECT_EQ(PlayCount(fxExplosion), 1) << c.what;
    EXPECT_FALSE(TBoulder::map[3][0]) << c.what;
    EXPECT_TRUE(TBoulder::rockList.empty()) << c.what;
    EXPECT_EQ(PlayCount(fxMonster), c.target == 'e' ? 1 : 0) << c.what;
  }
}

TEST_F(CellOps, ABlastKillsTheMonstersWithinACellOfItsTarget) {
  PrepareSource("level\nmap\n@p.*..E\n\npad 1 0 3 0\nend\n");
  TMonster& near = PlaceMonster(2, 0);
  // The reach is measured in pixels from the target at 192: 129 is 63 away and dies, 256 is 64
  // away and lives.
  near.x = 2 * 64 + 1;  // 63 pixels short of the target
  TMonster& far = PlaceMonster(5, 0);
  far.x = 4 * 64;  // a whole cell away
  const int score = player->score;
  cave().BlowPad(1, 0);
  ASSERT_EQ(TMonster::monsterList.size(), 1u);
  // Moving the pixel position left mapX unchanged, so the cell still tells which monster survived.
  EXPECT_EQ(TMonster::monsterList.begin()->mapX, 5);
  EXPECT_EQ(player->score, score + 500);
  ASSERT_EQ(PlayCount(fxMonster), 1);
  EXPECT_EQ(SourceX(Cues(fxMonster)[0]), 2 * 64 + 1);
}

TEST_F(CellOps, BlowingTheLastEarthPaysTheEarthBonus) {
  PrepareSource("level\nmap\n@p:p:E\n\npad 1 0 2 0\npad 3 0 4 0\nend\n");
  // A score that is not zero shows that the bonus of 5000 is added to it, giving 5010.
  player->score = 10;
  cave().BlowPad(1, 0);
  EXPECT_EQ(cave().numEarth, 1);
  EXPECT_EQ(player->score, 10);
  cave().BlowPad(3, 0);
  // The bonus depends on numEarth reaching zero, so the first blast, which left one earth, paid
  // nothing. The message appears at the last earth, column 4 or pixel 256.
  EXPECT_EQ(cave().numEarth, 0);
  EXPECT_EQ(player->score, 5010);
  ASSERT_EQ(TScoreMessage::scrList.size(), 1u);
  EXPECT_EQ(TScoreMessage::scrList[0]->img, msgEarth);
  EXPECT_EQ(TScoreMessage::scrList[0]->x, 256);
}

TEST_F(CellOps, APadCanRetireAnotherPad) {
  PrepareSource("level\nmap\n@p.pE\n\npad 1 0 3 0\npad 3 0 2 0\nend\n");
  cave().BlowPad(1, 0);
  // The second pad is destroyed as a target, so its record has to be retired along with its tile;
  // otherwise a later search could still match it.
  EXPECT_EQ(cave().pads[1][0], -1);
  EXPECT_EQ(Object(3, 0), EMPTY);
  EXPECT_EQ(TPadMessage::msgList[0]->symbol, judgeSafe);
}

}  // namespace

namespace {

TEST_F(CellOps, RecordSearchesStopAtTheStoredRecords) {
  PrepareSource("level\nmap\n@TTpE\n\ntransporter 1 0 3 0\npad 3 0 0 0\nend\n");
  EXPECT_EQ(cave().FindTransporter(1, 0), 0);
  EXPECT_EQ(cave().FindTransporter(2, 0), -1);  // a transporter cell without a record
  EXPECT_EQ(cave().FindPad(3, 0), 0);
  // Used transporters lower numTrans, which is no bound for the search.
  cave().trans[0][0] = -1;
  // With the count at zero the record is found again as soon as its x is restored, so the search
  // is bounded by the stored records and numTrans only tells how many are still unused.
  cave().numTrans = 0;
  EXPECT_EQ(cave().FindTransporter(1, 0), -1);
  cave().trans[0][0] = 1;
  EXPECT_EQ(cave().FindTransporter(1, 0), 0);
  // Nothing beyond the stored count is ever looked at.
  cave().trans[1][0] = 2;
  // Completes a record that matches the transporter at (2, 0) but lies past the single stored one,
  // so the search must still answer -1.
  cave().trans[1][1] = 0;
  EXPECT_EQ(cave().FindTransporter(2, 0), -1);
}

}  // namespace
