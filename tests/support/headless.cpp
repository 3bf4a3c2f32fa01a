/*
 * Plays the machine for tests: input comes from a script, time from a counter, and output goes
 * into lists a test can read. The key, text, mouse and joystick helpers queue events through
 * Schedule at the current clock, and PollEvents passes on those that are due. The clock stands
 * still unless a test, Delay or a nonzero clockStep moves it. Draw calls gather in pending until
 * Present closes them into a frame. InstallHeadless comes first, as it also clears input, drawing
 * and mixer state.
 */
#include "support/headless.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/system.h"

namespace plat {

void THeadlessBackend::Schedule(const TScriptedEvent& event) {
  // Stable: events of the same time are delivered in the order scheduled.
  auto at = std::upper_bound(
      script_.begin(), script_.end(), event,
      [](const TScriptedEvent& a, const TScriptedEvent& b) { return a.time < b.time; });
  // With script times 0, 5, 5 and 9, a new event for 5 goes in at index 3, behind both equals.
  // PollEvents relies on the order: it stops at the first event that is not due.
  script_.insert(at, event);
}

void THeadlessBackend::PressKey(int key) {
  Schedule({now, TScriptedEvent::KeyPress, key});
}
void THeadlessBackend::ReleaseKey(int key) {
  Schedule({now, TScriptedEvent::KeyRelease, key});
}

void THeadlessBackend::TapKey(int key) {
  PressKey(key);
  ReleaseKey(key);
}

void THeadlessBackend::TypeText(const std::string& text) {
  for (unsigned char c : text) Schedule({now, TScriptedEvent::Char, c});
}

void THeadlessBackend::MoveMouseTo(int x, int y) {
  Schedule({now, TScriptedEvent::MouseMove, x, y});
}

void THeadlessBackend::PressMouse(int button) {
  Schedule({now, TScriptedEvent::MousePress, button});
}

void THeadlessBackend::ReleaseMouse(int button) {
  Schedule({now, TScriptedEvent::MouseRelease, button});
}

void THeadlessBackend::PressJoy(int button) {
  Schedule({now, TScriptedEvent::JoyPress, button});
}

void THeadlessBackend::ReleaseJoy(int button) {
  Schedule({now, TScriptedEvent::JoyRelease, button});
}

bool THeadlessBackend::OpenGraphics(int width, int height, int depth, int hertz) {
  // A refusal leaves open_, openCount and openedMode as they were, so the records describe
  // successful opens only. Depth 0 asks for a window and gets past refuseFullscreen.
  if (refuseOpen || (refuseFullscreen && depth != 0)) return false;
  open_ = true;
  ++openCount;
  openedMode = {width, height, depth, hertz};
  return true;
}

void THeadlessBackend::Present(bool vsync) {
  frames.push_back({std::move(pending), vsync, now});
  pending.clear();
}

void THeadlessBackend::SetPointerVisible(bool visible) {
  pointerVisible = visible;
  pointerLog.push_back(visible ? "show" : "hide");
}

void THeadlessBackend::MovePointer(int x, int y) {
  pointerX = x;
  pointerY = y;
  input::MoveMouse(x, y);
  pointerLog.push_back("move " + std::to_string(x) + " " + std::to_string(y));
}

void THeadlessBackend::PollEvents() {
  size_t due = 0;
  while (due < script_.size() && script_[due].time <= now) ++due;
  // Take the due events off first: a handler may schedule more.
  std::vector<TScriptedEvent> events(script_.begin(), script_.begin() + long(due));
  script_.erase(script_.begin(), script_.begin() + long(due));
  for (const TScriptedEvent& e : events) {
    switch (e.kind) {
      case TScriptedEvent::KeyPress:
        input::PressKey(e.a);
        break;
      case TScriptedEvent::KeyRelease:
        input::ReleaseKey(e.a);
        break;
      case TScriptedEvent::Char:
        input::TypeChar(e.a);
        break;
      case TScriptedEvent::MouseMove:
        pointerX = e.a;
        pointerY = e.b;
        input::MoveMouse(e.a, e.b);
        break;
      case TScriptedEvent::MousePress:
        input::PressMouse(e.a);
        break;
      case TScriptedEvent::MouseRelease:
        input::ReleaseMouse(e.a);
        break;
      case TScriptedEvent::JoyPress:
        input::PressJoy(e.a);
        break;
      case TScriptedEvent::JoyRelease:
        input::ReleaseJoy(e.a);
        break;
      case TScriptedEvent::JoyAxisSet:
        // The value is kept even for an axis marked absent, but JoyAxis answers -1 until
        // joyAxisPresent is set.
        if (e.a >= 0 && e.a < 4) joyAxes[e.a] = e.value;
        break;
      case TScriptedEvent::Suspend:
        suspended = true;
        break;
      case TScriptedEvent::Resume:
        suspended = false;
        break;
      case TScriptedEvent::Terminate:
        terminate = true;
        break;
    }
  }
  // An event scheduled here for the current time waits for the next poll, as this poll's batch is
  // already delivered.
  if (onPoll) onPoll(*this);
}

float THeadlessBackend::JoyAxis(int axis) {
  if (joysticks == 0 || axis < 0 || axis > 3 || !joyAxisPresent[axis]) return -1.0f;
  return joyAxes[axis];
}

bool THeadlessBackend::JoyAxisPresent(int axis) {
  return joysticks > 0 && axis >= 0 && axis < 4 && joyAxisPresent[axis];
}

uint32_t THeadlessBackend::Millisecs() {
  // The caller gets the time before the step: from 100 with a step of 5, two calls return 100 and
  // 105 and leave the clock at 110.
  uint32_t t = now;
  now += clockStep;
  return t;
}

void THeadlessBackend::Delay(int ms) {
  // A negative delay cast to unsigned would wrap and set the clock back.
  if (ms > 0) now += uint32_t(ms);
}

void THeadlessBackend::End(int status) {
  throw TProgramEnded{status};
}

std::string THeadlessBackend::GetEnv(const std::string& name) {
  auto it = env.find(name);
  return it == env.end() ? "" : it->second;
}

THeadlessBackend& InstallHeadless() {
  auto backend = std::make_unique<THeadlessBackend>();
  THeadlessBackend& ref = *backend;
  SetBackend(std::move(backend));
  input::Reset();
  ResetDrawState();
  Mixer().Clear();
  return ref;
}

}  // namespace plat
