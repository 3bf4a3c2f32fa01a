// The main loop: passes of a batch of fixed 5 ms ticks and one frame, the
// 31-bit clocks, the frame rate, the debug switch, the quit test, the pause
// on a lost focus, and the shutdown.
#include <algorithm>
#include <cstdint>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "render/frame.h"
#include "render/sound.h"
#include "startup/config.h"
#include "startup/log.h"

int exitGame = 0;
int gameState = STATE_TITLE;
int mainMenus = 1;
int gameScreen = SCREEN_NONE;
int gamePaused = 0;
int lostFocus = 0;
int gameTime = 0;
int systemTime = 0;
int logicCycles = 0;
int logicStartTime = 0;
int logicTime = 0;
int frameCount = 0;
int frameStartTime = 0;
int FPS = 0;
size_t maxMem = 0;
int showinfo = 0;

namespace {

// Either system key, or either Ctrl key, held with Q quits.
constexpr int QUIT_MODIFIERS[] = {plat::KEY_LEFT_SYSTEM, plat::KEY_RIGHT_SYSTEM,
                                  plat::KEY_LEFT_CTRL, plat::KEY_RIGHT_CTRL};
constexpr int FPS_WINDOW_MS = 1000;
// While the game is in the background a pass sleeps this long, so that a
// hidden window costs no processor time.
constexpr int BACKGROUND_SLEEP_MS = 10;

int Clock31() {
  return int(plat::Millisecs() & CLOCK_MASK);
}

bool QuitKeysHeld() {
  if (!plat::KeyDown(plat::KEY_Q)) return false;
  return std::any_of(std::begin(QUIT_MODIFIERS), std::end(QUIT_MODIFIERS),
                     [](int key) { return plat::KeyDown(key); });
}

// The cave's share of a tick: the player and the cave, once or, during a
// fast replay, two or three times. The count is fixed for the tick: the
// later repetitions run even when an earlier one stops the cave (a pause, a
// quit) or changes the speed.
void CaveStep() {
  const int repeats = autoSpeed;
  for (int i = 0; i < repeats; ++i) {
    player->Update();
    level->Update();
  }
}

}  // namespace

void LogicTick() {
  logicStartTime = int(plat::Millisecs());
  TFX::Update(ListenerX());
  TMusic::Check();
  if (level && player && level->active) {
    CaveStep();
  } else if (gamePaused) {
    UpdatePause();
  }
  UpdateBackdropFade();
  if (gameScreen >= 0) UpdateOverlay();
  if (mainMenus == 1) UpdateFrontEnd();
  gameTime = int((uint32_t(gameTime) + TICK_MS) & CLOCK_MASK);
  ++logicCycles;
}

void LoopPass() {
  const int passStart = systemTime;
  logicCycles = 0;
  while (gameTime < systemTime && logicCycles < TICK_CAP) LogicTick();
  logicTime = int(plat::Millisecs() - uint32_t(logicStartTime));
  Render(0);
  ++frameCount;
  plat::PollSystem();
  systemTime = Clock31();
  // The clock wrapped: the game clock follows it instead of running a burst.
  if (systemTime < passStart) gameTime = systemTime;
  // A machine that cannot keep up runs the game slower instead of skipping.
  if (logicCycles >= TICK_CAP) ResetTime();
  const int window = systemTime - frameStartTime;
  if (window >= FPS_WINDOW_MS) {
    FPS = int(double(frameCount) * (1000.0 / double(window)));
    frameStartTime = systemTime;
    frameCount = 0;
  }
  if (plat::KeyHit(plat::KEY_F11) > 0) showinfo = showinfo ? 0 : 1;
  maxMem = std::max(maxMem, plat::MemoryAllocated());

  // A close request counts in full screen too, so that no way of ending the
  // game loses the configuration and the profiles.
  if (plat::AppTerminate() || QuitKeysHeld()) {
    exitGame = 1;
  } else if (plat::AppSuspended()) {
    if (gamePaused == 0) {
      PauseGame();
      lostFocus = 1;
    }
    plat::Delay(BACKGROUND_SLEEP_MS);
  }
}

void Shutdown() {
  TMusic::Kill(0.0f);
  SaveConfig();
  SetGameTerminated();
  plat::EndGraphics();
  plat::End(0);
}

void MainLoop() {
  // A lost display ends the game as a quit does, saving what a quit saves.
  plat::SetDisplayLostHandler(Shutdown);
  for (;;) {
    LoopPass();
    if (exitGame) Shutdown();
  }
}
