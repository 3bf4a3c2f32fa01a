#include "playthrough.h"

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
#include "platform/input.h"
#include "platform/platform.h"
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

// Standing time after a recording's end before its result counts.
constexpr int TICKS_AFTER_END = 2 * TICKS_PER_SECOND;
// More than the intro's text fade, the press and the fade to play take.
constexpr int INTRO_TICKS = 1000;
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

// The wall families, base and styled, by their source characters.
struct TWallRun {
  int first, count;
  char character;
};
constexpr TWallRun WALL_RUNS[] = {
    {WALL_SET1, WALL_SET1_SHAPES, '%'},       {WALL_SET1_STYLE1, WALL_SET1_SHAPES, '%'},
    {WALL_SET0, WALL_SET_SHAPES, '#'},        {WALL_SET0_STYLE1, WALL_SET_SHAPES, '#'},
    {WALL_SET0_STYLE2, WALL_SET_SHAPES, '#'}, {WALL_SET3, WALL_SET_SHAPES, 'H'},
    {WALL_SET2, WALL_SET_SHAPES, '+'},        {WALL_SET2_STYLE1, WALL_SET_SHAPES, '+'},
};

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
  for (const TWallRun& run : WALL_RUNS)
    if (code >= run.first && code < run.first + run.count) return run.character;
  const auto found = keys.find(code);
  return found == keys.end() ? '?' : found->second;
}

// Through the level's intro as a player goes: fire once its text is fully
// shown, then the fade of the backdrop to play.
void PlayIntro() {
  for (int i = 0; i < INTRO_TICKS && (gameScreen != SCREEN_NONE || fadeLevel != 0); ++i) {
    if (gameScreen == SCREEN_LEVEL_INTRO && textFade == 1.0f && textFadeRequest == 1.0f) {
      plat::input::PressKey(plat::KEY_ENTER);
      plat::input::ReleaseKey(plat::KEY_ENTER);
    }
    Tick();
  }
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
  SetDefaultControls();
  DetectJoysticks();
  profile = nullptr;
  gamePaused = lostFocus = 0;  // a program in the foreground, not paused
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
  auto copy = std::make_unique<TLevelSet>(set);
  if (mode == TMode::game) levelSet = std::move(copy);
  if (mode == TMode::tutorial) tutLevels = std::move(copy);
  if (mode == TMode::demo) demoSet = std::move(copy);
  // Each level starts on a cave, a player and recorders of its own.
  level = std::make_unique<TGameLevel>();
  player = std::make_unique<TPlayer>();
  bufferGame = TGameRecorder::Init(0);
  bufferDemo = TGameRecorder::Init(0);
  // The menus hand over with the backdrop up and the intro's text still to
  // come; nothing draws a random number until the cave is prepared.
  fadeLevel = fadeRequest = 1.0f;
  textFade = 0.0f;
  SeedRand(int32_t(seed));
  if (mode == TMode::demo) {
    // As the extras menu's "Watch Demo" starts it.
    mainMenus = 0;
    gameScreen = SCREEN_DEMO_START;
  } else {
    FlushAll();
    InitGame(index, StateOf(mode));
  }
  PlayIntro();
  demoRestarted = false;  // the demo's first start is no restart
}

void CueRecording(const TGameRecorder& recording, TMode mode) {
  TGameRecorder& into = mode == TMode::demo ? *bufferDemo : *bufferGame;
  into = recording;
  into.lastIndex = 0;
  into.Cue();
  player->isAuto = 1;
}

void Tick() {
  const int clock = level->mTime;
  LogicTick();
  if (gameState == STATE_DEMO && level->mTime > clock) demoRestarted = true;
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
    if (!player->isAuto && ++afterEnd > TICKS_AFTER_END) break;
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
