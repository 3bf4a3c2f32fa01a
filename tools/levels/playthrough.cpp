#include "playthrough.h"

#include <algorithm>
#include <map>

#include "cave/game_level.h"
#include "cave/level_source.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "cave/random.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/media_load.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "render/tile_anims.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "support/headless.h"
#include "ui/profile.h"

namespace playthrough {

namespace {

// The main loop's backdrop fade, per tick.
constexpr float kFadeStep = 0.005f;
// Standing time after a recording's end before its result counts.
constexpr int kTicksAfterEnd = 2 * TICKS_PER_SECOND;
// The demo that walks into its exit starts over at once, with its clock
// full again: that restart is its completion.
bool demoRestarted = false;

int StateOf(TMode mode) {
  switch (mode) {
    case TMode::tutorial:
      return STATE_TUTORIAL;
    case TMode::demo:
      return STATE_DEMO;
    default:
      return STATE_GAME;
  }
}

// The source character of a running cave's code: walls of any shape or
// style as their family's character.
char CharacterOf(int code) {
  static const std::map<int, char> keys = [] {
    std::map<int, char> byCode;
    for (const auto& [character, c] : DefaultMapKeys()) byCode[c] = character;
    return byCode;
  }();
  if (code == MONSTER) return 'M';
  if (code == MOVING_ROCK) return 'o';
  if (code == CRACKED_EGG) return 'e';
  if (code == EXIT_OPEN) return 'E';
  if (code == EXIT_SWITCH_ACTIVE) return 's';
  if ((code >= WALL_SET1 && code < WALL_SET0) || (code >= 108 && code < 118)) return '%';
  if ((code >= WALL_SET0 && code < WALL_SET3) || (code >= 118 && code < 150)) return '#';
  if (code >= WALL_SET3 && code < WALL_SET2) return 'H';
  if ((code >= WALL_SET2 && code < PLAYER) || (code >= 150 && code < 166)) return '+';
  const auto found = keys.find(code);
  return found == keys.end() ? '?' : found->second;
}

}  // namespace

bool SetUp(const std::string& dataFolder, std::string* why) {
  plat::THeadlessBackend& backend = plat::InstallHeadless();
  backend.clockStep = 1;
  ResetSettings();
  fxVolume = 0;
  pathGameData = dataFolder;
  pathLevelsBackup = dataFolder + "Levels/";
  for (const char* file :
       {"Gfx/map64.png", "Gfx/nasties.png", "Gfx/animData.ini", "Gfx/tileData.ini"}) {
    if (plat::FileType(dataFolder + file) != plat::FILETYPE_FILE) {
      if (why) *why = dataFolder + file + " is missing";
      return false;
    }
  }
  scrWidth = 1024;
  scrHeight = 768;
  if (!plat::Graphics(scrWidth, scrHeight, 0, 60)) {
    if (why) *why = "no screen";
    return false;
  }
  LoadMedia(1);
  InitObjectTables();
  if (!ReadCharacterAnims(dataFolder + "Gfx/animData.ini") ||
      !ReadTileAnims(dataFolder + "Gfx/tileData.ini")) {
    if (why) *why = "the animation tables cannot be read";
    return false;
  }
  std::copy(&defaultCtrlConfig[0][0], &defaultCtrlConfig[0][0] + DEVICE_COUNT * CONTROL_COUNT,
            &currentCtrlConfig[0][0]);
  currentController = DEVICE_KEYBOARD;
  joypadsConnected = 0;
  autoPlay = 1;
  profile = nullptr;
  TCounters::Init();
  return true;
}

void TearDown() {
  EmptyCaveLists();
  level.reset();
  player.reset();
  levelSet.reset();
  tutLevels.reset();
  demoSet.reset();
  bufferGame.reset();
  bufferDemo.reset();
}

void StartLevel(const TLevelSet& set, int index, TMode mode, uint32_t seed) {
  const int state = StateOf(mode);
  auto copy = std::make_unique<TLevelSet>(set);
  if (mode == TMode::game) levelSet = std::move(copy);
  if (mode == TMode::tutorial) tutLevels = std::move(copy);
  if (mode == TMode::demo) demoSet = std::move(copy);
  gameState = state;
  mainMenus = 0;  // a game, a lesson, or the demo watched from the menu
  gameScreen = SCREEN_NONE;
  fadeLevel = fadeRequest = 0;
  teleport = teleNone;
  autoSpeed = 1;
  showHUD = 1;
  tempVars[tvCarriedTime] = 0;
  plat::FlushKeys();
  level = std::make_unique<TGameLevel>();
  player = std::make_unique<TPlayer>();
  bufferGame = TGameRecorder::Init(0);
  bufferDemo = TGameRecorder::Init(0);
  player->Init(index, state);
  player->Reset(1);
  level->lastLevel = -1;
  level->newLife = 100000;
  SeedRand(int32_t(seed));
  level->Prepare(index, state);
  demoRestarted = false;
}

void CueRecording(const TGameRecorder& recording, TMode mode) {
  TGameRecorder& into = mode == TMode::demo ? *bufferDemo : *bufferGame;
  into = recording;
  into.lastIndex = 0;
  into.Cue();
  player->isAuto = 1;
}

void Tick() {
  const int times = autoSpeed;
  for (int i = 0; i < times; ++i) {
    const int clock = level->mTime;
    player->Update();
    level->Update();
    if (gameState == STATE_DEMO && level->mTime > clock) demoRestarted = true;
  }
  if (fadeLevel < fadeRequest) fadeLevel = std::min(fadeRequest, fadeLevel + kFadeStep);
  if (fadeLevel > fadeRequest) fadeLevel = std::max(fadeRequest, fadeLevel - kFadeStep);
}

TState State() {
  TState state;
  state.death = player->dying;
  state.x = player->mapX;
  state.y = player->mapY;
  state.time = level->time;
  state.tasks = level->numTasks;
  state.gems = level->numGems;
  state.completed = demoRestarted || (player->dying == deathNone && player->stepCount == 0 &&
                                      teleport == teleNone && level->exitOpen != 0 &&
                                      player->mapX == level->exitX && player->mapY == level->exitY);
  return state;
}

std::string Picture() {
  std::string picture;
  for (int y = 0; y < level->height; ++y) {
    for (int x = 0; x < level->width; ++x) picture += CharacterOf(level->map[LAYER_OBJECT][x][y]);
    picture += '\n';
  }
  const auto mark = [&](int x, int y, char c) {
    if (level->Inside(x, y)) picture[size_t(y * (level->width + 1) + x)] = c;
  };
  for (const TPulsator& pulsator : TPulsator::pulsatorList) mark(pulsator.mapX, pulsator.mapY, '&');
  mark(player->mapX, player->mapY, '@');
  return picture;
}

TOutcome PlayRecording(const TLevelSet& set, int index, TMode mode, uint32_t seed,
                       const TGameRecorder& recording) {
  StartLevel(set, index, mode, seed);
  CueRecording(recording, mode);
  // Each clock pick-up can give the whole time back once more.
  const TLevel& stored = set.levels[size_t(index)];
  int clocks = 0;
  for (int x = 0; x < stored.width; ++x)
    for (int y = 0; y < stored.height; ++y) clocks += stored.map[x][y] == TIMER_RESET;
  const int seconds = stored.timeLimit * (1 + clocks);
  const int limit = (seconds > 0 ? seconds + 10 : 3600) * TICKS_PER_SECOND;
  TOutcome outcome;
  int afterEnd = 0;
  while (outcome.ticks < limit) {
    Tick();
    ++outcome.ticks;
    outcome.state = State();
    if (outcome.state.completed || outcome.state.death != deathNone) break;
    if (!player->isAuto && ++afterEnd > kTicksAfterEnd) break;
  }
  return outcome;
}

bool ReadRecording(const std::string& path, TGameRecorder& recording) {
  if (plat::FileType(path) != plat::FILETYPE_FILE) return false;
  recording = TGameRecorder();
  recording.LoadDemo(path);
  return true;
}

std::vector<uint8_t> RecordingBytes(const TGameRecorder& recording) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < TGameRecorder::SIZE; ++i) {
    const int run = recording.bufferCount[i];
    bytes.push_back(recording.buffer[i]);
    for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(uint32_t(run) >> (8 * b)));
    if (recording.buffer[i] == REC_END) break;
  }
  return bytes;
}

}  // namespace playthrough
