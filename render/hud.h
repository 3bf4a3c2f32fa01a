// The task counters along the bottom of the screen and the head-up display
// along its top and sides. Both slide one pixel per tick toward their
// targets, 80 ticks fully in or out, and are drawn only during a game.
#pragma once

#include <memory>
#include <string>

enum : int {
  counterGems = 0,
  counterSafes = 1,
  counterTransporters = 2,
  counterMonsters = 3,
  counterPulsators = 4,
  counterExitSwitch = 5
};
constexpr int NUM_COUNTERS = 6;

// One plate: the task's icon and how many are left. (x, y) is the top
// centre of the plate; a counter whose value is 0 is not in use.
class TCounters {
 public:
  int x = 0, y = 0;
  int newX = 0, newY = 0;  // the target: the row at scrHeight - 80, or scrHeight
  int value = 0;

  static std::unique_ptr<TCounters> counters[NUM_COUNTERS];
  static int num;  // counters in use
  // Six counters parked below the screen; needs the screen size.
  static void Init();
  // The values of a new level, the ones in use laid out in a centred row.
  static void Set(int gems, int safes, int transporters, int monsters, int pulsators,
                  int exitSwitch);
  static void Update();
  // A counter reaching 0 slides down and the others close up.
  static void UpdateValue(int index, int value);
  static void Draw();
  // Instant 0 slides the counters in use down; otherwise all vanish at once.
  static void Hide(int instant);
  static void Show();
};

// Offsets of the head-up display.
constexpr int HUD_OUT = -64;  // just outside the screen
constexpr int HUD_IN = 16;

class THUD {
 public:
  int offset = HUD_OUT;   // the slide offset now
  int position = HUD_IN;  // the offset it slides toward

  // The one head-up display, made by the first Init.
  static std::unique_ptr<THUD> hud;
  // Makes the display, or at the first attempt of the starting level slides
  // it in anew.
  static void Init();
  static void Update();
  static void Draw();
  static void Hide(int instant);
  static void Show();
};

// The level clock as shown: seconds below a minute, else "m:ss".
std::string ClockText(int seconds);
