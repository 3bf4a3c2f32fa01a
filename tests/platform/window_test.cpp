// The real backend on a display: opens a window, draws a known pattern,
// reads the frame back and checks pixels, and keeps the frame as a PNG in
// the build folder for a look by eye. Skipped when there is no display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/letterbox.h"
#include "platform/sdl_backend.h"
#include "platform/system.h"
#include "support/headless.h"
#include "support/screen.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGrey = 0xFF404040u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBackground = 0xFF000040u;  // the cls colour (0, 0, 64)

struct TFrame {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

TFrame ReadBack() {
  TFrame frame;
  EXPECT_TRUE(plat::Backend().ReadFrame(frame.pixels, frame.width, frame.height));
  return frame;
}

uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

std::string Hex(uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof(text), "%08X", pixel);
  return text;
}

// Each channel within `tolerance` of the expected one.
::testing::AssertionResult PixelIs(const TFrame& frame, int x, int y, uint32_t expected,
                                   int tolerance = 0) {
  const uint32_t got = frame.At(x, y);
  for (int shift = 0; shift <= 24; shift += 8) {
    int a = int(got >> shift & 0xFF), b = int(expected >> shift & 0xFF);
    if (std::abs(a - b) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Hex(got)
                                           << ", expected " << Hex(expected);
  }
  return ::testing::AssertionSuccess();
}

void WritePng(const TFrame& frame, const std::string& path) {
  ASSERT_TRUE(::WritePng(frame.pixels, frame.width, frame.height, path)) << path;
}

// A 32 x 32 tile: red top-left quarter, grey elsewhere.
plat::ImageRef MakeTile() {
  std::vector<uint32_t> pixels(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pixels[size_t(y) * 32 + x] = x < 16 && y < 16 ? kRed : kGrey;
  return plat::CreateImage(32, 32, {pixels});
}

// The tiled colour at a screen pixel, one tile's corner at (8, 8).
uint32_t TileColour(int x, int y) {
  int lx = ((x - 8) % 32 + 32) % 32, ly = ((y - 8) % 32 + 32) % 32;
  return lx < 16 && ly < 16 ? kRed : kGrey;
}

// A 32 x 16 sprite: left half white above, red below; right half transparent.
plat::ImageRef MakeSprite() {
  std::vector<uint32_t> pixels(32 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      pixels[size_t(y) * 32 + x] = x >= 16 ? 0x00000000u : y < 8 ? kWhite : kRed;
  plat::ImageRef sprite = plat::CreateImage(32, 16, {pixels});
  plat::MidHandleImage(*sprite);
  return sprite;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    InstallRealScreen();
  }
  // Later tests in the program run headless again.
  void TearDown() override { plat::InstallHeadless(); }
};

TEST_F(WindowTest, DrawsThePatternAndReadsItBack) {
  ASSERT_TRUE(plat::GraphicsDriverAvailable());
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
  EXPECT_FALSE(plat::GraphicsFullscreen());
  const plat::ImageRef tile = MakeTile();
  const plat::ImageRef sprite = MakeSprite();
  ASSERT_TRUE(tile && sprite);

  plat::SetBlend(plat::ALPHABLEND);
  plat::SetClsColor(0, 0, 64);
  plat::Cls();

  // Tiles and a rectangle clipped to the top-left quarter.
  plat::SetViewport(0, 0, 512, 384);
  plat::TileImage(tile, 8, 8);
  plat::SetColor(0, 255, 255);
  plat::DrawRect(480, 360, 100, 100);
  plat::SetViewport(0, 0, 1024, 768);

  // A filled rectangle placed through the origin.
  plat::SetOrigin(100, 0);
  plat::SetColor(0, 255, 0);
  plat::DrawRect(500, 50, 100, 60);
  plat::SetOrigin(0, 0);

  // Lines with both end pixels.
  plat::SetColor(255, 255, 255);
  plat::DrawLine(600, 200, 700, 200);
  plat::DrawLine(750, 150, 750, 250);

  // Built-in text.
  plat::SetColor(255, 128, 0);
  plat::DrawText("HI", 600, 300);

  // The sprite tinted, doubled and turned a quarter clockwise round its middle.
  plat::SetColor(255, 128, 255);
  plat::SetScale(2, 2);
  plat::SetRotation(90);
  plat::DrawImage(sprite, 300, 550);
  plat::SetScale(1, 1);
  plat::SetRotation(0);

  // Half-transparent white, and an added green.
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(0.5f);
  plat::DrawRect(900, 600, 50, 50);
  plat::SetAlpha(1);
  plat::SetBlend(plat::LIGHTBLEND);
  plat::SetColor(0, 100, 0);
  plat::DrawRect(900, 700, 50, 50);
  plat::SetBlend(plat::ALPHABLEND);
  plat::SetColor(255, 255, 255);

  plat::Flip(plat::SYNC_OFF);
  const TFrame frame = ReadBack();
  ASSERT_EQ(frame.width, 1024);
  ASSERT_EQ(frame.height, 768);
  WritePng(frame, std::string(QUARMOTH_BINARY_DIR) + "/window_test.png");

  // Tiles, anchored at (8, 8), only inside the viewport; the clipped
  // rectangle drawn where it was asked, not moved by the viewport.
  for (int y = 0; y < 360; y += 5)
    for (int x = 0; x < 480; x += 7) ASSERT_TRUE(PixelIs(frame, x, y, TileColour(x, y)));
  EXPECT_TRUE(PixelIs(frame, 8, 8, kRed));
  EXPECT_TRUE(PixelIs(frame, 7, 7, kGrey));
  EXPECT_TRUE(PixelIs(frame, 24, 8, kGrey));
  EXPECT_TRUE(PixelIs(frame, 480, 360, Rgb(0, 255, 255)));
  EXPECT_TRUE(PixelIs(frame, 511, 383, Rgb(0, 255, 255)));
  EXPECT_TRUE(PixelIs(frame, 512, 370, kBackground));
  EXPECT_TRUE(PixelIs(frame, 500, 384, kBackground));
  EXPECT_TRUE(PixelIs(frame, 100, 400, kBackground));

  EXPECT_TRUE(PixelIs(frame, 600, 50, Rgb(0, 255, 0)));
  EXPECT_TRUE(PixelIs(frame, 699, 109, Rgb(0, 255, 0)));
  EXPECT_TRUE(PixelIs(frame, 599, 50, kBackground));
  EXPECT_TRUE(PixelIs(frame, 700, 50, kBackground));
  EXPECT_TRUE(PixelIs(frame, 650, 110, kBackground));

  for (int x = 600; x <= 700; ++x) ASSERT_TRUE(PixelIs(frame, x, 200, kWhite));
  for (int y = 150; y <= 250; ++y) ASSERT_TRUE(PixelIs(frame, 750, y, kWhite));
  const int besideLines[][2] = {{599, 200}, {701, 200}, {650, 199}, {650, 201},
                                {750, 149}, {750, 251}, {749, 200}, {751, 200}};
  for (auto [x, y] : besideLines) EXPECT_TRUE(PixelIs(frame, x, y, kBackground));

  // The text is the font's own glyphs, pixel for pixel, tinted by the
  // colour: the white ink takes it, the black outline darkens the background
  // by its own alpha.
  const plat::TImage& font = *plat::BuiltinFontImage();
  for (int c = 0; c < 2; ++c)
    for (int y = 0; y < plat::BUILTIN_FONT_H; ++y)
      for (int x = 0; x < plat::BUILTIN_FONT_W; ++x) {
        const uint32_t pixel = font.Pixel("HI"[c] - 32, x, y);
        const int shade = 64 * (255 - int(pixel >> 24)) / 255;  // the background's blue
        const uint32_t want = (pixel & 0xFFFFFF) ? Rgb(255, 128, 0) : Rgb(0, 0, shade);
        ASSERT_TRUE(PixelIs(frame, 600 + 8 * c + x, 300 + y, want, 2)) << x << ", " << y;
      }

  // Turned clockwise: the sprite's left half now lies above the handle, its
  // top rows to the right; the transparent half shows the background.
  EXPECT_TRUE(PixelIs(frame, 308, 534, Rgb(255, 128, 255)));
  EXPECT_TRUE(PixelIs(frame, 292, 534, kRed));
  EXPECT_TRUE(PixelIs(frame, 308, 521, Rgb(255, 128, 255)));
  EXPECT_TRUE(PixelIs(frame, 300, 566, kBackground));
  EXPECT_TRUE(PixelIs(frame, 300, 510, kBackground));
  EXPECT_TRUE(PixelIs(frame, 320, 550, kBackground));
  EXPECT_TRUE(PixelIs(frame, 280, 534, kBackground));

  EXPECT_TRUE(PixelIs(frame, 925, 625, Rgb(128, 128, 160), 2));
  EXPECT_TRUE(PixelIs(frame, 925, 725, Rgb(0, 100, 64)));

  // A new surface has new textures: the images are uploaded again.
  plat::EndGraphics();
  ASSERT_TRUE(plat::Graphics(640, 480, 0, 0));
  plat::Cls();
  plat::DrawImage(tile, 0, 0);
  plat::Flip(plat::SYNC_ON);
  const TFrame again = ReadBack();
  ASSERT_EQ(again.width, 640);
  EXPECT_TRUE(PixelIs(again, 0, 0, kRed));
  EXPECT_TRUE(PixelIs(again, 16, 0, kGrey));
  EXPECT_TRUE(PixelIs(again, 32, 0, 0xFF000000u));
}

// A sheet of 16 x 16 frames, each one solid colour: frame f has red f * 16.
plat::ImageRef MakeColourSheet(int frames) {
  std::vector<std::vector<uint32_t>> cells;
  for (int f = 0; f < frames; ++f) cells.emplace_back(16 * 16, Rgb(f * 16, 255 - f * 16, 0));
  return plat::CreateImage(16, 16, std::move(cells));
}

TEST_F(WindowTest, DrawsOfOneSheetShareACallAndFramesNeverBleed) {
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 0));
  const plat::ImageRef sheet = MakeColourSheet(16);
  plat::SetBlend(plat::ALPHABLEND);
  plat::SetClsColor(0, 0, 64);

  // A frame of every frame of the sheet, twice, then two tinted text lines:
  // one clear, one run of quads per texture and way of drawing.
  for (int pass = 0; pass < 2; ++pass) {
    plat::Cls();
    for (int i = 0; i < 64; ++i)
      plat::DrawImage(sheet, float(i % 16 * 20), float(i / 16 * 20), i % 16);
    plat::SetColor(255, 0, 0);
    plat::DrawText("one", 0, 200);
    plat::DrawText("two", 0, 220);
    plat::SetColor(255, 255, 255);
    plat::Flip(plat::SYNC_OFF);
  }
  EXPECT_EQ(plat::LastFrameCounts().drawCalls, 3);
  // The second frame sets again only what differs between the sheet's run
  // and the text's: texture, blending (the sheet is opaque) and tint.
  EXPECT_EQ(plat::LastFrameCounts().stateChanges, 6);

  // Scaled up, smoothly sampled frames show their own colour up to their
  // edges: the neighbours in the shared texture never bleed in.
  plat::Cls();
  plat::SetScale(8, 8);
  for (int f = 0; f < 16; ++f)
    plat::DrawImage(sheet, 10.5f + float(f % 4 * 140), 10.5f + float(f / 4 * 140), f);
  plat::SetScale(1, 1);
  plat::Flip(plat::SYNC_OFF);
  const TFrame frame = ReadBack();
  for (int f = 0; f < 16; ++f) {
    const int left = 11 + f % 4 * 140, top = 11 + f / 4 * 140;
    for (int y = top; y < top + 127; y += 3)
      for (int x = left; x < left + 127; x += 3)
        ASSERT_TRUE(PixelIs(frame, x, y, Rgb(f * 16, 255 - f * 16, 0))) << "frame " << f;
  }
}

// Frames of two sheets side by side, as a cave's cells alternate between
// sheets, go out as one run per sheet; where a picture lies over one drawn
// before, or a clear over both, the later one still shows.
TEST_F(WindowTest, InterleavedSheetsShareRunsAndOverlapsKeepTheirOrder) {
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 0));
  const plat::ImageRef first = MakeColourSheet(4), second = MakeColourSheet(8);
  plat::SetBlend(plat::ALPHABLEND);
  plat::SetClsColor(0, 0, 64);
  for (int pass = 0; pass < 2; ++pass) {
    plat::Cls();
    for (int i = 0; i < 40; ++i)
      plat::DrawImage(i % 2 ? second : first, float(i * 16), 0, i % 2 ? 7 : 1);
    plat::DrawImage(first, 24, 8, 2);   // over the second sheet's frame at 16..31
    plat::DrawImage(second, 28, 0, 5);  // over that again
    plat::SetViewport(100, 0, 20, 8);   // a clear over both sheets' frames
    plat::Cls();
    plat::SetViewport(0, 0, 1024, 768);
    plat::DrawImage(first, 104, 4, 3);  // and a frame over the clear
    plat::Flip(plat::SYNC_OFF);
  }
  // The frame's clear, the two sheets' runs, the first over the second, the
  // second over that, the clear and the frame over it.
  EXPECT_EQ(plat::LastFrameCounts().drawCalls, 7);
  const TFrame frame = ReadBack();
  EXPECT_TRUE(PixelIs(frame, 0, 0, Rgb(16, 239, 0)));    // first sheet, frame 1
  EXPECT_TRUE(PixelIs(frame, 16, 0, Rgb(112, 143, 0)));  // second sheet, frame 7
  EXPECT_TRUE(PixelIs(frame, 630, 15, Rgb(112, 143, 0)));
  EXPECT_TRUE(PixelIs(frame, 24, 15, Rgb(32, 223, 0)));  // frame 2 over frame 7
  EXPECT_TRUE(PixelIs(frame, 30, 10, Rgb(80, 175, 0)));  // frame 5 over frame 2
  EXPECT_TRUE(PixelIs(frame, 100, 0, kBackground));      // the clear over both
  EXPECT_TRUE(PixelIs(frame, 119, 3, kBackground));
  EXPECT_TRUE(PixelIs(frame, 104, 4, Rgb(48, 207, 0)));   // frame 3 over the clear
  EXPECT_TRUE(PixelIs(frame, 120, 0, Rgb(112, 143, 0)));  // past the clear
  EXPECT_TRUE(PixelIs(frame, 100, 8, Rgb(16, 239, 0)));
}

// Pictures an opaque one drawn later hides are left out (the clear under
// a tiled backdrop, the backdrop's pieces under a box), and a sparse
// picture tiled over everything is drawn only round its specks: the frame
// reads as if every call had been drawn in full.
TEST_F(WindowTest, HiddenPicturesAndEmptyBlocksAreLeftOutWithTheSameFrame) {
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 0));
  const plat::ImageRef tile = MakeTile();
  std::vector<uint32_t> specks(64 * 64, 0);
  specks[5 * 64 + 5] = kWhite;
  specks[50 * 64 + 40] = 0x80FFFFFFu;  // half white
  const plat::ImageRef dust = plat::CreateImage(64, 64, {specks});
  plat::SetBlend(plat::ALPHABLEND);
  // Frames of another colour before, so that a pixel wrongly left out shows.
  plat::SetClsColor(255, 0, 255);
  for (int pass = 0; pass < 2; ++pass) {
    plat::Cls();
    plat::Flip(plat::SYNC_OFF);
  }
  plat::SetClsColor(0, 200, 0);
  plat::Cls();
  plat::TileImage(tile, 8, 8);
  plat::SetColor(0, 0, 255);
  plat::DrawRect(100, 100, 200, 200);
  plat::SetColor(255, 0, 0);
  plat::SetAlpha(0.5f);  // a see-through box hides nothing
  plat::DrawRect(384, 384, 128, 128);
  plat::SetAlpha(1);
  plat::SetColor(255, 255, 255);
  plat::TileImage(dust, 8, 8);
  plat::Flip(plat::SYNC_OFF);
  EXPECT_EQ(plat::LastFrameCounts().drawCalls, 4) << "the backdrop, the boxes and the specks";
  const TFrame frame = ReadBack();
  WritePng(frame, std::string(QUARMOTH_BINARY_DIR) + "/window_hidden_test.png");
  // What each pixel shows under the specks.
  auto under = [](int x, int y) {
    if (x >= 100 && x < 300 && y >= 100 && y < 300) return Rgb(0, 0, 255);
    const uint32_t tile = TileColour(x, y);
    if (!(x >= 384 && x < 512 && y >= 384 && y < 512)) return tile;
    return Rgb((255 * 128 + int(tile >> 16 & 0xFF) * 127) / 255, int(tile >> 8 & 0xFF) * 127 / 255,
               int(tile & 0xFF) * 127 / 255);
  };
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const int lx = ((x - 8) % 64 + 64) % 64, ly = ((y - 8) % 64 + 64) % 64;
      if ((lx == 5 && ly == 5) || (lx == 40 && ly == 50)) continue;
      ASSERT_TRUE(PixelIs(frame, x, y, under(x, y), 2));
    }
  for (int ty = 8; ty < 768; ty += 64)
    for (int tx = 8; tx < 1024; tx += 64) {
      EXPECT_TRUE(PixelIs(frame, tx + 5, ty + 5, kWhite));
      if (ty + 50 >= 768 || tx + 40 >= 1024) continue;
      const uint32_t below = under(tx + 40, ty + 50);
      auto half = [&](int shift) { return (int(below >> shift & 0xFF) * 127 + 255 * 128) / 255; };
      EXPECT_TRUE(PixelIs(frame, tx + 40, ty + 50, Rgb(half(16), half(8), half(0)), 2));
    }
}

TEST_F(WindowTest, FullScreenWithoutTheModeIsScaledToFit) {
  const plat::TDisplayMode desktop = plat::DesktopMode();
  ASSERT_GT(desktop.width, 0);
  const bool exclusive = plat::GraphicsModeExists(1024, 768, 0, 0);
  ASSERT_TRUE(plat::Graphics(1024, 768, 32, 60));
  EXPECT_TRUE(plat::GraphicsFullscreen());
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &windowW, &windowH);
  if (!exclusive) {
    EXPECT_EQ(windowW, desktop.width);
    EXPECT_EQ(windowH, desktop.height);
  }

  // The game still draws and reads back at the size it asked for.
  plat::SetClsColor(200, 0, 0);
  plat::Cls();
  plat::Flip(plat::SYNC_OFF);
  const TFrame frame = ReadBack();
  ASSERT_EQ(frame.width, 1024);
  ASSERT_EQ(frame.height, 768);
  EXPECT_TRUE(PixelIs(frame, 0, 0, Rgb(200, 0, 0)));
  EXPECT_TRUE(PixelIs(frame, 1023, 767, Rgb(200, 0, 0)));

  // Pointer positions in the window come back in game pixels.
  const plat::TFitRect fit = plat::FitRect(1024, 768, windowW, windowH);
  plat::PollSystem();
  for (auto [gx, gy] : {std::pair{512, 384}, {0, 0}, {1023, 767}, {100, 700}}) {
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = kTestMouse;
    plat::GameToWindow(fit, 1024, 768, gx, gy, motion.motion.x, motion.motion.y);
    SDL_PushEvent(&motion);
    EXPECT_EQ(plat::MouseX(), gx);
    EXPECT_EQ(plat::MouseY(), gy);
  }
  plat::MoveMouse(300, 200);
  EXPECT_EQ(plat::MouseX(), 300);
  EXPECT_EQ(plat::MouseY(), 200);
}

TEST_F(WindowTest, NoSurfaceForAnEmptySize) {
  EXPECT_FALSE(plat::Graphics(0, 0, 0, 0));
  EXPECT_FALSE(plat::GraphicsOpen());
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  EXPECT_FALSE(plat::Backend().ReadFrame(pixels, w, h));
}

}  // namespace
