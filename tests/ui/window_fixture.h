// The window tests of the front end's widgets: an X server of the test
// program's own (so no other test's window catches the pointer or the keys),
// the real screen with the generated pictures and fonts, the real pointer and
// keyboard driven through xdotool, frames run as the front end runs them, and
// each frame looked at kept as a PNG in the build folder. Skips without
// Xvfb, xdotool or the generated data.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "loop/input.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/media_load.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/letterbox.h"
#include "platform/system.h"
#include "render/fonts.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "support/headless.h"
#include "support/screen.h"
#include "support/xdo.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/settings_dialogs.h"

class TWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("xdotool")) GTEST_SKIP() << "no xdotool";
    if (!PrivateDisplay()) GTEST_SKIP() << "no Xvfb";
    pathGameData = std::string(QUARMOTH_BINARY_DIR) + "/data/";
    if (!std::filesystem::exists(pathGameData + "Gfx/guiButtons.png")) GTEST_SKIP() << "no data";
    InstallRealScreen(/*sharedDisplay=*/false);
    ResetSettings();
    ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
    scrWidth = 1024;
    scrHeight = 768;
    LoadMedia(1);
    ASSERT_TRUE(imgGUIButtons && imgBorders && imgFontSmall);
    BuildMenuTables();
    FindWindow();
  }
  void TearDown() override {
    // A click whose release came after a flush has not been taken in yet;
    // unseen, it would leave the button held for the next test's window.
    for (int i = 0; i < 10; ++i) {
      plat::PollSystem();
      plat::Delay(10);
    }
    menu.reset();
    dialogue.reset();
    dialogueBox.reset();
    inputBox.reset();
    plat::InstallHeadless();
  }

  // Finds the game's window (again, after the screen was reopened) and
  // gives it the focus.
  void FindWindow() {
    // Until the window is mapped a search finds nothing.
    window.clear();
    for (int tries = 0; tries < 100 && window.empty(); ++tries) {
      const std::vector<std::string> found = XdoLines("search --onlyvisible --name Quarmoth");
      if (!found.empty()) window = found.back();
      plat::Delay(20);
    }
    ASSERT_FALSE(window.empty()) << "window not found";
    Xdo({"windowfocus", "--sync", window});
  }

  // Moves the real pointer to game pixel (x, y), in a window or in a full
  // screen that scales the frame, and waits until the game's sample has it
  // there.
  void PointAt(int x, int y) {
    int width = scrWidth, height = scrHeight;
    for (const std::string& line : XdoLines("getwindowgeometry --shell " + window)) {
      if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
      if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
    }
    int wx = x, wy = y;
    plat::GameToWindow(plat::FitRect(scrWidth, scrHeight, width, height), scrWidth, scrHeight, x, y,
                       wx, wy);
    Xdo({"mousemove", "--window", window, std::to_string(wx), std::to_string(wy)});
    EXPECT_TRUE(RunUntil([&] { return mx == x && my == y; })) << "pointer at " << x << "," << y;
  }
  // A real click with the button held for a moment.
  pid_t Click() { return Xdo({"mousedown", "1", "sleep", "0.3", "mouseup", "1"}, false); }

  // Frames as the front end runs them: the mouse sample, the widget's tick
  // (`done`), then the picture; true once `done` holds, false after 10 s.
  bool RunUntil(const std::function<bool()>& done) {
    const uint32_t until = plat::Millisecs() + 10000;
    while (plat::Millisecs() < until) {
      GetMouse();
      const bool finished = done();
      DrawFrame();
      if (finished) return true;
    }
    return false;
  }

  // The front end over a dim backdrop, in the order Render draws it.
  void DrawFrame() {
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::SetColor(90, 90, 90);
    plat::SetAlpha(1);
    plat::TileImage(imgBacks, scrWidth / 2, scrHeight / 2, 1);
    if (menu) menu->Draw(1);
    if (dialogue) dialogue->Draw();
    DrawCapturePrompt();
    if (dialogueBox) {
      dialogueBox->Draw();
    } else if (inputBox) {
      inputBox->Draw();
    }
    plat::SetColor(255, 255, 255);
    plat::Flip(plat::SYNC_DEFAULT);
  }

  // The frame last drawn, kept as build/ui_<name>.png.
  void Keep(const std::string& name) {
    DrawFrame();
    ASSERT_TRUE(plat::Backend().ReadFrame(pixels, frameWidth, frameHeight));
    ASSERT_EQ(frameWidth, scrWidth);
    const std::string path = std::string(QUARMOTH_BINARY_DIR) + "/ui_" + name + ".png";
    EXPECT_TRUE(WritePng(pixels, frameWidth, frameHeight, path)) << path;
  }
  // The whole X screen, kept as build/ui_<name>.png, when ImageMagick's
  // import is at hand.
  static void KeepScreen(const std::string& name) {
    if (!OnPath("import")) return;
    const std::string path = std::string(QUARMOTH_BINARY_DIR) + "/ui_" + name + ".png";
    const std::string command = "import -window root '" + path + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  uint32_t Pixel(int x, int y) const { return pixels[size_t(y) * size_t(frameWidth) + size_t(x)]; }
  static int Red(uint32_t p) { return int(p >> 16 & 0xFF); }
  static int Green(uint32_t p) { return int(p >> 8 & 0xFF); }
  static int Blue(uint32_t p) { return int(p & 0xFF); }
  // Pixels of the rectangle brighter than grey: text and lit parts.
  int Bright(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t p = Pixel(x, y);
        count += Red(p) + Green(p) + Blue(p) > 500;
      }
    return count;
  }

  std::string window;
  std::vector<uint32_t> pixels;
  int frameWidth = 0, frameHeight = 0;
};
