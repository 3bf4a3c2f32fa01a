// The real backend's event handling, driven by events pushed into SDL's
// queue (no display needed), and the letterbox geometry.
#include "platform/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/letterbox.h"
#include "platform/system.h"
#include "support/headless.h"

namespace {

// Only the scancode identifies the key; the keycode stays 0, so the backend has to map by
// scancode.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event event = {};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  return event;
}

// SDL_strlcpy cuts the text to the event's fixed buffer and ends it with a null, so a test string
// must be short enough to fit.
SDL_Event TextEvent(const std::string& text) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text.c_str(), sizeof(event.text.text));
  return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
  SDL_Event event = {};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it. A
// failed ASSERT leaves only this helper, so the calling test still runs on.
void Push(SDL_Event event) {
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class SdlEvents : public ::testing::Test {
 protected:
  // Reset comes last because the poll may itself bring in input that SDL had queued at start.
  void SetUp() override {
    plat::SetBackend(plat::MakeSdlBackend());
    plat::PollSystem();  // whatever SDL queued on its own
    plat::input::Reset();
  }
  // Replaces the SDL backend, so tests that run later do not find it still installed.
  void TearDown() override { plat::InstallHeadless(); }
};

TEST_F(SdlEvents, KeyPressesCountButAutoRepeatDoesNot) {
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
  // SDL marks these as repeats. With the first press that makes four key-down events but one hit.
  for (int i = 0; i < 3; ++i) Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, true));
  EXPECT_TRUE(plat::KeyDown(65));
  EXPECT_EQ(plat::KeyHit(65), 1);
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
  EXPECT_FALSE(plat::KeyDown(65));
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  // The first hit was taken above, so this is the second press alone, counted although its release
  // arrived in the same poll.
  EXPECT_EQ(plat::KeyHit(65), 1);
  EXPECT_TRUE(plat::KeyDown(37));
  // A key the game has no code for changes nothing.
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AUDIOPLAY));
  // Key 37 is skipped because it is still held. Every other code must read up, which also shows
  // that the unmapped key landed on none of them.
  for (int key = 0; key < plat::KEY_COUNT; ++key) {
    if (key == 37) continue;
    EXPECT_FALSE(plat::KeyDown(key)) << key;
  }
}

TEST_F(SdlEvents, TypedTextArrivesOneBytePerCharacter) {
  Push(TextEvent("a"));
  // The bytes C3 A9 decode to U+00E9, which fits in one byte and arrives as 0xE9. The euro sign is
  // U+20AC, which does not fit, so it is dropped.
  Push(TextEvent("\xC3\xA9\xE2\x82\xAC!"));  // e acute, the euro sign, '!'
  // Backspace and Return come as key events and not as text, so the backend must turn them into
  // the characters 8 and 13 itself.
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true));
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
  const std::vector<int> expected = {'a', 0xE9, '!', 8, 8, 13};
  // The loop below stops at the 0 that GetChar gives when no character is left.
  std::vector<int> typed;
  while (int c = plat::GetChar()) typed.push_back(c);
  EXPECT_EQ(typed, expected);
  EXPECT_EQ(plat::KeyHit(8), 1);  // the repeat typed again but was no new hit
  EXPECT_EQ(plat::KeyHit(13), 1);
}

TEST_F(SdlEvents, MouseButtonsAndPosition) {
  // SDL numbers the middle button 2 and the right one 3, the reverse of the game's numbers, so
  // passing them straight through would swap the two.
  const struct {
    Uint8 sdlButton;
    int button;
  } cases[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 3}};
  for (const auto& c : cases) {
    Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, c.sdlButton));
    EXPECT_TRUE(plat::MouseDown(c.button)) << c.button;
    EXPECT_EQ(plat::MouseHit(c.button), 1) << c.button;
    Push(ButtonEvent(SDL_MOUSEBUTTONUP, c.sdlButton));
    EXPECT_FALSE(plat::MouseDown(c.button)) << c.button;
  }
  // An extra side button has no number in the game and must not count as one of the three. Their
  // own hits were all taken in the loop.
  Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1));
  for (int button = 1; button <= 3; ++button) EXPECT_EQ(plat::MouseHit(button), 0);

  SDL_Event motion = {};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 12;
  motion.motion.y = 34;
  Push(motion);
  EXPECT_EQ(plat::MouseX(), 12);
  EXPECT_EQ(plat::MouseY(), 34);
}

TEST_F(SdlEvents, FocusAndMinimiseSuspend) {
  EXPECT_FALSE(plat::AppSuspended());
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(plat::AppSuspended());
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(plat::AppSuspended());
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(plat::AppSuspended());
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(plat::AppSuspended());
}

// SDL would otherwise minimise a full screen that loses the focus, and it
// would stay minimised after the other window has gone; the backend rules
// that out before any window opens, over the environment's word too.
TEST(SdlHints, AFocusLossNeverMinimisesTheGame) {
  // In SDL an environment variable beats a hint of normal priority, so a plain SDL_SetHint would
  // leave "1" in force here.
  setenv("SDL_VIDEO_MINIMIZE_ON_FOCUS_LOSS", "1", 1);
  plat::SetBackend(plat::MakeSdlBackend());
  // Read while the variable is still set, since the conflict between the two is what is being
  // checked.
  const char* hint = SDL_GetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS);
  unsetenv("SDL_VIDEO_MINIMIZE_ON_FOCUS_LOSS");
  ASSERT_TRUE(hint);
  EXPECT_EQ(std::string(hint), "0");
  plat::InstallHeadless();
}

// The release of a key let go while another window has the focus does not reach the game, so
// without this the key would seem held for good.
TEST_F(SdlEvents, LosingTheFocusForgetsHeldKeys) {
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  EXPECT_TRUE(plat::KeyDown(32));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(plat::KeyDown(32));
}

TEST_F(SdlEvents, WindowCloseAndQuitAskToTerminate) {
  EXPECT_FALSE(plat::AppTerminate());
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(plat::AppTerminate());

  // A new backend must start without the old one's request to quit, or the second half would pass
  // for the wrong reason.
  plat::SetBackend(plat::MakeSdlBackend());
  EXPECT_FALSE(plat::AppTerminate());
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(plat::AppTerminate());
}

TEST(SdlSignals, SigtermAsksToTerminateAndTheHandlerGoesWithTheBackend) {
  struct sigaction before = {};
  // With a null second argument sigaction changes nothing and only reports the current handler.
  sigaction(SIGTERM, nullptr, &before);
  plat::SetBackend(plat::MakeSdlBackend());
  EXPECT_FALSE(plat::AppTerminate());
  // raise returns only after the handler has run, so the request can be checked at once.
  std::raise(SIGTERM);
  EXPECT_TRUE(plat::AppTerminate());
  // Replacing the backend must put back the handler that was there before it.
  plat::InstallHeadless();
  struct sigaction after = {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(SdlJoystick, AxesScaleAndMissingAxesReadMinusOne) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  if (SDL_NumJoysticks() != 0) {
    // Pairs with the SDL_InitSubSystem above, since a skipped test does not reach the clean-up at
    // the end.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    GTEST_SKIP() << "a real joystick is connected";
  }
  // A stick with X and Y only, and 16 buttons.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 16, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  // The backend is made after the virtual stick is attached, so the stick is already there when it
  // looks for one.
  plat::SetBackend(plat::MakeSdlBackend());
  plat::input::Reset();
  // The test's own handle, used to set the stick's values and closed again at the end.
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr);

  EXPECT_EQ(plat::JoyCount(), 1);
  EXPECT_TRUE(plat::JoyAxisPresent(plat::JOY_AXIS_X));
  EXPECT_TRUE(plat::JoyAxisPresent(plat::JOY_AXIS_Y));
  EXPECT_FALSE(plat::JoyAxisPresent(plat::JOY_AXIS_Z));
  EXPECT_FALSE(plat::JoyAxisPresent(plat::JOY_AXIS_R));
  EXPECT_EQ(plat::JoyAxis(plat::JOY_AXIS_Z), -1.0f);
  EXPECT_EQ(plat::JoyAxis(plat::JOY_AXIS_R), -1.0f);

  // Dividing by 32767 makes both 32767 and -32767 full scale. The lowest value, -32768, would come
  // out just below -1 and has to be clamped.
  const struct {
    Sint16 raw;
    float value;
  } cases[] = {{0, 0.0f}, {32767, 1.0f}, {-32768, -1.0f}, {-32767, -1.0f}};
  for (const auto& c : cases) {
    SDL_JoystickSetVirtualAxis(stick, 0, c.raw);
    // Halving keeps the negated value in range: -32768 gives 16384, while 32768 would not fit in a
    // Sint16. Whole-number halving is also why Y is compared with a tolerance: 32767 gives -16383,
    // about -0.49998.
    SDL_JoystickSetVirtualAxis(stick, 1, Sint16(-c.raw / 2));
    EXPECT_EQ(plat::JoyAxis(plat::JOY_AXIS_X), c.value) << c.raw;
    EXPECT_NEAR(plat::JoyAxis(plat::JOY_AXIS_Y), -c.value / 2, 1e-4) << c.raw;
  }

  SDL_JoystickSetVirtualButton(stick, 3, SDL_PRESSED);
  // The last of the 16 buttons, as they are numbered from 0.
  SDL_JoystickSetVirtualButton(stick, 15, SDL_PRESSED);
  EXPECT_TRUE(plat::JoyDown(3));
  EXPECT_EQ(plat::JoyHit(3), 1);
  EXPECT_EQ(plat::JoyHit(15), 1);
  EXPECT_EQ(plat::JoyHit(0), 0);
  SDL_JoystickSetVirtualButton(stick, 3, SDL_RELEASED);
  EXPECT_FALSE(plat::JoyDown(3));

  // The test's handle is closed and the backend replaced before the device they use is detached,
  // and the subsystem is shut down last.
  SDL_JoystickClose(stick);
  plat::InstallHeadless();
  SDL_JoystickDetachVirtual(device);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// The smaller of the two scales wins. For 1024x768 in 1280x1024 they are 1.25 and 1.33, so the
// picture is 1280x960 and the 64 spare rows split into 32 above and 32 below.
TEST(Letterbox, FitKeepsTheShapeAndCentres) {
  const struct {
    int gameW, gameH, areaW, areaH;
    plat::TFitRect fit;
  } cases[] = {
      {1024, 768, 1024, 768, {0, 0, 1024, 768}},
      {1024, 768, 1280, 1024, {0, 32, 1280, 960}},   // bars above and below
      {800, 600, 1920, 1080, {240, 0, 1440, 1080}},  // bars at the sides
      {1024, 768, 512, 384, {0, 0, 512, 384}},       // smaller, same shape
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::FitRect(c.gameW, c.gameH, c.areaW, c.areaH), c.fit)
        << c.gameW << "x" << c.gameH << " in " << c.areaW << "x" << c.areaH;
}

TEST(Letterbox, PointerMapsToGamePixelsAndBack) {
  // The picture is 1280x960 starting at row 32, a scale of 1.25, so window point 640,32 is game
  // pixel 512,0.
  const plat::TFitRect fit = plat::FitRect(1024, 768, 1280, 1024);
  int gx = 0, gy = 0;
  plat::WindowToGame(fit, 1024, 768, 640, 32, gx, gy);
  EXPECT_EQ(gx, 512);
  EXPECT_EQ(gy, 0);
  plat::WindowToGame(fit, 1024, 768, 1279, 5, gx, gy);  // in the bar: the nearest edge
  EXPECT_EQ(gx, 1023);
  EXPECT_EQ(gy, 0);
  // The picture ends at row 991, so row 1023 is in the lower bar and gives the last game row, 767.
  plat::WindowToGame(fit, 1024, 768, 0, 1023, gx, gy);
  EXPECT_EQ(gx, 0);
  EXPECT_EQ(gy, 767);
  // Every game pixel survives the way out to the window and back, also at a
  // scale that is not a whole number.
  for (const plat::TFitRect& f : {fit, plat::FitRect(800, 600, 1200, 1000)}) {
    // The second fit has a scale of 1.5, so the game size has to be chosen to match it.
    const int w = f == fit ? 1024 : 800, h = f == fit ? 768 : 600;
    for (int x = 0; x < w; x += 7) {
      int wx = 0, wy = 0, bx = 0, by = 0;
      // At a scale of 1.5, x = 7 falls at 10.5 in the window. Rounding down both ways would give
      // 10 and then 6, so the two functions must round in ways that suit each other.
      plat::GameToWindow(f, w, h, x, x * h / w, wx, wy);
      plat::WindowToGame(f, w, h, wx, wy, bx, by);
      ASSERT_EQ(bx, x);
      ASSERT_EQ(by, x * h / w);
    }
  }
}

}  // namespace
