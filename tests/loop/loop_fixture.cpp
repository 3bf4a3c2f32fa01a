/*
 * Gives each loop test a fresh game in the process-wide globals and clears it afterwards. SetUp
 * works from the backend and screen through the settings and tables to the globals, the new game
 * and its level set; TearDown leaves the clearing to ReleaseGame. Tests then drive the loop
 * directly through Ticks or by the fake clock through RunUntil.
 */
#include "loop_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cave/game_level.h"
#include "cave/level_source.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "cave/recorder.h"
#include "loop/loop.h"
#include "media/display_modes.h"
#include "platform/display.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "startup/settings.h"
#include "ui/profile.h"

// A missing file is reported, yet its empty text still goes to the parser. GoogleTest's ASSERT
// macros cannot leave a function that returns a value, so after a failed parse the caller gets a
// null set.
std::unique_ptr<TLevelSet> FixtureSet(const std::string& name) {
  std::ifstream in(std::string(QUARMOTH_SOURCE_DIR) + "/tests/loop/fixtures/" + name);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::unique_ptr<TLevelSet> set = ParseLevelSource(text.str(), &error);
  EXPECT_TRUE(set) << name << ": " << error;
  return set;
}

void ResetLoopState() {
  exitGame = 0;
  gameState = STATE_TITLE;
  mainMenus = 1;
  gameScreen = SCREEN_NONE;
  gamePaused = lostFocus = pauseResume = 0;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 0;
  fromPreviousScr = SCREEN_NONE;
  screenDelay = scorePosition = 0;
  scoresPage = scoresPages = scoresWidth = 0;
  gameTime = systemTime = logicCycles = logicStartTime = logicTime = 0;
  frameCount = frameStartTime = FPS = 0;
  showinfo = 0;
  autoSpeed = 1;
  deathMessage = deathNone;
  showHUD = 1;
  teleport = teleNone;
}

void TLoopTest::SetUp() {
  backend = &plat::InstallHeadless();
  backend->now = 1000;
  // Frames that go out at once, without waiting for a vertical blank, so
  // the fake clock moves only when a test moves it.
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 0));
  ResetSettings();
  vSync = 0;
  SetDefaultControls();
  currentController = DEVICE_KEYBOARD;
  joypadsConnected = 0;
  fxVolume = 0;
  scrWidth = 1024;
  scrHeight = 768;
  InitObjectTables();
  ASSERT_TRUE(ReadCharacterAnims(std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/animData.ini"));
  ResetLoopState();
  NewGame();
  levelSet = FixtureSet("flow.txt");
  // ResetLoopState left the loop's clocks at 0 while the fake clock stands at 1000. Bringing them
  // together last keeps a test's early passes from running a burst of ticks.
  ResetTime();
}

void NewGame() {
  for (int& value : tempVars) value = 0;
  level = std::make_unique<TGameLevel>();
  player = std::make_unique<TPlayer>();
  bufferGame = TGameRecorder::Init(0);
  bufferDemo = TGameRecorder::Init(0);
  THUD::hud.reset();
  TCounters::Init();
  TProfile::profileList.clear();
  TProfile::Load("Anna");
}

void ReleaseGame() {
  EmptyCaveLists();
  level.reset();
  player.reset();
  levelSet.reset();
  demoSet.reset();
  tutLevels.reset();
  bufferGame.reset();
  bufferDemo.reset();
  THUD::hud.reset();
  TProfile::profileList.clear();
  profile = nullptr;
  TFX::fxList.clear();
  ResetLoopState();
}

void TLoopTest::TearDown() {
  ReleaseGame();
}

void TLoopTest::StartGame(int index) {
  textFade = 0;
  fadeRequest = 1;
  InitGame(index, STATE_GAME);
}

void TLoopTest::Ticks(int count) {
  for (int i = 0; i < count; ++i) LogicTick();
}

// The condition is tested before each pass and once more after the last, so a limit of 20 allows
// four passes of 5 ms and five tests.
bool TLoopTest::RunUntil(const std::function<bool()>& done, int limitMs) {
  for (int elapsed = 0; elapsed < limitMs; elapsed += TICK_MS) {
    if (done()) return true;
    backend->Advance(TICK_MS);
    LoopPass();
  }
  return done();
}
