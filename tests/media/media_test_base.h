// The base of the headless media tests: a temporary home and data folder, an
// open 1024 x 768 window at 60 Hz, nothing loaded, the bar at 0, and helpers
// to run a fatal route and to read the recorded frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "media/display_modes.h"
#include "media/graphics_start.h"
#include "media/loading_screen.h"
#include "media_fixture.h"
#include "platform/platform.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "startup/temp_home.h"

class TMediaTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    media_fixture::ForgetMedia();
    ResetSettings();
    SetPaths();  // the data folder is the backend's
    CreateFileSystem();
    loadingProgress = 0;
    filesToLoad = 47;
    screenOpenings = 0;
    scrWidth = 1024;
    scrHeight = 768;
    scrDepth = 32;
    scrHertz = 60;
    ASSERT_TRUE(plat::Graphics(scrWidth, scrHeight, 0, scrHertz));
    plat::SetBlend(plat::ALPHABLEND);
  }

  void TearDown() override {
    media_fixture::ForgetMedia();
    TTempHome::TearDown();
  }

  // The real data folder of this build; false (the test skips) until the
  // generators have made it.
  static bool UseRealData() {
    const std::string real = std::string(QUARMOTH_BINARY_DIR) + "/data/";
    for (const char* file : {"Gfx/map64.png", "Gfx/gloop.png", "Sfx/Egg Crack.wav"}) {
      if (!std::filesystem::exists(real + file)) return false;
    }
    pathGameData = real;
    return true;
  }

  // The start-up log, open in the temporary home's product folder.
  void OpenLog() { SetGameRunning(); }
  std::vector<std::string> Log() { return FileLines(pathCommonData + "DebugLog"); }

  // Runs the code and returns the status it ended the program with, or -1
  // when it returned.
  static int EndStatus(const std::function<void()>& run) {
    try {
      run();
    } catch (const plat::TProgramEnded& ended) {
      return ended.status;
    }
    return -1;
  }

  // The fatal route as the player sees it: the message over a closed screen
  // with the pointer shown, a failure status, and the log left in place as
  // the marker of a run that did not end normally.
  void ExpectFatal(int status, const std::string& message) {
    EXPECT_EQ(status, 1);
    ASSERT_FALSE(backend->messageBoxes.empty());
    EXPECT_EQ(backend->messageBoxes.back().second, message);
    EXPECT_FALSE(plat::GraphicsOpen());
    EXPECT_TRUE(backend->pointerVisible);
    ASSERT_TRUE(std::filesystem::exists(pathCommonData + "DebugLog"));
    EXPECT_NE(Log().back(), "*** END LOG ***");
  }

  static std::vector<const plat::TDrawCall*> CallsOf(const plat::TRecordedFrame& frame,
                                                     plat::DrawKind kind) {
    std::vector<const plat::TDrawCall*> calls;
    for (const plat::TDrawCall& call : frame.calls)
      if (call.kind == kind) calls.push_back(&call);
    return calls;
  }

  static const plat::TDrawCall* TextCall(const plat::TRecordedFrame& frame,
                                         const std::string& text) {
    for (const plat::TDrawCall& call : frame.calls)
      if (call.kind == plat::DrawKind::Text && call.text == text) return &call;
    return nullptr;
  }

  static bool IsLoadingFrame(const plat::TRecordedFrame& frame) {
    return TextCall(frame, "Loading media - please wait") || TextCall(frame, "Starting...") ||
           TextCall(frame, "Caching music - please wait");
  }

  int LoadingFrames() const {
    int count = 0;
    for (const plat::TRecordedFrame& frame : backend->frames) count += IsLoadingFrame(frame);
    return count;
  }

  // The bar steps a loading frame shows, read back from the black cover
  // over the bar's inner area (the whole bar when there is no cover).
  static float ShownSteps(const plat::TRecordedFrame& frame) {
    std::vector<const plat::TDrawCall*> rects = CallsOf(frame, plat::DrawKind::Rect);
    if (rects.size() < 3) return float(filesToLoad);
    const plat::TDrawCall& outline = *rects[0];
    const plat::TDrawCall& cover = *rects[2];
    return (cover.x - outline.x - 2) / (outline.x2 - 4) * float(filesToLoad);
  }
};
