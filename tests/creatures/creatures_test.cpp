/*
 * Builds a repeatable cave for each test: SetUp resets the shared globals, PrepareSource parses
 * level text and prepares it, and Tick, StepPlayer and Spawn then drive or alter the result. The
 * inhabitants live in static lists outside the level object, so they are emptied both before and
 * after a test. Recorded sounds and draw calls are dropped once the level is prepared, so CallsOf
 * and FramesOf report only what came after that or after a later clear.
 */
#include "creatures_test.h"

#include <filesystem>

#include "cave/level_set.h"
#include "cave/level_source.h"
#include "cave/random.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/tile_anims.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/settings.h"

namespace creatures_test {

std::string Level(const std::string& rows, const std::string& settings,
                  const std::string& records) {
  // The rows already end in a newline, so the one added here leaves a blank line between the map
  // and the records.
  return std::string("key ") + ROLL_LEFT_WALL + " 57\nkey " + ROLL_RIGHT_WALL + " 58\nlevel\n" +
         settings + "map\n" + rows + "\n" + records + "end\n";
}

}  // namespace creatures_test

namespace {

using creatures_test::DISC_RADIUS;

// A sheet of frames of w x h pixels, each opaque where `shape` says so,
// with the handle at the frame's centre as the game's sheets have it.
template <typename F>
plat::ImageRef Sheet(int frames, int w, int h, F shape) {
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = shape(x, y) ? 0xffffffffu : 0;
  // All frames share the same pixels, so a test tells them apart by the frame number in a draw
  // call and not by the picture.
  plat::ImageRef image =
      plat::CreateImage(w, h, std::vector<std::vector<uint32_t>>(size_t(frames), pixels));
  plat::MidHandleImage(*image);
  return image;
}

bool Disc(int x, int y) {
  // The centre lies between pixels 31 and 32, so doubling keeps the offsets whole: x = 31 gives -1
  // and x = 32 gives 1. The limit is doubled too, 4 * 24 * 24 = 2304, and in the middle rows the
  // disc spans x = 8 to 55.
  const int dx = 2 * x + 1 - 64, dy = 2 * y + 1 - 64;  // twice the offset from the centre
  return dx * dx + dy * dy < 4 * DISC_RADIUS * DISC_RADIUS;
}
bool Solid(int, int) {
  return true;
}

void InstallImages() {
  // Static, so the first test builds the sheets and later ones reuse them; only the game's globals
  // are assigned anew.
  static const plat::ImageRef tiles = Sheet(190, 64, 64, Solid);
  static const plat::ImageRef nasties = Sheet(64, 64, 64, Disc);
  static const plat::ImageRef nubb = Sheet(56, 64, 64, Disc);
  static const plat::ImageRef gems = Sheet(6, 64, 64, Solid);
  static const plat::ImageRef shimmer = Sheet(21, 64, 64, Solid);
  static const plat::ImageRef gloop = Sheet(13, 32, 32, Solid);
  static const plat::ImageRef animTiles = Sheet(8, 64, 64, Solid);
  imgTiles = tiles;
  imgNasties = nasties;
  imgNubb = nubb;
  imgGems = gems;
  imgShimmer = shimmer;
  imgGloop = gloop;
  imgAnimTiles = animTiles;
}

// Monster rows: idle 1, 2; left 5, 6; right 9, 10; up 13, 14; down 17, 18;
// the pulsator row frames 20, 21, 22. Eyes off; frame 46 the first eye.
void InstallAnims() {
  // Each row holds the ticks per frame, then its frames, then -1 as the end.
  const std::vector<std::vector<int>> rows = {{15, 1, 2, -1},  {8, 5, 6, -1},
                                              {8, 9, 10, -1},  {8, 13, 14, -1},
                                              {8, 17, 18, -1}, {12, 20, 21, 22, -1}};
  for (size_t r = 0; r < rows.size(); ++r) {
    std::fill(std::begin(monsterAnims[r]), std::end(monsterAnims[r]), 0);
    std::copy(rows[r].begin(), rows[r].end(), monsterAnims[r]);
  }
  monsterType = mTypeAnimated;
  imgEye = 46;
  monsterEyeX = 10;
  monsterEyeY = 6;
  nubbCollisionImage = 0;
}

void EmptyInhabitants() {
  TGem::DeleteAll();
  TBoulder::DeleteAll();
  TPulsator::DeleteAll();
  TMonster::DeleteAll();
  TGloop::DeleteAll();
}

}  // namespace

void TCreaturesTest::SetUp() {
  backend = &plat::InstallHeadless();
  InitObjectTables();
  InstallImages();
  InstallAnims();
  StandInSounds();
  ResetSettings();
  fxVolume = 1;  // the channels' volumes are the callers'
  scrWidth = 1024;
  scrHeight = 768;
  level = std::make_unique<TGameLevel>();
  player = std::make_unique<TPlayer>();
  player->lives = 3;
  TCounters::Init();
  gameState = STATE_GAME;
  gameScreen = SCREEN_NONE;
  mainMenus = 0;
  fadeLevel = 0;
  fadeRequest = 0;
  teleport = teleNone;
  tempVars[tvCarriedTime] = 0;
  // A fixed seed makes the random delays the same in each run.
  SeedRand(20240611);
  EmptyInhabitants();
  TFX::fxList.clear();
}

void TCreaturesTest::TearDown() {
  EmptyInhabitants();
  TFX::fxList.clear();
  levelSet.reset();
  // A test may have pointed this at an animation on its own stack and left early through a failed
  // assertion, so the pointer must not outlive it.
  tileAnims[GLOOP] = nullptr;
}

void TCreaturesTest::PrepareSource(const std::string& source) {
  std::string error;
  levelSet = ParseLevelSource(source, &error);
  ASSERT_TRUE(levelSet) << error;
  level->lastLevel = -1;
  level->newLife = 100000;
  level->Prepare(0, STATE_GAME);
  backend->audioLog.clear();
  ClearCalls();
}

void TCreaturesTest::Tick(int ticks) {
  for (int i = 0; i < ticks; ++i) {
    // Checked anew each tick, so a death during one tick holds the rocks from the next on, while
    // the cave's own update still runs.
    if (fadeLevel == 0 && player->dying == deathNone && teleport == teleNone) TBoulder::Update();
    level->Update();
  }
}

void TCreaturesTest::PlacePlayer(int x, int y) {
  // The old cell gets its base back only if it still shows the player; whatever else was put there
  // stays.
  if (level->map[LAYER_OBJECT][player->mapX][player->mapY] == PLAYER)
    level->SetObject(player->mapX, player->mapY,
                     level->map[LAYER_BASE][player->mapX][player->mapY]);
  player->mapX = player->oldMapX = x;
  player->mapY = player->oldMapY = y;
  player->x = 64 * x;
  player->y = 64 * y;
  level->SetObject(x, y, PLAYER);
}

void TCreaturesTest::StepPlayer(int dx, int dy) {
  const int fromX = player->mapX, fromY = player->mapY;
  player->mapX += dx;
  player->mapY += dy;
  level->SetObject(player->mapX, player->mapY, PLAYER);
  for (int tick = 0; tick < 32; ++tick) {
    player->x += 2 * dx;
    player->y += 2 * dy;
    // The last of the 32 ticks is held back until the old cell is free, so a rock above it can
    // start falling in that very tick.
    if (tick < 31) Tick();
  }
  // The arrival: the cell left behind is given back before the rocks move.
  level->SetObject(fromX, fromY, level->map[LAYER_BASE][fromX][fromY]);
  Tick();
}

TMonster& TCreaturesTest::Spawn(int x, int y, int state) {
  ++level->numMonsters;
  ++level->numTasks;
  TMonster::Create(x, y);
  TMonster& m = *TMonster::monsterList.Last();
  m.state = state;
  // A hatching monster keeps what Create gave it and leaves its cell unmarked.
  if (state != stateHatching) {
    level->SetObject(x, y, MONSTER);
    m.frame = 1;
    m.frameDelay = m.frameTime = monsterAnims[mAnimIdle][0];
  }
  return m;
}

std::vector<plat::TDrawCall> TCreaturesTest::CallsOf(const plat::ImageRef& image) const {
  // The calls are copied, so the result stays valid after ClearCalls.
  std::vector<plat::TDrawCall> calls;
  for (const auto& call : backend->pending)
    if (call.kind == plat::DrawKind::Image && call.image == image) calls.push_back(call);
  return calls;
}

std::vector<int> TCreaturesTest::FramesOf(const plat::ImageRef& image) const {
  std::vector<int> frames;
  for (const auto& call : CallsOf(image)) frames.push_back(call.frame);
  return frames;
}
