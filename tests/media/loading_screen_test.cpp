// The loading screen: layout of the title, status line and bar, the bar's
// cover, the footer and its presentation, and missing pictures.
#include <gtest/gtest.h>

#include "media_test_base.h"

namespace {

using plat::DrawKind;
using plat::TDrawCall;

// A single frame with all bits set in every pixel, so it is white and opaque and any tint or alpha
// comes from the drawing state.
plat::ImageRef Picture(int width, int height) {
  return plat::CreateImage(width, height, {std::vector<uint32_t>(size_t(width) * height, ~0u)});
}

class LoadingScreenTest : public TMediaTest {
 protected:
  void SetUp() override {
    TMediaTest::SetUp();
    imgTitleBack = Picture(64, 64);
    // The handle is moved to the middle because the background is drawn at the centre of the
    // screen. The bar picture keeps its handle at the top left, and its x is the left edge of the
    // bar.
    plat::MidHandleImage(*imgTitleBack);
    imgProgress = Picture(128, 8);
  }
  // Needs at least one frame to have been shown.
  const plat::TRecordedFrame& Last() { return backend->frames.back(); }
};

TEST_F(LoadingScreenTest, TitleTextAndBarAreStackedRoundTheMiddle) {
  // The fixture leaves the title out, so the tests that do not make one get the layout without it.
  imgTitle = Picture(300, 200);
  plat::MidHandleImage(*imgTitle);
  LoadingScreen(1, 0);
  ASSERT_EQ(backend->frames.size(), 1u);
  const plat::TRecordedFrame& frame = Last();

  const TDrawCall& tiles = frame.calls.at(0);
  EXPECT_EQ(tiles.kind, DrawKind::TiledImage);
  EXPECT_EQ(tiles.image, imgTitleBack);
  EXPECT_EQ(tiles.x, 512);
  EXPECT_EQ(tiles.y, 384);
  const TDrawCall& title = frame.calls.at(1);
  EXPECT_EQ(title.image, imgTitle);
  EXPECT_EQ(title.x, 512);
  EXPECT_EQ(title.y, 384);

  const TDrawCall* text = TextCall(frame, "Loading media - please wait");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->y, 500);  // (768 - 16) / 2 + 100 + 24
  // The line has 27 characters of 8 pixels, 216 in all, which puts its left edge at 404.
  EXPECT_EQ(text->x, (1024 - 27 * 8) / 2);
  EXPECT_EQ(text->state.red + text->state.green + text->state.blue, 3 * 255);

  std::vector<const TDrawCall*> rects = CallsOf(frame, DrawKind::Rect);
  // Outline, gap and cover. The cover is there because only 1 of 47 steps is done.
  ASSERT_EQ(rects.size(), 3u);
  // The bar is 256 wide and centred, (1024 - 256) / 2 = 384, and starts 24 below the top of the
  // text, 500 + 24 = 524.
  EXPECT_EQ(rects[0]->x, 384);
  EXPECT_EQ(rects[0]->y, 524);
  EXPECT_EQ(rects[0]->x2, 256);
  EXPECT_EQ(rects[0]->y2, 16);
}

TEST_F(LoadingScreenTest, WithoutTheTitleTheTextSitsJustBelowTheMiddle) {
  LoadingScreen(1, 0);
  const TDrawCall* text = TextCall(Last(), "Loading media - please wait");
  ASSERT_TRUE(text);
  // With no title there is no half height and no gap to add, so only (768 - 16) / 2 = 376 is left,
  // and the bar follows at 376 + 24 = 400.
  EXPECT_EQ(text->y, 376);
  EXPECT_EQ(CallsOf(Last(), DrawKind::Rect).at(0)->y, 400);
}

TEST_F(LoadingScreenTest, MissingBackgroundAndBarPictureAreLeftOut) {
  imgTitleBack.reset();
  imgProgress.reset();
  LoadingScreen(5, 0);
  ASSERT_EQ(backend->frames.size(), 1u);
  EXPECT_TRUE(CallsOf(Last(), DrawKind::TiledImage).empty());
  EXPECT_TRUE(CallsOf(Last(), DrawKind::Image).empty());
  // The outline, the gap and the cover do not depend on the bar picture.
  EXPECT_EQ(CallsOf(Last(), DrawKind::Rect).size(), 3u);
}

struct TStatusCase {
  float progress;
  int caching;
  const char* text;
};

class StatusTextTest : public LoadingScreenTest,
                       public ::testing::WithParamInterface<TStatusCase> {};

TEST_P(StatusTextTest, ShowsTheStageOfLoading) {
  LoadingScreen(GetParam().progress, GetParam().caching);
  EXPECT_TRUE(TextCall(Last(), GetParam().text));
}

// Only exactly 47 gives "Starting...", whatever the caching flag says. At 48 the waiting text is
// back, so the test is for equality and not for a limit passed.
INSTANTIATE_TEST_SUITE_P(Texts, StatusTextTest,
                         ::testing::Values(TStatusCase{3, 0, "Loading media - please wait"},
                                           TStatusCase{3, 1, "Caching music - please wait"},
                                           TStatusCase{47, 0, "Starting..."},
                                           TStatusCase{47, 1, "Starting..."},
                                           TStatusCase{48, 0, "Loading media - please wait"}));

TEST_F(LoadingScreenTest, BarCoversWhatIsStillToDo) {
  struct TCase {
    float value;
    bool covered;
    float coverX;
  };
  // The inner area is 252 wide from x 102 to 354. At 27 of 47 the done part is about 144.8, so the
  // cover starts near 246.8 and runs to 354. At 47 nothing is left to cover, and 60 shows that a
  // value past the end does not give a cover of negative width.
  for (const TCase& c : {TCase{0, true, 102}, TCase{27, true, 102 + 27.0f / 47 * 252},
                         TCase{47, false, 0}, TCase{60, false, 0}}) {
    SCOPED_TRACE(c.value);
    backend->frames.clear();
    ProgressBar(100, 50, 256, 16, c.value, 47);
    // ProgressBar only draws. The frame has to be shown here before it can be looked at.
    plat::Flip();
    const plat::TRecordedFrame& frame = Last();
    std::vector<const TDrawCall*> rects = CallsOf(frame, DrawKind::Rect);
    ASSERT_EQ(rects.size(), c.covered ? 3u : 2u);
    // White outline, black gap.
    EXPECT_EQ(rects[0]->state.red, 255);
    EXPECT_EQ(rects[1]->state.red, 0);
    EXPECT_EQ(rects[1]->x, 101);
    EXPECT_EQ(rects[1]->x2, 254);
    // The bar picture stretched over the 252 x 12 inner area.
    std::vector<const TDrawCall*> images = CallsOf(frame, DrawKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->x, 102);
    EXPECT_EQ(images[0]->y, 52);
    // The scale times the picture's own size gives the size on screen: 252 / 128 across and 12 / 8
    // = 1.5 down.
    EXPECT_FLOAT_EQ(images[0]->state.scaleX * 128, 252);
    EXPECT_FLOAT_EQ(images[0]->state.scaleY * 8, 12);
    if (c.covered) {
      // Shaded, not blacked out: the picture shows through as the track.
      EXPECT_EQ(rects[2]->state.red, 0);
      EXPECT_GT(rects[2]->state.alpha, 0.5f);
      EXPECT_LT(rects[2]->state.alpha, 0.9f);
      EXPECT_FLOAT_EQ(rects[2]->x, c.coverX);
      EXPECT_FLOAT_EQ(rects[2]->x + rects[2]->x2, 354);
      EXPECT_FLOAT_EQ(rects[2]->y2, 12);
    }
    // Left white and unscaled.
    int r, g, b;
    // The drawing state is shared, so a colour, alpha or scale left behind would change whatever
    // is drawn next.
    plat::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(plat::GetAlpha(), 1.0f);
    float sx, sy;
    plat::GetScale(sx, sy);
    EXPECT_EQ(sx * sy, 1);
  }
}

TEST_F(LoadingScreenTest, FooterIsBlackAtTheBottomLeftAndTheFrameIsPaced) {
  // A height other than the usual 768 shows that the footer follows scrHeight: 900 - 24 = 876.
  scrHeight = 900;
  DrawUrlVersion();
  ASSERT_EQ(backend->frames.size(), 1u);
  const TDrawCall* footer = TextCall(Last(), MAKER_ADDRESS);
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->x, 16);
  EXPECT_EQ(footer->y, 876);
  EXPECT_EQ(footer->state.red + footer->state.green + footer->state.blue, 0);
  int r, g, b;
  plat::GetColor(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
  // A 60 Hz window sleeps between frames; a 60 Hz full screen waits for the
  // vertical blank instead.
  const uint32_t before = backend->now;
  DrawUrlVersion();
  // One frame at 60 Hz lasts about 16.7 ms, so at least 16 whole milliseconds must pass on the
  // backend's clock.
  EXPECT_GE(backend->now - before, 16u);
  EXPECT_FALSE(Last().vsync);
  // A depth other than 0 opens a full screen, which is what switches the pacing to the vertical
  // blank.
  ASSERT_TRUE(plat::Graphics(1024, 768, 32, 60));
  DrawUrlVersion();
  EXPECT_TRUE(Last().vsync);
}

TEST_F(LoadingScreenTest, EachStepAddsOneAndDrawsOnlyWhenShown) {
  // With 0 as the first argument the step is neither drawn nor counted.
  UpdateLoadingBar(0, 0);
  EXPECT_FLOAT_EQ(loadingProgress, 0);
  EXPECT_TRUE(backend->frames.empty());
  UpdateLoadingBar(1, 0);
  UpdateLoadingBar(1, 1);
  EXPECT_FLOAT_EQ(loadingProgress, 2);
  ASSERT_EQ(backend->frames.size(), 2u);
  EXPECT_TRUE(TextCall(Last(), "Caching music - please wait"));
  // The step is worked out from the drawn bar, so the comparison allows for rounding.
  EXPECT_NEAR(ShownSteps(Last()), 2, 1e-3);
}

}  // namespace
