// The character animation table "Gfx/animData.ini": the player's animation
// rows, the player's collision frame, the monsters' drawing style with their
// eye placement, and the monster and pulsator animation rows.
#pragma once

#include <string>

constexpr int NUBB_ANIMS = 8;
constexpr int NUBB_ANIM_COLUMNS = 128;
constexpr int MONSTER_ANIMS = 6;
constexpr int MONSTER_ANIM_COLUMNS = 64;

enum : int {
  animIdle = 0,
  animWalkLeft = 1,
  animWalkRight = 2,
  animPushLeft = 3,
  animPushRight = 4,
  animWalkUp = 5,
  animWalkDown = 6,
  animDeath = 7
};
enum : int {
  mAnimIdle = 0,
  mAnimLeft = 1,
  mAnimRight = 2,
  mAnimUp = 3,
  mAnimDown = 4,
  mAnimPulsator = 5
};
// Monster drawing styles: per-direction rows, or any other value for the
// idle row with eyes.
enum : int { mTypeAnimated = 0, mTypeEyes = 1 };

// A row: column 0 the frame delay in ticks, then frame numbers, ended by the
// first negative value after column 0 (-1 loops, -2 holds the last frame).
extern int nubbAnims[NUBB_ANIMS][NUBB_ANIM_COLUMNS];
extern int monsterAnims[MONSTER_ANIMS][MONSTER_ANIM_COLUMNS];
extern int nubbCollisionImage;
extern int monsterType;
extern int imgEye;
extern int monsterEyeX;
extern int monsterEyeY;

// Empties the tables and reads them from the file, logging as it goes.
// False when the file cannot be opened, ends before every row has been read,
// holds a row without its end mark within the row, or a value its use
// cannot take (a player row's delay of INT_MIN, an imgEye of INT_MAX).
bool ReadCharacterAnims(const std::string& path);
// Reads pathGameData + "Gfx/animData.ini"; when that fails, ends the program
// with its message box.
void InitCharacterAnims();
