/*
 * Translates SDL scancodes to one-byte key codes through a flat table indexed by scancode. The
 * table is built on the first lookup and never changes afterwards, so a later call costs a range
 * check and one read. Runs of consecutive codes are filled by loops and the other keys come from a
 * list of pairs; a scancode that neither covers keeps the 0 that stands for no code.
 */
#include "platform/sdl_keys.h"

#include <array>
#include <cstdint>

#include "platform/input.h"

namespace plat {

namespace {

// Two scancodes may share a key, as both Enter keys do, but a scancode listed twice would keep
// only its later key.
struct TKeyPair {
  SDL_Scancode scancode;
  uint8_t key;
};

// Everything but the letters, digits and F1 to F24, which run in order.
constexpr TKeyPair KEYS[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, KEY_ENTER},
    {SDL_SCANCODE_KP_ENTER, KEY_ENTER},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
    {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LGUI, KEY_LEFT_SYSTEM},
    {SDL_SCANCODE_RGUI, KEY_RIGHT_SYSTEM},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},
    {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_COMMA, 108},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, KEY_LEFT_CTRL},
    {SDL_SCANCODE_RCTRL, KEY_RIGHT_CTRL},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    // The key left of Enter on international keyboards sits where the US
    // backslash is and reports the same code.
    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
  // The braces zero the whole table, which is what makes an unlisted scancode give 0.
  std::array<uint8_t, SDL_NUM_SCANCODES> table{};
  // Both sides run from A to Z without gaps: i = 2 stores 67 for the C key.
  for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = uint8_t(65 + i);
  // SDL orders the digit row 1..9, 0 as the keys lie.
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = uint8_t(49 + i);
  // SDL places 0 after 9, but its code 48 comes before the 49 of 1, so the loop cannot reach it.
  table[SDL_SCANCODE_0] = 48;
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = uint8_t(112 + i);
  // A separate loop, because SDL's scancodes for F13 onwards do not follow F12 directly, though
  // the key codes do: 123, then 124.
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F13 + i] = uint8_t(124 + i);
  for (const TKeyPair& pair : KEYS) table[pair.scancode] = pair.key;
  return table;
}

}  // namespace

int VirtualKeyFromScancode(SDL_Scancode scancode) {
  static const std::array<uint8_t, SDL_NUM_SCANCODES> table = BuildTable();
  // The array's [] does no range check, so this test has to come before the read.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return table[scancode];
}

}  // namespace plat
