// Keyboard, mouse and joystick polling. Keys use the virtual-key numbering
// of the control table: letters 65-90, digits 48-57, 8 Backspace, 9 Tab,
// 13 Enter, 27 Escape, 32 Space, 37-40 arrows left, up, right, down, 112-123
// F1-F12, and the further codes of the key-capture table. Every query first
// takes in the waiting events.
#pragma once

#include <cstdint>

namespace plat {

constexpr int KEY_COUNT = 256;
// The codes the game itself reads; the controls' keys come from the
// players' key tables.
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_1 = 49;  // then 2 and 3 as 50 and 51
constexpr int KEY_Q = 81;
constexpr int KEY_LEFT_SYSTEM = 91;
constexpr int KEY_RIGHT_SYSTEM = 92;
constexpr int KEY_F11 = 122;
constexpr int KEY_LEFT_CTRL = 162;
constexpr int KEY_RIGHT_CTRL = 163;
constexpr int MOUSE_BUTTONS = 3;  // 1 left, 2 right, 3 middle
constexpr int JOY_BUTTONS = 16;   // 0..15
enum : int { JOY_AXIS_X = 0, JOY_AXIS_Y = 1, JOY_AXIS_Z = 2, JOY_AXIS_R = 3 };

// Held from the moment the key is reported down until it is reported up.
bool KeyDown(int key);
// Up-to-down changes since the previous hit query for that key or the last
// flush; the query resets the count. Auto-repeat adds none.
int KeyHit(int key);
// The next typed character (Backspace as 8, Enter as 13), 0 when none waits.
int GetChar();
// Forgets hits, held states and typed characters of every key; a key held
// through it counts as up until released and pressed again.
void FlushKeys();

int MouseX();  // in game pixels from the top-left corner
int MouseY();
bool MouseDown(int button);
int MouseHit(int button);
void FlushMouse();

// Joystick port 0 (the only one the game reads).
int JoyCount();
// -1..+1, 0 at rest; an axis the stick does not have reads exactly -1.
float JoyAxis(int axis);
bool JoyAxisPresent(int axis);
bool JoyDown(int button);
int JoyHit(int button);

// --- fed by the backends --------------------------------------------------
namespace input {
void PressKey(int key);  // a real up-to-down change, not auto-repeat
void ReleaseKey(int key);
void TypeChar(int code);
void MoveMouse(int x, int y);
void PressMouse(int button);
void ReleaseMouse(int button);
void PressJoy(int button);
void ReleaseJoy(int button);
// Forgets every input state (a new backend, a lost focus).
void Reset();
}  // namespace input

}  // namespace plat
