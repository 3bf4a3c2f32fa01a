// The player character: where it stands and how it steps, the score and
// lives of the game under way, the level being played, its animation, the
// exit bonuses, the transporter journey and the death.
#pragma once

#include <memory>

// Transporter phases (`teleport`).
enum : int { teleNone = 0, teleArrive = 1, teleTravel = 2, teleDepart = 3 };
// Kinds of death (`TPlayer::dying`, `deathMessage`).
enum : int { deathNone = 0, deathKilled = 1, deathTimeOut = 2, deathGameOver = 3 };
// Headings, and the mouse-steering arrow's centre.
enum : int { dirNone = 0, dirUp = 1, dirRight = 2, dirDown = 3, dirLeft = 4, dirCentre = 5 };

class TPlayer {
 public:
  int x = 0, y = 0;              // cave pixels; 64 x the cell while standing
  int xd = 0, yd = 0;            // the step under way, -1, 0 or +1
  int mapX = 0, mapY = 0;        // the cell held, or being entered
  int oldMapX = 0, oldMapY = 0;  // the cell the step started from
  int stepCount = 0;             // ticks left in the step; 0 standing
  int isAuto = 0;                // 1 while the directions come from a recording
  int score = 0;
  int lives = 0;
  int currentLevel = 0;  // 0-based index in its level set
  int startLevel = 0;
  int anim = 0, frame = 0, frameDelay = 0, frameTime = 0;
  int lifeBonus = 0;  // 10000 at a level's first attempt
  int mapBonus = 0;
  int oldx = 0, oldy = 0;    // where the transporter journey began
  int teleX = 0, teleY = 0;  // the transporter in use
  int pushing = 0;
  int dying = deathNone;
  int rise = 0;

  int Init(int startLevel, int mode);
  int Reset(int newLevel);
  int Update();
  int ProcessObject();
  int Draw();
  // Starts a death: reason 0 killed, any other value out of time. Nothing
  // happens while the player is already dying.
  int Kill(int reason);
};

extern std::unique_ptr<TPlayer> player;

extern int teleport;  // transporter phase
extern int teleCount;
extern float teleXdir, teleYdir;
extern int mDir;          // the mouse-steering arrow
extern int showHUD;       // 1 while the HUD and counters are shown
extern int autoSpeed;     // player and cave updates per tick, 1..3
extern int deathMessage;  // the kind of the last death
