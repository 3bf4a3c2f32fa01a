// The intro: its three stages of fades, the footer, missing pictures, and
// the presses that cut it short.
#include "media/intro.h"

#include <gtest/gtest.h>

#include "media_test_base.h"

namespace {

using plat::DrawKind;
using plat::TDrawCall;

plat::ImageRef Picture(int size) {
  plat::ImageRef image =
      plat::CreateImage(size, size, {std::vector<uint32_t>(size_t(size) * size, ~0u)});
  plat::MidHandleImage(*image);
  return image;
}

class IntroTest : public TMediaTest {
 protected:
  void SetUp() override {
    TMediaTest::SetUp();
    imgTitle = Picture(40);
    imgTitleBack = Picture(32);
    imgLogoLarge = Picture(50);
    imgPresents = Picture(60);
  }
  // The pictures drawn in a frame, with their alphas, background excluded.
  static std::vector<std::pair<plat::ImageRef, float>> Pictures(const plat::TRecordedFrame& f) {
    std::vector<std::pair<plat::ImageRef, float>> pictures;
    for (const TDrawCall* call : CallsOf(f, DrawKind::Image))
      pictures.emplace_back(call->image, call->state.alpha);
    return pictures;
  }
  const plat::TRecordedFrame& Frame(size_t i) { return backend->frames.at(i); }
  float FooterAlpha(size_t i) { return TextCall(Frame(i), MAKER_ADDRESS)->state.alpha; }
};

TEST_F(IntroTest, ThreeStagesFadeAcrossNineHundredFrames) {
  OpenLog();
  Intro();
  ASSERT_EQ(backend->frames.size(), 900u);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Initialising game...", "  Playing intro sequence...",
                                             "    Done"}));
  for (const plat::TRecordedFrame& frame : backend->frames) {
    // Every frame starts with the background at alpha 1, centred, and ends
    // with the black footer.
    ASSERT_EQ(frame.calls.front().kind, DrawKind::TiledImage);
    EXPECT_EQ(frame.calls.front().state.alpha, 1);
    EXPECT_EQ(frame.calls.front().x, 512);
    EXPECT_EQ(frame.calls.back().text, MAKER_ADDRESS);
    EXPECT_EQ(frame.calls.back().state.red, 0);
  }

  // Stage 1: the logo and the footer fade in together over 101 frames.
  EXPECT_EQ(Pictures(Frame(0)), (decltype(Pictures(Frame(0))){{imgLogoLarge, 0.01f}}));
  EXPECT_FLOAT_EQ(FooterAlpha(0), 0.01f);
  EXPECT_NEAR(Pictures(Frame(99))[0].second, 1.0f, 1e-5);
  EXPECT_LT(Pictures(Frame(99))[0].second, 1.0f);
  EXPECT_EQ(Pictures(Frame(100))[0].second, 1.0f);
  EXPECT_EQ(FooterAlpha(399), 1.0f);
  EXPECT_EQ(Pictures(Frame(399)), (decltype(Pictures(Frame(0))){{imgLogoLarge, 1.0f}}));

  // Stage 2: the logo gives way to the presents picture, the footer at 1.
  auto stage2 = Pictures(Frame(400));
  ASSERT_EQ(stage2.size(), 2u);
  EXPECT_EQ(stage2[0].first, imgLogoLarge);
  EXPECT_FLOAT_EQ(stage2[0].second, 0.99f);
  EXPECT_EQ(stage2[1].first, imgPresents);
  EXPECT_FLOAT_EQ(stage2[1].second, 0.01f);
  EXPECT_EQ(FooterAlpha(400), 1.0f);
  EXPECT_EQ(Pictures(Frame(499)).size(), 2u);
  EXPECT_EQ(Pictures(Frame(500)), (decltype(stage2){{imgPresents, 1.0f}}));

  // Stage 3: the presents picture gives way to the title, which ends the
  // intro alone on its background.
  auto stage3 = Pictures(Frame(700));
  ASSERT_EQ(stage3.size(), 2u);
  EXPECT_EQ(stage3[0].first, imgPresents);
  EXPECT_EQ(stage3[1].first, imgTitle);
  EXPECT_EQ(Pictures(Frame(899)), (decltype(stage2){{imgTitle, 1.0f}}));
  EXPECT_EQ(plat::GetAlpha(), 1.0f);

  // Each frame is followed by its pause.
  EXPECT_GE(Frame(1).time - Frame(0).time, uint32_t(INTRO_FRAME_PAUSE));
}

TEST_F(IntroTest, MissingBackgroundIsLeftOut) {
  imgTitleBack.reset();
  Intro();
  ASSERT_EQ(backend->frames.size(), 900u);
  EXPECT_TRUE(CallsOf(Frame(450), DrawKind::TiledImage).empty());
  EXPECT_EQ(Pictures(Frame(450)).size(), 2u);
}

TEST_F(IntroTest, AnyMissingPictureCancelsTheIntro) {
  for (plat::ImageRef* missing : {&imgLogoLarge, &imgPresents, &imgTitle}) {
    plat::ImageRef kept = *missing;
    missing->reset();
    OpenLog();
    Intro();
    EXPECT_TRUE(backend->frames.empty());
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"Initialising game...", "  Playing intro sequence...",
                                        "    Aborted - not all graphics loaded"}));
    *missing = kept;
  }
}

struct TPressCase {
  const char* name;
  int key, button;  // what is pressed (0 for none)
  int afterFrames;  // once this many frames are shown; -1 before the intro
  size_t frames;    // frames the intro shows
};

class IntroPressTest : public IntroTest, public ::testing::WithParamInterface<TPressCase> {};

TEST_F(IntroTest, ARequestToCloseEndsItAndStaysForTheLoop) {
  backend->Schedule({5000, plat::TScriptedEvent::Terminate});
  Intro();
  EXPECT_LT(backend->frames.size(), 900u);
  EXPECT_GT(backend->frames.size(), 300u);
  EXPECT_TRUE(plat::AppTerminate());
}

TEST_P(IntroPressTest, EscapeOrTheLeftButtonEndsItAfterTheFrame) {
  const TPressCase& c = GetParam();
  auto press = [&] {
    if (c.key) plat::input::PressKey(c.key);
    if (c.button) plat::input::PressMouse(c.button);
  };
  bool pressed = false;
  if (c.afterFrames < 0) {
    press();
  } else {
    backend->onPoll = [&](plat::THeadlessBackend& b) {
      if (!pressed && b.frames.size() == size_t(c.afterFrames)) {
        pressed = true;
        press();
      }
    };
  }
  OpenLog();
  Intro();
  backend->onPoll = nullptr;
  EXPECT_EQ(backend->frames.size(), c.frames);
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
  EXPECT_EQ(Log().back() == "    Done", c.frames == 900u);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, IntroPressTest,
    ::testing::Values(TPressCase{"EscapeInTheFirstFrame", 27, 0, 1, 1},
                      TPressCase{"EscapeWhileTheLogoFades", 27, 0, 49, 49},
                      TPressCase{"LeftButtonInTheLastStage", 0, 1, 700, 700},
                      TPressCase{"RightButtonDoesNot", 0, 2, 10, 900},
                      TPressCase{"OtherKeysDoNot", 32, 0, 10, 900},
                      TPressCase{"EscapeBeforeTheIntroDoesNot", 27, 0, -1, 900},
                      TPressCase{"ButtonBeforeTheIntroDoesNot", 0, 1, -1, 900}),
    [](const ::testing::TestParamInfo<TPressCase>& info) { return info.param.name; });

}  // namespace
