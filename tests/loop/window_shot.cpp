/*
 * Lets tests draw the game in a real window and keep the result as a picture. WindowTestsBlocked
 * must come first, because it sets the data path that OpenGameWindow reads from. ShootFrame then
 * draws and checks one frame at a time, and CloseGameWindow goes back to the headless backend for
 * whatever test follows.
 */
#include "window_shot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cave/map_codes.h"
#include "loop_fixture.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/media_load.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "render/frame.h"
#include "render/tile_anims.h"
#include "startup/anims.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "support/headless.h"
#include "support/screen.h"

std::string WindowTestsBlocked(const std::vector<std::string>& files) {
  if (!HaveDisplay()) return "no display";
  pathGameData = std::string(QUARMOTH_BINARY_DIR) + "/data/";
  for (const std::string& file : files)
    if (!std::filesystem::exists(pathGameData + file)) return "no data: " + file;
  return "";
}

// A failed ASSERT only returns from this function, so the caller has to test HasFatalFailure
// before going on.
void OpenGameWindow() {
  InstallRealScreen();
  ResetSettings();
  ResetLoopState();
  fxVolume = 0;
  SetDefaultControls();
  currentController = DEVICE_KEYBOARD;
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
  scrWidth = 1024;
  scrHeight = 768;
  plat::SetBlend(plat::ALPHABLEND);
  LoadMedia(1);
  ASSERT_TRUE(imgTiles && imgFontRock && imgGameBorder && imgOuch && imgGameOver);
  InitObjectTables();
  ASSERT_TRUE(ReadCharacterAnims(pathGameData + "Gfx/animData.ini"));
  ASSERT_TRUE(ReadTileAnims(pathGameData + "Gfx/tileData.ini"));
}

// GoogleTest calls TearDown after a skipped or failed set-up too, so this also runs when no window
// was opened.
void CloseGameWindow() {
  for (auto& anim : tileAnims) anim = nullptr;
  TAnim::animList.clear();
  plat::InstallHeadless();
}

TShot ShootFrame(const std::string& name) {
  Render(0);
  TShot shot;
  EXPECT_TRUE(plat::Backend().ReadFrame(shot.pixels, shot.width, shot.height));
  EXPECT_EQ(shot.width, 1024);
  EXPECT_EQ(shot.height, 768);
  const std::string path = std::string(QUARMOTH_BINARY_DIR) + "/screen_" + name + ".png";
  // Written before the draw-call check, so a frame that breaks the limit can still be looked at.
  EXPECT_TRUE(WritePng(shot.pixels, shot.width, shot.height, path)) << path;
  // What the screen costs the driver, kept in the test's report; the
  // screens gather their pictures into a few runs.
  const plat::TFrameCounts counts = plat::LastFrameCounts();
  ::testing::Test::RecordProperty("draw_calls", counts.drawCalls);
  ::testing::Test::RecordProperty("state_changes", counts.stateChanges);
  std::printf("screen_%s: %d draw calls, %d state changes\n", name.c_str(), counts.drawCalls,
              counts.stateChanges);
  // The limit is inclusive: 40 calls pass and 41 fail, which shows up drawing that no longer
  // gathers its pictures into runs.
  EXPECT_LE(counts.drawCalls, 40) << name;
  return shot;
}
