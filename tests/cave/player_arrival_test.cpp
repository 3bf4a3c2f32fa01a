// What the cell the player reaches does: deaths on arrival, the pick-ups
// with their points, counts, sounds and pictures, and level completion with
// the values the level-complete screen and the next level use.
#include <functional>
#include <vector>

#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "player_fixture.h"
#include "render/effects.h"
#include "render/sound.h"
#include "startup/config_paras.h"
#include "ui/profile.h"

namespace {

// The cell the player arrives on in the open room, right of the start.
constexpr int kX = 5, kY = 2;

// Puts the player on a cell by hand and runs its arrival processing alone, so a test sees what one
// cell does without a walk, a control decision or a cave update mixed in.
class PlayerArrival : public TPlayerTest {
 protected:
  void SetUp() override {
    TPlayerTest::SetUp();
    StartCave(0);
  }
  // The code goes into both layers, because the tests read them apart afterwards: an arrival can
  // write PLAYER to the object layer while the base layer keeps its tile or gets a different one.
  void SetCell(int x, int y, int code) {
    level->SetObject(x, y, code);
    level->map[LAYER_BASE][x][y] = code;
  }
  // The player has just stepped onto the cell holding the code.
  void ArriveOn(int code) {
    SetCell(kX, kY, code);
    Arrive();
  }
  void Arrive() {
    // Old and new cell are made equal, so no step is under way and no other cell is being left.
    // The pixel position must agree with the cell at 64 pixels each, here (320, 128).
    nubb().mapX = nubb().oldMapX = kX;
    nubb().mapY = nubb().oldMapY = kY;
    nubb().x = 64 * kX;
    nubb().y = 64 * kY;
    // Called directly instead of through Update, so the cell's content and any counters must be in
    // place before this point.
    nubb().ProcessObject();
  }
  // The paths of every sound cued, in order.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> sounds;
    for (const TCue& cue : Cues()) sounds.push_back(cue.sound);
    return sounds;
  }
};

struct TImage {
  int kind, dy;  // a score image, placed dy pixels below the player
  // Lets whole vectors of images be compared, which makes the order of the pictures count as well
  // as their kind and offset.
  bool operator==(const TImage&) const = default;
};

// One row of the pick-up table. prepare runs on a fresh cave before the player arrives, points is
// the change in score, and check runs last, after the checks common to all rows.
struct TPickUpCase {
  const char* name;
  int code;
  std::function<void(TGameLevel&, TPlayer&)> prepare;
  int points;
  const plat::SoundRef* sound;  // none for a silent pick-up
  std::vector<TImage> images;
  std::function<void(const TGameLevel&, const TPlayer&)> check;
};

// Each row sets the counters just short of or at the interesting value, so that a single arrival
// shows whether the count, the bonus or the doors react.
TEST_F(PlayerArrival, EachPickUpScoresCountsSoundsAndShowsItself) {
  const auto none = [](TGameLevel&, TPlayer&) {};
  const auto nothing = [](const TGameLevel&, const TPlayer&) {};
  const TPickUpCase cases[] = {
      {"the last gem blows the gem doors away",
       GEM,
       [](TGameLevel& cave, TPlayer&) {
         // With one gem left, this pick-up takes the count to 0, which clears the gem door at (1,
         // 1) and ticks off one task, 3 to 2.
         cave.numGems = 1;
         cave.numTasks = 3;
         cave.map[LAYER_BASE][1][1] = TASK_DOOR_GEMS;
         cave.SetObject(1, 1, TASK_DOOR_GEMS);
       },
       100,
       &fxGem,
       {{msgGem, 0}},
       [](const TGameLevel& cave, const TPlayer&) {
         EXPECT_EQ(cave.numGems, 0);
         EXPECT_EQ(cave.numTasks, 2);
         EXPECT_EQ(cave.map[LAYER_BASE][1][1], EMPTY);
         ASSERT_EQ(TStarBurst::starList.size(), 1u);
         // The door's burst is the single entry in the list, so the gem itself adds none.
         EXPECT_EQ(TStarBurst::starList[0]->num, 8);
       }},
      {"earth scores one point and makes no sound",
       EARTH,
       [](TGameLevel& cave, TPlayer&) {
         // One earth remains after this pick-up, so the 5000 must not be paid yet and the score
         // rises by 1.
         cave.numEarth = 2;
         cave.earthBonus = 5000;
       },
       1,
       nullptr,
       {},
       [](const TGameLevel& cave, const TPlayer&) { EXPECT_EQ(cave.numEarth, 1); }},
      {"the last earth adds the earth bonus",
       EARTH,
       [](TGameLevel& cave, TPlayer&) {
         // This earth brings the count to 0, so its own point and the bonus come together: 1 +
         // 5000 = 5001.
         cave.numEarth = 1;
         cave.earthBonus = 5000;
       },
       5001,
       nullptr,
       {{msgEarth, 0}},
       nothing},
      {"a key opens the safes of its colour",
       KEY_2,
       [](TGameLevel& cave, TPlayer&) {
         // Safe colours are indexed from 0, so KEY_2 and SAFE_2 belong to safes[1]. Two cells hold
         // this colour while numSafes is 1, so opening both takes one off the count, not two.
         cave.safes[1] = 1;
         cave.numSafes = 1;
         cave.numTasks = 4;
         cave.map[LAYER_BASE][1][3] = SAFE_2;
         cave.SetObject(1, 3, SAFE_2);
         cave.map[LAYER_BASE][2][3] = SAFE_2;
         cave.SetObject(2, 3, SAFE_2);
         cave.map[LAYER_BASE][3][3] = TASK_DOOR_SAFES;
         cave.SetObject(3, 3, TASK_DOOR_SAFES);
       },
       300,
       &fxKey,
       {{msgKey, 0}},
       [](const TGameLevel& cave, const TPlayer&) {
         EXPECT_EQ(cave.safes[1], 0);
         EXPECT_EQ(cave.numSafes, 0);
         EXPECT_EQ(cave.numTasks, 3);
         EXPECT_EQ(cave.map[LAYER_BASE][1][3], GEM);
         EXPECT_EQ(cave.map[LAYER_BASE][2][3], GEM);
         // The opened safe must hold a real gem object, not just the gem code in the base layer.
         EXPECT_NE(TGem::map[2][3], nullptr);
         EXPECT_EQ(cave.map[LAYER_BASE][3][3], EMPTY);
       }},
      {"a second key of an opened colour only scores",
       KEY_1,
       [](TGameLevel& cave, TPlayer&) {
         // The remaining safe belongs to index 2, while KEY_1 stands for index 0. The key must
         // leave the other colour's count and the tasks alone.
         cave.numSafes = 1;
         cave.safes[2] = 1;
         cave.numTasks = 4;
       },
       300,
       &fxKey,
       {{msgKey, 0}},
       [](const TGameLevel& cave, const TPlayer&) {
         EXPECT_EQ(cave.numSafes, 1);
         EXPECT_EQ(cave.numTasks, 4);
       }},
      {"a heart gives a life",
       HEART,
       [](TGameLevel&, TPlayer& p) { p.lives = 98; },
       0,
       &fxLife,
       {},
       [](const TGameLevel&, const TPlayer& p) {
         // From 98 the heart still adds a life. At 99, in the next row, it pays 10000 points
         // instead and the number stays put.
         EXPECT_EQ(p.lives, 99);
         ASSERT_EQ(TStarBurst::starList.size(), 1u);
         EXPECT_EQ(TStarBurst::starList[0]->img, starLife);
       }},
      {"a heart at 99 lives gives 10000 points",
       HEART,
       [](TGameLevel&, TPlayer& p) { p.lives = 99; },
       10000,
       &fxLife,
       {{msgBigBonus, 0}},
       [](const TGameLevel&, const TPlayer& p) { EXPECT_EQ(p.lives, 99); }},
      {"a letter with letters left",
       BONUS_LETTER_2,
       [](TGameLevel& cave, TPlayer&) { cave.numBonus = 2; },
       500,
       &fxBonus,
       {{msgLetter, 0}},
       [](const TGameLevel& cave, const TPlayer&) { EXPECT_EQ(cave.numBonus, 1); }},
      {"the fifth letter gives 5500 and two pictures",
       BONUS_LETTER_5,
       [](TGameLevel& cave, TPlayer&) { cave.numBonus = 1; },
       5500,
       &fxBonus,
       {{msgBigBonus, -16}, {msgLetter, 16}},
       nothing},
      {"the map",
       MAP,
       none,
       50,
       &fxMap,
       {{msgMap, 0}},
       [](const TGameLevel& cave, const TPlayer&) { EXPECT_EQ(cave.gotMap, 1); }},
      {"a timer reset gives back the starting time",
       TIMER_RESET,
       [](TGameLevel& cave, TPlayer&) {
         cave.initialTime = 130;  // carried seconds included
         cave.time = 12;
         // The clock runs at 200 updates a second, and the extra 7 leaves it partway through one.
         // The reset must drop that remainder too, giving exactly 130 * 200 = 26000.
         cave.mTime = 12 * 200 + 7;
       },
       0,
       &fxClock,
       {},
       [](const TGameLevel& cave, const TPlayer&) {
         EXPECT_EQ(cave.time, 130);
         EXPECT_EQ(cave.mTime, 130 * 200);
       }},
      {"the skull kills and the cell is the player's",
       SKULL,
       none,
       0,
       &fxDeath,
       {},
       [](const TGameLevel& cave, const TPlayer& p) {
         // The skull takes the normal route of a pick-up, so the cell is claimed although the
         // player dies. The deaths in ArrivingWhereThePlayerCannotStay leave the cell unclaimed.
         EXPECT_EQ(p.dying, deathKilled);
         EXPECT_EQ(cave.map[LAYER_OBJECT][kX][kY], PLAYER);
       }},
      {"an idle exit switch is plain floor",
       EXIT_SWITCH_IDLE,
       none,
       0,
       nullptr,
       {},
       [](const TGameLevel& cave, const TPlayer&) {
         EXPECT_EQ(cave.map[LAYER_BASE][kX][kY], EXIT_SWITCH_IDLE);
         EXPECT_EQ(cave.exitOpen, 0);
       }},
      {"a live exit switch opens the exit",
       EXIT_SWITCH_ACTIVE,
       [](TGameLevel& cave, TPlayer&) {
         // The open exit is one of the tasks, so using the switch takes numTasks from 1 to 0. It
         // also uses up exitKey and turns the switch back to its idle tile.
         cave.exitKey = 1;
         cave.numTasks = 1;
         cave.switchActive = 1;
       },
       0,
       &fxExit,
       {},
       [](const TGameLevel& cave, const TPlayer&) {
         EXPECT_EQ(cave.exitOpen, 1);
         EXPECT_EQ(cave.exitKey, 0);
         EXPECT_EQ(cave.numTasks, 0);
         EXPECT_EQ(cave.map[LAYER_BASE][kX][kY], EXIT_SWITCH_IDLE);
         EXPECT_EQ(cave.map[LAYER_BASE][cave.exitX][cave.exitY], EXIT_OPEN);
       }},
  };
  for (const TPickUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row starts from a newly prepared cave, because the row before has changed its counters
    // and tiles.
    StartCave(0);
    // Star bursts and score messages sit in static lists shared by all rows. They are emptied so
    // that a size of 1 can be put down to this row's arrival.
    TStarBurst::DeleteAll();
    TScoreMessage::DeleteAll();
    c.prepare(*level, nubb());
    // Read after prepare, which is also handed the player, so the difference covers the arrival
    // alone.
    const int score = nubb().score;
    ArriveOn(c.code);
    EXPECT_EQ(nubb().score - score, c.points);
    const std::vector<std::string> sounds = Sounds();
    if (c.sound) {
      // An assertion that stops the test here is needed, because front() on an empty vector is
      // undefined.
      ASSERT_FALSE(sounds.empty());
      // Just the first cue is compared, since a pick-up that also blows a door away can cue a
      // further sound after its own.
      EXPECT_EQ(sounds.front(), (*c.sound)->path);
    } else {
      EXPECT_TRUE(sounds.empty());
    }
    std::vector<TImage> images;
    for (const auto& message : TScoreMessage::scrList) {
      EXPECT_EQ(message->x, 64 * kX);
      // The height is stored relative to the player's row at pixel 128, so a message at 112
      // becomes -16, as for the upper picture of the fifth letter.
      images.push_back({message->img, message->y - 64 * kY});
    }
    EXPECT_EQ(images, c.images);
    EXPECT_EQ(Object(kX, kY), PLAYER);
    c.check(*level, nubb());
  }
}

TEST_F(PlayerArrival, ASoundAtThePlayerStartsCentredOnIt) {
  ArriveOn(GEM);
  const std::vector<TCue> cues = Cues();
  ASSERT_EQ(cues.size(), 1u);
  // The source is the player's own pixel column, 320, so there is no sideways offset and the pan
  // is 0 at full volume.
  EXPECT_EQ(SourceX(cues[0]), 64 * kX);
  EXPECT_EQ(cues[0].pan, 0.0f);
  EXPECT_EQ(cues[0].volume, 1.0f);
}

TEST_F(PlayerArrival, ArrivingWhereThePlayerCannotStayKillsWithoutAPickUp) {
  struct TCase {
    const char* name;
    std::function<void()> prepare;
  } cases[] = {
      {"a base tile barred to the player", [&] { SetCell(kX, kY, TIME_DOOR_CLOSED); }},
      {"a rock moving in",
       [&] {
         // A gem is laid beneath the danger on purpose: if the pick-up ran before the death check,
         // the score would rise and the gem would go.
         SetCell(kX, kY, GEM);
         TGem::Create(kX, kY);
         TBoulder::Create(BOULDER, kX, kY);
       }},
      {"deadly gloop",
       [&] {
         SetCell(kX, kY, GEM);
         TGem::Create(kX, kY);
         // The last argument makes this gloop deadly. With 0, as in GloopStillGrowingIsNoDanger,
         // it does no harm.
         TGloop::Create(kX, kY, 1);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCave(0);
    c.prepare();
    // The object code is noted after prepare, so the later comparison shows that the arrival did
    // not write PLAYER over it.
    const int score = nubb().score, object = Object(kX, kY);
    Arrive();
    EXPECT_EQ(nubb().dying, deathKilled);
    EXPECT_EQ(nubb().score, score);
    EXPECT_EQ(Object(kX, kY), object) << "the cell is not claimed";
    // Holds in both directions: a gem seen in the object layer must still be in the base layer,
    // and where none was seen the base must not hold one either.
    EXPECT_EQ(level->map[LAYER_BASE][kX][kY] == GEM, object == GEM);
  }
}

TEST_F(PlayerArrival, GloopStillGrowingIsNoDanger) {
  SetCell(kX, kY, EMPTY);
  TGloop::Create(kX, kY, 0);
  Arrive();
  EXPECT_EQ(nubb().dying, deathNone);
}

TEST_F(PlayerArrival, ATransporterStartsTheJourneyAndTheLastBlowsItsDoors) {
  level->map[LAYER_BASE][1][1] = TASK_DOOR_TRANSPORTERS;
  level->SetObject(1, 1, TASK_DOOR_TRANSPORTERS);
  // transRecords is the number of records to look through, numTrans the number still to be used.
  // They start equal, and the journey lowers numTrans while the record stays in its place.
  level->numTrans = level->transRecords = 1;
  level->numTasks = 2;
  // A record holds the transporter's cell and then its destination, here from (5, 2) to (2, 3).
  level->trans[0][0] = kX;
  level->trans[0][1] = kY;
  level->trans[0][2] = 2;
  level->trans[0][3] = 3;
  ArriveOn(TRANSPORTER);
  EXPECT_EQ(teleport, teleDepart);
  EXPECT_EQ(teleCount, TELE_FADE_UPDATES);
  EXPECT_EQ(nubb().teleX, kX);
  EXPECT_EQ(nubb().teleY, kY);
  // The map position jumps to the destination at once, while teleX and teleY remember the
  // transporter's cell and oldx the pixel where the glide begins.
  EXPECT_EQ(nubb().mapX, 2);
  EXPECT_EQ(nubb().mapY, 3);
  EXPECT_EQ(nubb().oldx, 64 * kX);
  // The glide's speed is the pixel distance divided by 64 updates: -192 / 64 = -3 across and 64 /
  // 64 = 1 down.
  EXPECT_FLOAT_EQ(teleXdir, (128.0f - 320.0f) / 64.0f);
  EXPECT_FLOAT_EQ(teleYdir, (192.0f - 128.0f) / 64.0f);
  EXPECT_EQ(level->trans[0][0], -1);
  EXPECT_EQ(level->numTrans, 0);
  EXPECT_EQ(level->numTasks, 1);
  EXPECT_EQ(nubb().score, 300);
  EXPECT_EQ(Object(2, 3), PLAYER);  // the destination is claimed at once
  EXPECT_EQ(Base(1, 1), EMPTY);
  EXPECT_EQ(PlayCount(fxTeleportOut), 1);
  EXPECT_EQ(PlayCount(fxExplosion), 1);  // the task door
  ASSERT_EQ(TScoreMessage::scrList.size(), 1u);
  // The transporter is worth 300 like a key, and it shows the same picture.
  EXPECT_EQ(TScoreMessage::scrList[0]->img, msgKey);
}

TEST_F(PlayerArrival, AUsedTransporterIsPlainFloor) {
  level->transRecords = 1;
  // An x of -1 marks a used record. It can match no cell, so the arrival finds no journey although
  // y still fits.
  level->trans[0][0] = -1;
  level->trans[0][1] = kY;
  ArriveOn(TRANSPORTER);
  EXPECT_EQ(teleport, teleNone);
  EXPECT_EQ(nubb().mapX, kX);
  EXPECT_EQ(nubb().score, 0);
}

TEST_F(PlayerArrival, APressurePadFiresAtItsTarget) {
  level->numPads = 1;
  level->pads[0][0] = kX;
  level->pads[0][1] = kY;
  // The last two entries are the target cell. Firing sets the record's x to -1 and clears the
  // pad's tile, so it cannot go off a second time.
  level->pads[0][2] = 1;
  level->pads[0][3] = 1;
  ArriveOn(PRESSURE_PAD);
  EXPECT_EQ(level->pads[0][0], -1);
  EXPECT_EQ(Base(kX, kY), EMPTY);
  EXPECT_EQ(Object(kX, kY), PLAYER);
  ASSERT_EQ(TPadMessage::msgList.size(), 1u);
}

// --- level completion ------------------------------------------------------

// Three levels, so that completing the second leaves one.
const char* const THREE_LEVELS = R"(level
map
#######
#.....#
#...@.#
#....E#
#######

end
level
version 7
map
#######
#.....#
#...@.#
#....E#
#######

end
level
map
#######
#.....#
#...@.#
#....E#
#######

end
)";

class LevelCompletion : public PlayerArrival {
 protected:
  void SetUp() override {
    // Calls the grandparent's SetUp and so skips StartCave(0), since these tests start their own
    // three-level set.
    TPlayerTest::SetUp();
    // Index 1 is the second level, which the completion screen numbers 2, with one level left out
    // of three.
    StartGame(THREE_LEVELS, 1);
    nubb().currentLevel = 1;
  }
};

TEST_F(LevelCompletion, AGameFillsTheLevelCompleteSlots) {
  level->time = 29;
  level->initialTime = 90;
  level->gotMap = 1;
  nubb().mapBonus = 3500;
  nubb().lifeBonus = 8000;
  // The slots are filled with -7 so that those the completion does not write can be told from
  // those it sets to 0.
  for (int slot = 0; slot < 10; ++slot) tempVars[slot] = -7;
  ArriveOn(EXIT_OPEN);
  EXPECT_EQ(tempVars[tvTimeBonus], 2900);
  EXPECT_EQ(tempVars[tvMapBonus], 3500);
  EXPECT_EQ(tempVars[tvLifeBonus], 8000);
  // The time bonus is 100 a second, 29 * 100 = 2900, so the total is 2900 + 3500 + 8000 = 14400.
  EXPECT_EQ(tempVars[tvBonusTotal], 14400);
  EXPECT_EQ(tempVars[4], -7);  // untouched
  EXPECT_EQ(tempVars[tvLevelNumber], 2);
  EXPECT_EQ(tempVars[tvLevelsLeft], 1);
  EXPECT_EQ(tempVars[7], -7);
  EXPECT_EQ(tempVars[8], -7);
  EXPECT_EQ(tempVars[tvCarriedTime], 32);  // 29 of 90 seconds, truncated
  EXPECT_EQ(screenDelay, 800);
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_COMPLETE);
  EXPECT_EQ(fadeRequest, 1.0f);
  EXPECT_EQ(textFade, 0.0f);
  EXPECT_EQ(textFadeRequest, 1.0f);
}

TEST_F(LevelCompletion, TheMapBonusIsPaidOnlyForACollectedMap) {
  level->gotMap = 0;
  nubb().mapBonus = 5000;
  nubb().lifeBonus = 10000;
  level->time = 0;
  ArriveOn(EXIT_OPEN);
  EXPECT_EQ(tempVars[tvMapBonus], 0);
  // The 5000 of the uncollected map is left out and no time remains, so the life bonus is the
  // whole total.
  EXPECT_EQ(tempVars[tvBonusTotal], 10000);
}

TEST_F(LevelCompletion, TheCarriedPercentageIsWholeAndSafe) {
  struct TCase {
    int left, start, percent;
  } cases[] = {{29, 90, 32}, {90, 90, 100}, {29, 100, 29}, {57, 100, 57}, {0, 60, 0}, {0, 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " of " << c.start);
    StartGame(THREE_LEVELS, 1);
    level->time = c.left;
    level->initialTime = c.start;
    ArriveOn(EXIT_OPEN);
    EXPECT_EQ(tempVars[tvCarriedTime], c.percent);
  }
}

TEST_F(LevelCompletion, TheCurrentProfileRecordsTheLevelOfASavedSet) {
  TProfile reader;
  reader.name = "Anna";
  profile = &reader;
  levelSet->filename = "Three";
  levelSet->saved = 1;
  ArriveOn(EXIT_OPEN);
  ASSERT_EQ(reader.setList.size(), 1u);
  EXPECT_EQ(reader.setList[0]->name, "Three");
  // The profile stores the level's version, 7 in the source, under the level's index. The first
  // level was not completed and stays 0.
  EXPECT_EQ(reader.setList[0]->played[1], 7);
  EXPECT_EQ(reader.setList[0]->played[0], 0);

  // A set that has no file of its own is not recorded.
  TProfile other;
  profile = &other;
  levelSet->saved = 0;
  ArriveOn(EXIT_OPEN);
  EXPECT_TRUE(other.setList.empty());
  // The profile is a local object, so the global pointer must let go of it before the test
  // returns.
  profile = nullptr;
}

TEST_F(LevelCompletion, ALessonEndsWithoutBonusesAndTheLastLessonWaitsLonger) {
  tutLevels = SetFromSource(THREE_LEVELS);
  gameState = STATE_TUTORIAL;
  for (int lesson = 0; lesson < 3; ++lesson) {
    SCOPED_TRACE(lesson);
    for (int slot = 0; slot < 10; ++slot) tempVars[slot] = -7;
    // Only the lesson number changes; the cave stays loaded. Lesson 2 is the last of the three in
    // tutLevels, which doubles the delay from 400 to 800.
    nubb().currentLevel = lesson;
    ArriveOn(EXIT_OPEN);
    EXPECT_EQ(screenDelay, lesson == 2 ? 800 : 400);
    EXPECT_EQ(gameScreen, SCREEN_LEVEL_COMPLETE);
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(tempVars[slot], -7);
  }
}

}  // namespace
