// The task counters along the bottom of the screen and the head-up display.
#pragma once

#include <memory>

enum : int {
  counterGems = 0,
  counterSafes = 1,
  counterTransporters = 2,
  counterMonsters = 3,
  counterPulsators = 4,
  counterExitSwitch = 5
};
constexpr int NUM_COUNTERS = 6;

class TCounters {
 public:
  int x = 0, y = 0;
  int targetX = 0, targetY = 0;
  int value = 0;

  static std::unique_ptr<TCounters> counters[NUM_COUNTERS];
  // Six counters parked below the screen; needs the screen size.
  static void Init();
  static void Set(int gems, int safes, int transporters, int monsters, int pulsators,
                  int exitSwitch);
  static void Update();
  static void UpdateValue(int index, int value);
  static void Hide(int instant);
  static void Show();
};

class THUD {
 public:
  static void Init();
  static void Update();
  static void Hide(int instant);
  static void Show();
};
