// The seam between the platform layer's shared code and the machine: the
// real backend (SDL2 and OpenGL) and the tests' headless backend (in the
// test-support library, not in the game) both implement TBackend. Drawing
// state, image decoding, collision, input state, the mixer and files are
// shared code above it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"

namespace plat {

class TMixer;

class TBackend {
 public:
  virtual ~TBackend() = default;
  virtual std::string Name() const = 0;

  // Display.
  virtual TDisplayMode DesktopMode() = 0;
  virtual std::vector<TDisplayMode> GraphicsModes() = 0;
  virtual bool GraphicsDriverAvailable() = 0;
  virtual bool OpenGraphics(int width, int height, int depth, int hertz) = 0;
  virtual void CloseGraphics() = 0;
  virtual bool GraphicsOpen() const = 0;
  virtual bool Fullscreen() const = 0;

  // Drawing: one call per operation, with the whole state.
  virtual void Draw(const TDrawCall& call) = 0;
  // Presents the frame: waits for the vertical blank when vsync is true.
  // Pacing of the default synchronisation is done by the shared code.
  virtual void Present(bool vsync) = 0;
  // Reads the last drawn frame back (0xAARRGGBB, top row first); false when
  // the backend cannot.
  virtual bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height) {
    (void)pixels, (void)width, (void)height;
    return false;
  }

  // What the last presented frame cost (zeros where nothing is drawn).
  virtual TFrameCounts FrameCounts() const { return {}; }

  // Pointer.
  virtual void SetPointerVisible(bool visible) = 0;
  virtual void MovePointer(int x, int y) = 0;

  // Events: takes in what is waiting, feeding plat::input and the flags.
  virtual void PollEvents() = 0;
  virtual bool Suspended() = 0;
  virtual bool TerminateRequested() = 0;

  // Joystick port 0.
  virtual int JoyCount() = 0;
  virtual float JoyAxis(int axis) = 0;  // exactly -1 for an absent axis
  virtual bool JoyAxisPresent(int axis) = 0;

  // Time.
  virtual uint32_t Millisecs() = 0;
  virtual void Delay(int ms) = 0;

  // Audio: starts feeding the mixer to the sound device (if any).
  virtual void StartAudio(TMixer& mixer) = 0;
  virtual std::string AudioDriverName() = 0;
  // Called by the audio functions for every channel call, with the path of
  // the channel's sound, for the log the headless backend keeps.
  virtual void AudioCall(const std::string& what, int channel, float value,
                         const std::string& sound) {
    (void)what, (void)channel, (void)value, (void)sound;
  }

  // System.
  virtual void MessageBox(const std::string& title, const std::string& text) = 0;
  [[noreturn]] virtual void End(int status) = 0;
  virtual std::string GetEnv(const std::string& name) = 0;
  // Places; empty strings mean "work it out from the executable and $HOME".
  virtual std::string DataFolderOverride() { return ""; }
  virtual std::string AppSupportOverride() { return ""; }
};

// Installs a backend (the previous one is closed and dropped). The platform
// used before a backend is installed is a programming error: Backend() then
// says so and aborts.
void SetBackend(std::unique_ptr<TBackend> backend);
TBackend& Backend();

// Called by a backend that has lost its display: runs the game's handler
// (see SetDisplayLostHandler), which ends the program.
void DisplayConnectionLost();

}  // namespace plat
