#include "startup/startup.h"

#include <algorithm>

#include "cave/level_set.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "cave/random.h"
#include "cave/recorder.h"
#include "cave/startup_sets.h"
#include "loop/keymap.h"
#include "loop/loop.h"
#include "media/audio_load.h"
#include "media/display_modes.h"
#include "media/graphics_start.h"
#include "media/media_load.h"
#include "platform/platform.h"
#include "render/borders.h"
#include "render/fonts.h"
#include "render/hud.h"
#include "render/sound.h"
#include "render/tile_anims.h"
#include "startup/anims.h"
#include "startup/config.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "startup/fatal.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "ui/menu.h"
#include "ui/profile.h"

std::string welcomeText = "WELCOME";
int welcomeTime = 0;

namespace {

// The crash marker is tested before the log, which is the marker, is
// created anew.
void OpenLog() {
  lastRunOK = TerminatedNormally();
  SetGameRunning();
}

void ReadDesktop() {
  plat::TDisplayMode desktop = plat::DesktopMode();
  deskWidth = desktop.width;
  deskHeight = desktop.height;
  deskDepth = desktop.depth;
  deskHertz = desktop.hertz;
  deskAspect = deskHeight > 0 ? float(deskWidth) / float(deskHeight) : 0.0f;
}

// A desktop that only just holds the game's smallest mode gets the full
// screen; the test is exact equality on either side.
void ChooseDisplayDefault() {
  if (deskWidth == 1024 || deskHeight == 720) {
    fullscreen = 1;
    autoResize = 0;
    WriteLog("Desktop only meets minimum, default to full-screen");
  } else {
    fullscreen = 0;
    autoResize = 1;
    WriteLog("Desktop larger than minimum, default to windowed");
  }
}

void BuildModeTable() {
  WriteLog("Storing suitable graphics modes...");
  StoreGraphicsModes();
}

void RequireRenderer() {
  openGL = plat::GraphicsDriverAvailable() ? 1 : 0;
  if (!openGL) FatalError("No suitable graphics driver available!");
  WriteLog("OpenGL present");
}

void ClearSharedValues() {
  std::fill(std::begin(tempVars), std::end(tempVars), 0);
}

// The controls, the device and the joystick are in place first: every
// profile starts from them.
void LoadProfiles() {
  WriteLog("Initialising player profile...");
  TProfile::Init();
  WriteLog("  Profile loaded/created: " + (profile ? profile->name : std::string()));
}

void LoadSettings() {
  WriteLog("Loading configuration...");
  LoadConfig();
}

// The log covers start-up only; from here on nothing reaches it, and the
// file stays as the marker until a normal quit.
// The title greets the current player by name, in the capitals of the
// large font, for the first 2000 ticks.
void SetWelcomeText() {
  if (!profile) return;
  welcomeText += " " + StripIllegalChars(profile->name);
  welcomeTime = 2000;
}

void HandOver() {
  if (!logFile) return;
  WriteLog("Starting main menu loop...");
  CloseLogFile();
}

}  // namespace

void StartUp() {
  // The platform's services are up once a backend is installed; the window
  // carries the game's title from the backend.
  ResetSettings();
  // (The class-level grids and tables of the cave are created here.)
  SetPaths();
  CreateFileSystem();
  OpenLog();
  ReadDesktop();
  ChooseDisplayDefault();
  BuildModeTable();
  RequireRenderer();
  ClearSharedValues();
  SetDefaultControls();
  DetectJoysticks();
  LoadProfiles();
  LoadSettings();
  WriteLog("Starting graphics...");
  StartGraphics();
  WriteLog("Loading graphics...");
  LoadMedia(0);
  WriteLog("Loading audio...");
  LoadAudio(1);
  WriteLog("Initialising global data...");
  // The object tables come first: they clear the animation rows that the
  // character animation table then fills.
  InitObjectTables();
  InitCharacterAnims();
  TAnim::Init();
  InitKeymaps();
  // The labels are measured in the main font, loaded above.
  BuildMenuTables();
  player = std::make_unique<TPlayer>();
  CopyLevelFiles();
  LoadStartupLevelSets();
  TLevelSet::Init();
  bufferDemo = TGameRecorder::Init(1);
  bufferGame = TGameRecorder::Init(0);
  // The counters need the screen size.
  TCounters::Init();
  SetWelcomeText();
  WriteLog("Initialising menu...");
  // Every level-set and profile load re-seeds the generator through its
  // scrambler, so the game's own seed comes after the last of them.
  SeedRand(int32_t(plat::Millisecs()));
  ResetTime();
  InitMenuGame();
  HidePointer();
  WriteLog("Starting menu music...");
  TMusic::Play(0, 1);
  FlushAll();
  HandOver();
}

void RunGame() {
  StartUp();
  MainLoop();
}
