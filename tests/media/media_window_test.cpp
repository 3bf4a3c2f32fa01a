// The game's start-up on the real backend, in a temporary home: screenshots
// of an intro frame and of the loading screen are checked for the expected
// pictures at the expected places and kept as PNGs in the build folder for
// a look by eye. Needs a display (the tests run under Xvfb); skipped
// without one, or before the data folder is generated.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/display_modes.h"
#include "media/loading_screen.h"
#include "media_fixture.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"
#include "startup/log.h"
#include "startup/startup.h"
#include "support/headless.h"
#include "support/screen.h"

namespace {

namespace fs = std::filesystem;

struct TShot {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// The real backend with a look at every presented frame: it keeps the
// frames asked for, cuts the intro short once its frame is taken, and turns
// the end of the program into an exception the test can report.
class TWatchingBackend : public plat::TBackend {
 public:
  explicit TWatchingBackend(std::unique_ptr<plat::TBackend> inner) : inner_(std::move(inner)) {}

  int introFrameToTake = 200;
  std::vector<int> loadingStepsToTake = {1, 27, 47};
  TShot intro;
  std::map<int, TShot> loading;  // by the bar step shown
  int introFrames = 0;
  std::vector<float> barSteps;  // the bar's progress at each loading frame

  void Present(bool vsync) override {
    inner_->Present(vsync);
    if (loadingProgress == 0) {
      if (++introFrames == introFrameToTake) {
        Take(intro);
        plat::input::PressKey(27);  // enough of the intro
      }
      return;
    }
    barSteps.push_back(loadingProgress);
    for (int step : loadingStepsToTake)
      if (loadingProgress == float(step)) Take(loading[step]);
  }
  [[noreturn]] void End(int status) override { throw plat::TProgramEnded{status}; }

  // Everything else goes to the real backend.
  std::string Name() const override { return inner_->Name(); }
  plat::TDisplayMode DesktopMode() override { return inner_->DesktopMode(); }
  std::vector<plat::TDisplayMode> GraphicsModes() override { return inner_->GraphicsModes(); }
  bool GraphicsDriverAvailable() override { return inner_->GraphicsDriverAvailable(); }
  bool OpenGraphics(int width, int height, int depth, int hertz) override {
    return inner_->OpenGraphics(width, height, depth, hertz);
  }
  void CloseGraphics() override { inner_->CloseGraphics(); }
  bool GraphicsOpen() const override { return inner_->GraphicsOpen(); }
  bool Fullscreen() const override { return inner_->Fullscreen(); }
  void Draw(const plat::TDrawCall& call) override { inner_->Draw(call); }
  bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height) override {
    return inner_->ReadFrame(pixels, width, height);
  }
  void SetPointerVisible(bool visible) override { inner_->SetPointerVisible(visible); }
  void MovePointer(int x, int y) override { inner_->MovePointer(x, y); }
  void PollEvents() override { inner_->PollEvents(); }
  bool Suspended() override { return inner_->Suspended(); }
  bool TerminateRequested() override { return inner_->TerminateRequested(); }
  int JoyCount() override { return inner_->JoyCount(); }
  float JoyAxis(int axis) override { return inner_->JoyAxis(axis); }
  bool JoyAxisPresent(int axis) override { return inner_->JoyAxisPresent(axis); }
  uint32_t Millisecs() override { return inner_->Millisecs(); }
  void Delay(int ms) override { inner_->Delay(ms); }
  void StartAudio(plat::TMixer& mixer) override { inner_->StartAudio(mixer); }
  std::string AudioDriverName() override { return inner_->AudioDriverName(); }
  void AudioCall(const std::string& what, int channel, float value,
                 const std::string& sound) override {
    inner_->AudioCall(what, channel, value, sound);
  }
  void MessageBox(const std::string& title, const std::string& text) override {
    messages.push_back(text);
    inner_->MessageBox(title, text);
  }
  std::string GetEnv(const std::string& name) override { return inner_->GetEnv(name); }
  std::string DataFolderOverride() override { return inner_->DataFolderOverride(); }
  std::string AppSupportOverride() override { return inner_->AppSupportOverride(); }

  std::vector<std::string> messages;

 private:
  void Take(TShot& shot) { EXPECT_TRUE(inner_->ReadFrame(shot.pixels, shot.width, shot.height)); }
  std::unique_ptr<plat::TBackend> inner_;
};

void WritePng(const TShot& shot, const std::string& path) {
  EXPECT_TRUE(::WritePng(shot.pixels, shot.width, shot.height, path)) << path;
}

int Channel(uint32_t pixel, int shift) {
  return int(pixel >> shift & 0xFF);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  return true;
}

bool IsBlack(uint32_t pixel) {
  return (pixel & 0xFFFFFF) == 0;
}

// A picture file as the game drew it: at 1:1 with its top-left corner at
// (left, top). Every 4th pixel where the picture is opaque must match it;
// where it is fully transparent the background must show through. Returns
// the number of opaque pixels compared.
int ExpectPicture(const TShot& shot, const std::string& file, int left, int top,
                  const std::function<uint32_t(int, int)>& background) {
  std::unique_ptr<plat::TPixmap> picture = plat::LoadPixmap(file);
  EXPECT_TRUE(picture) << file;
  if (!picture) return 0;
  int compared = 0, wrong = 0;
  for (int y = 0; y < picture->height; y += 4) {
    for (int x = 0; x < picture->width; x += 4) {
      const uint32_t want = picture->Pixel(x, y);
      const int sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
      const uint32_t got = shot.At(sx, sy);
      if (want >> 24 == 0xFF) {
        ++compared;
        wrong += !Near(got, want, 3);
      } else if (want >> 24 == 0) {
        const uint32_t under = background(sx, sy);
        if (!IsBlack(under)) wrong += !Near(got, under, 3);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << file << " at (" << left << ", " << top << ")";
  return compared;
}

class MediaWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    gfx = std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/";
    for (const auto& picture : media_fixture::Pictures())
      if (!fs::exists(gfx + picture.file)) GTEST_SKIP() << "the data folder is not generated yet";
    std::string pattern = (fs::temp_directory_path() / "quarmoth-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern + "/";
    for (const char* name :
         {"HOME", "XDG_DATA_HOME", "USER", "QUARMOTH_MESSAGEBOX", "SDL_AUDIODRIVER"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root + "share").c_str(), 1);
    ::setenv("USER", "tester", 1);
    ::setenv("QUARMOTH_MESSAGEBOX", "stderr", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    KeepDisplayOpen();
    loadingProgress = 0;  // a fresh run's bar
    auto watching = std::make_unique<TWatchingBackend>(plat::MakeSdlBackend());
    backend = watching.get();
    plat::SetBackend(std::move(watching));
  }

  void TearDown() override {
    logFile.reset();
    plat::InstallHeadless();  // closes the window
    for (const auto& [name, value] : saved) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    if (!root.empty()) fs::remove_all(root);
  }

  // The background tile under a screen pixel: tiled from the middle of the
  // screen, where one tile is centred.
  std::function<uint32_t(int, int)> Background() {
    auto tile = std::shared_ptr<plat::TPixmap>(plat::LoadPixmap(gfx + "titleBack.png"));
    const int cx = scrWidth / 2, cy = scrHeight / 2;
    return [tile, cx, cy](int x, int y) {
      const int w = tile->width, h = tile->height;
      const int tx = ((x - (cx - w / 2)) % w + w) % w;
      const int ty = ((y - (cy - h / 2)) % h + h) % h;
      return tile->Pixel(tx, ty);
    };
  }

  std::string gfx, root;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  TWatchingBackend* backend = nullptr;
};

TEST_F(MediaWindowTest, IntroAndLoadingScreenShowTheirPicturesInPlace) {
  try {
    StartUp();
  } catch (const plat::TProgramEnded& ended) {
    FAIL() << "start-up ended with status " << ended.status << ": "
           << (backend->messages.empty() ? "" : backend->messages.back());
  }
  const std::string out = std::string(QUARMOTH_BINARY_DIR) + "/";
  const int cx = scrWidth / 2, cy = scrHeight / 2;

  // The intro was cut short right after the frame taken.
  EXPECT_EQ(backend->introFrames, backend->introFrameToTake);
  const TShot& intro = backend->intro;
  ASSERT_EQ(intro.width, scrWidth);
  ASSERT_EQ(intro.height, scrHeight);
  WritePng(intro, out + "media_window_intro.png");
  // Stage 1 after its fade: the logo alone, centred on the background.
  std::unique_ptr<plat::TPixmap> logo = plat::LoadPixmap(gfx + "kvnLogoIntro.png");
  ASSERT_TRUE(logo);
  EXPECT_GT(ExpectPicture(intro, gfx + "kvnLogoIntro.png", cx - logo->width / 2,
                          cy - logo->height / 2, Background()),
            100);
  // Corners of the screen show the background tiles.
  const auto background = Background();
  for (auto [x, y] : {std::pair{5, 5}, std::pair{scrWidth - 5, 40}, std::pair{40, cy}}) {
    if (!IsBlack(background(x, y))) {
      EXPECT_TRUE(Near(intro.At(x, y), background(x, y), 3)) << x << ", " << y;
    }
  }

  // The bar filled step by step to the end.
  std::vector<float> steps;
  for (int i = 1; i <= 47; ++i) steps.push_back(float(i));
  EXPECT_EQ(backend->barSteps, steps);

  std::unique_ptr<plat::TPixmap> title = plat::LoadPixmap(gfx + "title.png");
  ASSERT_TRUE(title);
  const int textTop = (scrHeight - 16) / 2 + title->height / 2 + 24;
  const int barX = cx - 128, barY = textTop + 24;
  for (const auto& [step, shot] : backend->loading) {
    SCOPED_TRACE("bar step " + std::to_string(step));
    ASSERT_EQ(shot.width, scrWidth);
    WritePng(shot, out + "media_window_loading_" + std::to_string(step) + ".png");
    EXPECT_GT(ExpectPicture(shot, gfx + "title.png", cx - title->width / 2, cy - title->height / 2,
                            background),
              100);
    // The white frame, the black gap, and the bar picture bright up to the
    // step and in shadow beyond it.
    EXPECT_TRUE(Near(shot.At(barX, barY), 0xFFFFFFFF, 3));
    EXPECT_TRUE(Near(shot.At(barX + 255, barY + 15), 0xFFFFFFFF, 3));
    EXPECT_TRUE(IsBlack(shot.At(barX + 1, barY + 8)));
    const int done = int(float(step) / 47 * 252);
    if (done > 6) {
      EXPECT_FALSE(IsBlack(shot.At(barX + 2 + done - 4, barY + 8)));
    }
    if (done < 246) {
      const uint32_t track = shot.At(barX + 2 + done + 4, barY + 8);
      EXPECT_FALSE(IsBlack(track));
      for (int shift : {0, 8, 16}) EXPECT_LE(int(track >> shift & 0xFF), 110) << std::hex << track;
    }
    // The status line in white across the middle, the footer in black at
    // the bottom left.
    int white = 0, black = 0;
    for (int y = textTop; y < textTop + 16; ++y)
      for (int x = cx - 60; x < cx + 60; ++x) white += Near(shot.At(x, y), 0xFFFFFFFF, 8);
    for (int y = scrHeight - 24; y < scrHeight - 8; ++y)
      for (int x = 16; x < 16 + 8 * 19; ++x) black += IsBlack(shot.At(x, y));
    EXPECT_GT(white, 50);
    EXPECT_GT(black, 50);
  }
  EXPECT_EQ(backend->loading.size(), backend->loadingStepsToTake.size());
}

}  // namespace
