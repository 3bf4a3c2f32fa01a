// The real backend: an SDL2 window with an OpenGL 2.1 context, SDL's events
// for keyboard, mouse, joystick, focus and close, SDL's clock, and SDL's
// audio device through sdl_audio.
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gl_renderer.h"
#include "platform/input.h"
#include "platform/letterbox.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_keys.h"
#include "platform/system.h"

namespace plat {

namespace {

constexpr const char* WINDOW_TITLE = "Quarmoth";

// SIGTERM asks the game to close as the window's close button does. The
// handler is reset by its first use, so a second SIGTERM ends the program
// outright if the game does not respond to the first.
volatile std::sig_atomic_t terminateSignalled = 0;
int signalUsers = 0;
struct sigaction previousTerm;

void OnTerminateSignal(int) {
  terminateSignalled = 1;
}

void InstallTerminateHandler() {
  if (signalUsers++ > 0) return;
  terminateSignalled = 0;
  struct sigaction action = {};
  action.sa_handler = OnTerminateSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &action, &previousTerm);
}

void RemoveTerminateHandler() {
  if (--signalUsers > 0) return;
  sigaction(SIGTERM, &previousTerm, nullptr);
}

int MouseButtonNumber(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// Feeds UTF-8 text as one byte per character: characters beyond 255 have no
// byte and are dropped.
void TypeUtf8(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned code = *p;
    int extra = 0;
    if (code >= 0xF0) {
      code &= 0x07;
      extra = 3;
    } else if (code >= 0xE0) {
      code &= 0x0F;
      extra = 2;
    } else if (code >= 0xC0) {
      code &= 0x1F;
      extra = 1;
    } else if (code >= 0x80) {
      ++p;  // a stray continuation byte
      continue;
    }
    ++p;
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) code = (code << 6) | (*p & 0x3F);
    if (extra == 0 && code > 0 && code < 256) input::TypeChar(int(code));
  }
}

TDisplayMode ModeOf(const SDL_DisplayMode& mode) {
  return {mode.w, mode.h, mode.format ? int(SDL_BITSPERPIXEL(mode.format)) : 0, mode.refresh_rate};
}

void SetContextAttributes() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

class TSdlBackend final : public TBackend {
 public:
  TSdlBackend() {
    // Our own SIGTERM handler stands; SDL is not to turn signals into quits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A full screen that loses the focus to another window pauses and stays
    // where it is, so that it comes back with the focus; a minimised one
    // would stay minimised and black after that window has gone.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0", SDL_HINT_OVERRIDE);
    eventsInit_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    joystickInit_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    OpenJoystick();
    InstallTerminateHandler();
  }

  ~TSdlBackend() override {
    RemoveTerminateHandler();
    if (shutDown_) return;
    CloseGraphics();
    if (audioStarted_) StopSdlAudio();
    CloseJoystick();
    if (joystickInit_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (eventsInit_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  std::string Name() const override { return "sdl"; }

  // --- display ------------------------------------------------------------
  TDisplayMode DesktopMode() override {
    SDL_DisplayMode mode;
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return ModeOf(mode);
  }

  std::vector<TDisplayMode> GraphicsModes() override {
    std::vector<TDisplayMode> modes;
    if (!EnsureVideo()) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back(ModeOf(mode));
    }
    return modes;
  }

  bool GraphicsDriverAvailable() override {
    if (window_) return true;
    if (driverChecked_) return driverAvailable_;
    driverChecked_ = true;
    if (!EnsureVideo()) return false;
    // A hidden window with a context of the kind the game will open.
    SetContextAttributes();
    SDL_Window* probe =
        SDL_CreateWindow(WINDOW_TITLE, 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
      driverAvailable_ = TGlRenderer::ContextUsable();
      SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return driverAvailable_;
  }

  bool OpenGraphics(int width, int height, int depth, int hertz) override {
    CloseGraphics();
    if (width <= 0 || height <= 0 || !EnsureVideo()) return false;
    SetContextAttributes();
    // A full-screen window is made borderless where it will end up, at the
    // display's corner and (without a mode switch) its size, so it covers the
    // screen even with no window manager to act on the full-screen request.
    SDL_DisplayMode mode;
    const bool exclusive = depth != 0 && FindFullscreenMode(width, height, depth, hertz, mode);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = width, h = height;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    SDL_Rect display;
    const bool haveDisplay = SDL_GetDisplayBounds(0, &display) == 0;
    if (depth != 0) {
      flags |= SDL_WINDOW_BORDERLESS;
      if (haveDisplay) {
        x = display.x;
        y = display.y;
        if (!exclusive) w = display.w, h = display.h;
      }
    }
    window_ = SDL_CreateWindow(WINDOW_TITLE, x, y, w, h, flags);
    if (!window_) return false;
    // The mode switch happens when the window is shown; where the display
    // will not take the mode, the desktop-sized full screen instead, in
    // which the frame is scaled to fit.
    if (depth != 0) {
      bool full = exclusive && SDL_SetWindowDisplayMode(window_, &mode) == 0 &&
                  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
      if (!full) {
        if (exclusive && haveDisplay) SDL_SetWindowSize(window_, display.w, display.h);
        full = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
      }
      if (!full) {
        CloseGraphics();
        return false;
      }
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0 || !TGlRenderer::ContextUsable() ||
        !renderer_.Open(width, height)) {
      CloseGraphics();
      return false;
    }
    gameW_ = width;
    gameH_ = height;
    fullscreen_ = depth != 0;
    swapInterval_ = 0;
    SDL_GL_SetSwapInterval(0);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    TellDrawableSize();
    SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    focusLost_ = minimised_ = false;
    // The pointer where it is now, in game pixels.
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    FeedPointer(wx, wy);
    return true;
  }

  void CloseGraphics() override {
    // Without a display there is nothing left to close.
    if (DisplayLost()) {
      context_ = nullptr;
      window_ = nullptr;
    }
    if (context_) {
      SDL_GL_MakeCurrent(window_, context_);
      renderer_.Close();
      SDL_GL_MakeCurrent(window_, nullptr);
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
    }
    if (window_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    gameW_ = gameH_ = 0;
    fullscreen_ = false;
    focusLost_ = minimised_ = false;
  }

  bool GraphicsOpen() const override { return window_ != nullptr; }
  bool Fullscreen() const override { return window_ && fullscreen_; }

  // --- drawing --------------------------------------------------------------
  void Draw(const TDrawCall& call) override {
    if (window_) renderer_.Draw(call);
  }

  void Present(bool vsync) override {
    if (!window_) return;
    const int interval = vsync ? 1 : 0;
    if (interval != swapInterval_) {
      SDL_GL_SetSwapInterval(interval);  // a driver that cannot just swaps
      swapInterval_ = interval;
    }
    renderer_.Present();
    SDL_GL_SwapWindow(window_);
    TellDrawableSize();
  }

  TFrameCounts FrameCounts() const override { return renderer_.LastFrameCounts(); }

  bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height) override {
    return window_ && renderer_.ReadFrame(pixels, width, height);
  }

  // --- pointer --------------------------------------------------------------
  void SetPointerVisible(bool visible) override {
    pointerVisible_ = visible;
    if (videoInit_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

  void MovePointer(int x, int y) override {
    if (window_) {
      int wx = 0, wy = 0;
      GameToWindow(WindowFit(), gameW_, gameH_, x, y, wx, wy);
      SDL_WarpMouseInWindow(window_, wx, wy);
    }
    input::MoveMouse(x, y);
  }

  // --- events ---------------------------------------------------------------
  void PollEvents() override {
    if (!eventsInit_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }

  bool Suspended() override { return focusLost_ || minimised_; }
  bool TerminateRequested() override { return closeRequested_ || terminateSignalled; }

  // --- joystick -------------------------------------------------------------
  int JoyCount() override { return joystickInit_ ? std::max(0, SDL_NumJoysticks()) : 0; }

  float JoyAxis(int axis) override {
    if (!JoyAxisPresent(axis)) return -1.0f;
    const Sint16 value = SDL_JoystickGetAxis(joystick_, axis);
    return std::max(-1.0f, float(value) / 32767.0f);
  }

  bool JoyAxisPresent(int axis) override {
    return joystick_ && axis >= JOY_AXIS_X && axis <= JOY_AXIS_R &&
           axis < SDL_JoystickNumAxes(joystick_);
  }

  // --- time, audio, system --------------------------------------------------
  uint32_t Millisecs() override { return SDL_GetTicks(); }

  void Delay(int ms) override {
    if (ms > 0) SDL_Delay(Uint32(ms));
  }

  void StartAudio(TMixer& mixer) override {
    audioStarted_ = true;
    StartSdlAudio(mixer);
  }

  std::string AudioDriverName() override { return SdlAudioDriverName(); }

  void MessageBox(const std::string& title, const std::string& text) override {
    // An unattended run, or no display to show a box on: the error output.
    if (GetEnv("QUARMOTH_MESSAGEBOX") == "stderr" ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_) != 0) {
      std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
      std::fflush(stderr);
    }
  }

  [[noreturn]] void End(int status) override {
    if (DisplayLost()) std::_Exit(status);
    CloseGraphics();
    if (audioStarted_) StopSdlAudio();
    CloseJoystick();
    SDL_Quit();
    shutDown_ = true;
    std::exit(status);
  }

  std::string GetEnv(const std::string& name) override {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
  }

 private:
  bool EnsureVideo() {
    if (!videoTried_) {
      videoTried_ = true;
      videoInit_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      const char* driver = videoInit_ ? SDL_GetCurrentVideoDriver() : nullptr;
      if (driver && std::string(driver) == "x11") WatchX11Connection();
    }
    return videoInit_;
  }

  // The display's mode for exclusive full screen at this size, the one that
  // best matches depth and rate; false when the display has none, and the
  // frame is then scaled to fit the desktop-sized full screen.
  static bool FindFullscreenMode(int width, int height, int depth, int hertz,
                                 SDL_DisplayMode& chosen) {
    int best = -1;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w != width || mode.h != height) continue;
      const int score = (int(SDL_BITSPERPIXEL(mode.format)) == depth ? 2 : 0) +
                        (hertz == 0 || mode.refresh_rate == hertz ? 1 : 0);
      if (score > best) {
        best = score;
        chosen = mode;
      }
    }
    return best >= 0;
  }

  void OpenJoystick() {
    if (!joystickInit_ || joystick_ || SDL_NumJoysticks() <= 0) return;
    joystick_ = SDL_JoystickOpen(0);
    joystickId_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
  }

  void CloseJoystick() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    joystickId_ = -1;
    for (int button = 0; button < JOY_BUTTONS; ++button) input::ReleaseJoy(button);
  }

  // The renderer draws the next frame straight into the window when its
  // drawable is the game's size.
  void TellDrawableSize() {
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
    renderer_.SetDrawableSize(drawableW, drawableH);
  }

  TFitRect WindowFit() const {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return FitRect(gameW_, gameH_, ww, wh);
  }

  void FeedPointer(int wx, int wy) {
    int gx = wx, gy = wy;
    if (window_) WindowToGame(WindowFit(), gameW_, gameH_, wx, wy, gx, gy);
    pointerX_ = gx;
    pointerY_ = gy;
    input::MoveMouse(gx, gy);
  }

  void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focusLost_ = true;
        // Releases go to the window that has the focus: forget what is held.
        input::Reset();
        input::MoveMouse(pointerX_, pointerY_);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusLost_ = false;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        minimised_ = false;
        break;
      default:
        break;
    }
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      case SDL_KEYDOWN: {
        const int key = VirtualKeyFromScancode(event.key.keysym.scancode);
        if (key && !event.key.repeat) input::PressKey(key);
        // Backspace and Enter are typed characters too, and repeat as such.
        if (key == 8 || key == 13) input::TypeChar(key);
        break;
      }
      case SDL_KEYUP:
        if (int key = VirtualKeyFromScancode(event.key.keysym.scancode)) input::ReleaseKey(key);
        break;
      case SDL_TEXTINPUT:
        TypeUtf8(event.text.text);
        break;
      case SDL_MOUSEMOTION:
        FeedPointer(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        FeedPointer(event.button.x, event.button.y);
        if (int button = MouseButtonNumber(event.button.button)) {
          if (event.type == SDL_MOUSEBUTTONDOWN)
            input::PressMouse(button);
          else
            input::ReleaseMouse(button);
        }
        break;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        if (event.jbutton.which == joystickId_ && event.jbutton.button < JOY_BUTTONS) {
          if (event.type == SDL_JOYBUTTONDOWN)
            input::PressJoy(event.jbutton.button);
          else
            input::ReleaseJoy(event.jbutton.button);
        }
        break;
      case SDL_JOYDEVICEADDED:
        OpenJoystick();
        break;
      case SDL_JOYDEVICEREMOVED:
        if (event.jdevice.which == joystickId_) {
          CloseJoystick();
          OpenJoystick();
        }
        break;
      default:
        break;
    }
  }

  bool eventsInit_ = false;
  bool joystickInit_ = false;
  bool videoTried_ = false;
  bool videoInit_ = false;
  bool shutDown_ = false;
  bool driverChecked_ = false;
  bool driverAvailable_ = false;
  bool audioStarted_ = false;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  TGlRenderer renderer_;
  int gameW_ = 0, gameH_ = 0;
  bool fullscreen_ = false;
  int swapInterval_ = 0;

  bool pointerVisible_ = true;
  int pointerX_ = 0, pointerY_ = 0;
  bool focusLost_ = false;
  bool minimised_ = false;
  bool closeRequested_ = false;

  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID joystickId_ = -1;
};

}  // namespace

std::unique_ptr<TBackend> MakeSdlBackend() {
  return std::make_unique<TSdlBackend>();
}

}  // namespace plat
