/*
 * Keeps the keyboard, mouse and joystick button state that the game polls. Most queries first let
 * the backend deliver its waiting events; the functions in namespace input record these in one
 * shared TInputState, and the query then reads the result. Joystick axes are not stored here but
 * asked of the backend, and JoyCount and JoyAxisPresent do so without polling.
 */
#include "platform/input.h"

#include <array>
#include <deque>

#include "platform/backend.h"

namespace plat {

namespace {

// One key or button. `held` follows the reports of the device; `down` is
// what the game reads, which a flush clears while the key is still held, so
// the key counts again only once it has been released and pressed anew.
struct TSwitch {
  bool held = false;
  bool down = false;
  int hits = 0;
};

struct TInputState {
  std::array<TSwitch, KEY_COUNT> keys;
  // Slot 0 stays unused so that a button's number is its index.
  std::array<TSwitch, MOUSE_BUTTONS + 1> mouse;  // index 1..3
  std::array<TSwitch, JOY_BUTTONS> joy;
  std::deque<int> chars;
  int mouseX = 0, mouseY = 0;
};

TInputState& State() {
  static TInputState state;
  return state;
}

void Press(TSwitch& s) {
  // A press while already held is auto-repeat or a duplicate: no new hit.
  if (!s.held) {
    s.held = true;
    s.down = true;
    ++s.hits;
  }
}

// Hits are kept, so a key tapped and let go between two queries reads as up in KeyDown but still
// counts in KeyHit.
void Release(TSwitch& s) {
  s.held = false;
  s.down = false;
}

// Leaves held alone: auto-repeat of a key still down then finds held set in Press and cannot bring
// down or hits back.
void Flush(TSwitch& s) {
  s.down = false;
  s.hits = 0;
}

// Reading consumes the count, so a second query straight after the first gets 0.
int TakeHits(TSwitch& s) {
  int hits = s.hits;
  s.hits = 0;
  return hits;
}

template <size_t N>
TSwitch* Find(std::array<TSwitch, N>& switches, int index) {
  if (index < 0 || index >= int(N)) return nullptr;
  return &switches[size_t(index)];
}

// Find would accept 0 as an index, so the range 1 to MOUSE_BUTTONS is checked here.
TSwitch* MouseButton(int button) {
  if (button < 1 || button > MOUSE_BUTTONS) return nullptr;
  return &State().mouse[size_t(button)];
}

void Poll() {
  Backend().PollEvents();
}

}  // namespace

bool KeyDown(int key) {
  Poll();
  TSwitch* s = Find(State().keys, key);
  return s && s->down;
}

int KeyHit(int key) {
  Poll();
  TSwitch* s = Find(State().keys, key);
  return s ? TakeHits(*s) : 0;
}

int GetChar() {
  Poll();
  auto& chars = State().chars;
  if (chars.empty()) return 0;
  int c = chars.front();
  chars.pop_front();
  return c;
}

void FlushKeys() {
  // Polling first brings in events still waiting, so they are flushed too instead of turning up in
  // the next query.
  Poll();
  for (auto& s : State().keys) Flush(s);
  State().chars.clear();
}

int MouseX() {
  Poll();
  return State().mouseX;
}

int MouseY() {
  Poll();
  return State().mouseY;
}

bool MouseDown(int button) {
  Poll();
  TSwitch* s = MouseButton(button);
  return s && s->down;
}

int MouseHit(int button) {
  Poll();
  TSwitch* s = MouseButton(button);
  return s ? TakeHits(*s) : 0;
}

void FlushMouse() {
  Poll();
  for (auto& s : State().mouse) Flush(s);
}

int JoyCount() {
  return Backend().JoyCount();
}

float JoyAxis(int axis) {
  Poll();
  return Backend().JoyAxis(axis);
}

bool JoyAxisPresent(int axis) {
  return Backend().JoyAxisPresent(axis);
}

bool JoyDown(int button) {
  Poll();
  TSwitch* s = Find(State().joy, button);
  return s && s->down;
}

int JoyHit(int button) {
  Poll();
  TSwitch* s = Find(State().joy, button);
  return s ? TakeHits(*s) : 0;
}

namespace input {

void PressKey(int key) {
  if (TSwitch* s = Find(State().keys, key)) Press(*s);
}

void ReleaseKey(int key) {
  if (TSwitch* s = Find(State().keys, key)) Release(*s);
}

void TypeChar(int code) {
  // Code 0 is kept out because GetChar returns it for an empty queue.
  if (code > 0 && code < 256) State().chars.push_back(code);
}

void MoveMouse(int x, int y) {
  State().mouseX = x;
  State().mouseY = y;
}

void PressMouse(int button) {
  if (TSwitch* s = MouseButton(button)) Press(*s);
}

void ReleaseMouse(int button) {
  if (TSwitch* s = MouseButton(button)) Release(*s);
}

void PressJoy(int button) {
  if (TSwitch* s = Find(State().joy, button)) Press(*s);
}

void ReleaseJoy(int button) {
  if (TSwitch* s = Find(State().joy, button)) Release(*s);
}

void Reset() {
  // Unlike a flush this clears held as well, so the next report of a key still down counts as a
  // new press. The mouse position returns to 0, 0.
  State() = TInputState{};
}

}  // namespace input
}  // namespace plat
