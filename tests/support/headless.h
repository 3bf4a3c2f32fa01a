// The headless backend for tests: a fake clock, scripted input, every draw
// call recorded with its state and grouped by page flip, audio calls logged
// (the real mixer runs without a device), message boxes recorded, injectable
// display, environment and folders, and the end of the program raised as
// plat::TProgramEnded.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace plat {

struct TRecordedFrame {
  std::vector<TDrawCall> calls;
  bool vsync = false;
  uint32_t time = 0;  // clock when presented
};

struct TAudioLogEntry {
  std::string what;  // "cue", "volume", "pan", "pause", "resume", "stop"
  int channel = 0;
  float value = 0;
  std::string sound;  // the path of the channel's sound
};

// A scripted input event, delivered by the first poll at or after `time`.
struct TScriptedEvent {
  enum Kind {
    KeyPress,
    KeyRelease,
    Char,
    MouseMove,
    MousePress,
    MouseRelease,
    JoyPress,
    JoyRelease,
    JoyAxisSet,
    Suspend,
    Resume,
    Terminate
  };
  uint32_t time = 0;
  Kind kind = KeyPress;
  int a = 0;        // key, char, button, axis, or x
  int b = 0;        // y for MouseMove
  float value = 0;  // JoyAxisSet
};

class THeadlessBackend : public TBackend {
 public:
  // --- settings a test may change -------------------------------------
  TDisplayMode desktop{1920, 1080, 32, 60};
  std::vector<TDisplayMode> modes{{1024, 768, 32, 60}, {1280, 1024, 32, 60}, {1920, 1080, 32, 60}};
  bool glDriver = true;
  bool refuseOpen = false;                 // OpenGraphics fails
  bool refuseFullscreen = false;           // OpenGraphics fails for depth != 0
  std::map<std::string, std::string> env;  // GetEnv reads only this
  std::string dataFolder;                  // DataFolderOverride
  std::string appSupportFolder;            // AppSupportOverride
  int joysticks = 0;
  float joyAxes[4] = {0, 0, -1, -1};
  bool joyAxisPresent[4] = {true, true, false, false};
  // Every clock query advances the clock by this many ms, so no wait loop on
  // the clock can spin for ever.
  uint32_t clockStep = 0;

  // --- controls -------------------------------------------------------
  uint32_t now = 0;
  void Advance(uint32_t ms) { now += ms; }
  void Schedule(const TScriptedEvent& event);  // kept in time order
  // Shorthands for an event at the current time.
  void PressKey(int key);
  void ReleaseKey(int key);
  void TapKey(int key);  // press and release in the same poll
  void TypeText(const std::string& text);
  void MoveMouseTo(int x, int y);
  void PressMouse(int button);
  void ReleaseMouse(int button);
  void PressJoy(int button);
  void ReleaseJoy(int button);
  // Called at every poll, after the scripted events due.
  std::function<void(THeadlessBackend&)> onPoll;

  // --- records --------------------------------------------------------
  std::vector<TRecordedFrame> frames;  // presented frames
  std::vector<TDrawCall> pending;      // drawn since the last flip
  std::vector<TAudioLogEntry> audioLog;
  std::vector<std::pair<std::string, std::string>> messageBoxes;
  std::vector<std::string> pointerLog;  // "show", "hide", "move x y"
  bool pointerVisible = true;
  int pointerX = 0, pointerY = 0;
  int openCount = 0;
  TDisplayMode openedMode;  // the last mode opened (depth 0 for a window)
  bool suspended = false;
  bool terminate = false;

  // --- TBackend -------------------------------------------------------
  std::string Name() const override { return "headless"; }
  TDisplayMode DesktopMode() override { return desktop; }
  std::vector<TDisplayMode> GraphicsModes() override { return modes; }
  bool GraphicsDriverAvailable() override { return glDriver; }
  bool OpenGraphics(int width, int height, int depth, int hertz) override;
  void CloseGraphics() override { open_ = false; }
  bool GraphicsOpen() const override { return open_; }
  bool Fullscreen() const override { return open_ && openedMode.depth != 0; }
  void Draw(const TDrawCall& call) override { pending.push_back(call); }
  void Present(bool vsync) override;
  void SetPointerVisible(bool visible) override;
  void MovePointer(int x, int y) override;
  void PollEvents() override;
  bool Suspended() override { return suspended; }
  bool TerminateRequested() override { return terminate; }
  int JoyCount() override { return joysticks; }
  float JoyAxis(int axis) override;
  bool JoyAxisPresent(int axis) override;
  uint32_t Millisecs() override;
  void Delay(int ms) override;
  void StartAudio(TMixer& mixer) override { (void)mixer; }
  std::string AudioDriverName() override { return "headless"; }
  void AudioCall(const std::string& what, int channel, float value,
                 const std::string& sound) override {
    audioLog.push_back({what, channel, value, sound});
  }
  void MessageBox(const std::string& title, const std::string& text) override {
    messageBoxes.emplace_back(title, text);
  }
  [[noreturn]] void End(int status) override;
  std::string GetEnv(const std::string& name) override;
  std::string DataFolderOverride() override { return dataFolder; }
  std::string AppSupportOverride() override { return appSupportFolder; }

 private:
  bool open_ = false;
  std::vector<TScriptedEvent> script_;
};

// Installs a fresh headless backend and returns it (owned by the platform
// layer until the next SetBackend). Also resets input, drawing state and the
// mixer's channels.
THeadlessBackend& InstallHeadless();

}  // namespace plat
