// The scancode table: every code the controls dialog can capture must come
// from some physical key, and the well-known keys give their usual codes.
#include "platform/sdl_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using plat::VirtualKeyFromScancode;

// Inverts VirtualKeyFromScancode by trying it on every value below SDL_NUM_SCANCODES, so two
// scancodes that give one code land in the same set. The tests below use it to ask which codes can
// be reached and which are shared.
std::map<int, std::set<int>> ScancodesByKey() {
  std::map<int, std::set<int>> byKey;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    int key = VirtualKeyFromScancode(SDL_Scancode(sc));
    // Zero means the scancode has no code. Leaving it out keeps the many unmapped scancodes from
    // looking like keys that share code 0.
    if (key) byKey[key].insert(sc);
  }
  return byKey;
}

TEST(SdlKeys, KnownKeysGiveTheirCodes) {
  const struct {
    SDL_Scancode scancode;
    int key;
  } cases[] = {
      {SDL_SCANCODE_A, 65},           {SDL_SCANCODE_Z, 90},
      {SDL_SCANCODE_0, 48},           {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},           {SDL_SCANCODE_BACKSPACE, 8},
      {SDL_SCANCODE_TAB, 9},          {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},    {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_PAGEUP, 33},
      {SDL_SCANCODE_PAGEDOWN, 34},    {SDL_SCANCODE_END, 35},
      {SDL_SCANCODE_HOME, 36},        {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_UP, 38},          {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},        {SDL_SCANCODE_LGUI, 91},
      {SDL_SCANCODE_RGUI, 92},        {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},       {SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDL_SCANCODE_KP_PLUS, 107},    {SDL_SCANCODE_KP_MINUS, 109},
      {SDL_SCANCODE_KP_PERIOD, 110},  {SDL_SCANCODE_KP_DIVIDE, 111},
      {SDL_SCANCODE_F1, 112},         {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_LSHIFT, 160},     {SDL_SCANCODE_RSHIFT, 161},
      {SDL_SCANCODE_LCTRL, 162},      {SDL_SCANCODE_RCTRL, 163},
      {SDL_SCANCODE_LALT, 164},       {SDL_SCANCODE_RALT, 165},
      {SDL_SCANCODE_SEMICOLON, 186},  {SDL_SCANCODE_EQUALS, 187},
      {SDL_SCANCODE_COMMA, 188},      {SDL_SCANCODE_MINUS, 189},
      {SDL_SCANCODE_PERIOD, 190},     {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_GRAVE, 192},      {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_BACKSLASH, 220},  {SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_NONUSBACKSLASH, 226},
  };
  // EXPECT rather than ASSERT, so one run reports every wrong row, each by its SDL key name.
  for (const auto& c : cases)
    EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

TEST(SdlKeys, EveryCapturableCodeHasAKey) {
  // Codes that stand alone; the loops add the contiguous ranges. Some codes with a key are left
  // out on purpose of the ranges: 13, 110, 163, 165 and 220 appear in the table above but not
  // here.
  std::set<int> capturable = {8, 9, 27, 109, 164, 219, 221, 222, 226};
  for (int k = 32; k <= 40; ++k) capturable.insert(k);
  for (int k = 48; k <= 57; ++k) capturable.insert(k);
  for (int k = 65; k <= 92; ++k) capturable.insert(k);
  for (int k = 96; k <= 107; ++k) capturable.insert(k);
  for (int k = 111; k <= 123; ++k) capturable.insert(k);
  for (int k = 160; k <= 162; ++k) capturable.insert(k);
  for (int k = 186; k <= 192; ++k) capturable.insert(k);
  // Guards the list itself: 9 single codes plus ranges of 9, 10, 28, 12, 13, 3 and 7 make 91. The
  // set drops duplicates, so an overlap between ranges would lower the count.
  ASSERT_EQ(capturable.size(), 91u);
  const auto byKey = ScancodesByKey();
  for (int key : capturable) EXPECT_TRUE(byKey.count(key)) << "no key gives code " << key;
}

TEST(SdlKeys, CodesStayInRangeAndKeysDoNotShareCodes) {
  // Only the two Enter keys and the two keys in the backslash place share a
  // code, as they do on the platform the codes come from.
  const std::map<int, std::set<int>> shared = {
      {13, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
      {220, {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH}}};
  for (const auto& [key, scancodes] : ScancodesByKey()) {
    EXPECT_GE(key, 1);
    EXPECT_LE(key, 254);
    if (scancodes.size() > 1) {
      // A code missing from `shared` is compared with an empty set, which can't equal two or more
      // scancodes, so an unexpected clash fails and prints both sets.
      EXPECT_EQ(shared.count(key) ? shared.at(key) : std::set<int>{}, scancodes) << key;
    }
  }
  EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);
  // One past the last value ScancodesByKey tries: an out-of-range scancode must give 0 as well.
  EXPECT_EQ(VirtualKeyFromScancode(SDL_Scancode(SDL_NUM_SCANCODES)), 0);
}

}  // namespace
