// The player character: where it stands and how it steps, the score and
// lives of the game under way, the level being played, its animation, the
// exit bonuses, the transporter journey and the death.
#pragma once

#include <memory>

#include "cave/game_level.h"

// Transporter phases (`teleport`).
enum : int { teleNone = 0, teleArrive = 1, teleTravel = 2, teleDepart = 3 };
// Kinds of death (`TPlayer::dying`, `deathMessage`).
enum : int { deathNone = 0, deathKilled = 1, deathTimeOut = 2, deathGameOver = 3 };
// Headings, and the mouse-steering arrow's centre.
enum : int { dirNone = 0, dirUp = 1, dirRight = 2, dirDown = 3, dirLeft = 4, dirCentre = 5 };

// A step from one cell to the next: 32 updates of 2 pixels.
constexpr int STEP_PIXELS = 2;
constexpr int STEP_UPDATES = CELL_SIZE / STEP_PIXELS;
// The transporter journey: the departure fade, the glide, the arrival fade.
constexpr int TELE_FADE_UPDATES = 100;
constexpr int TELE_GLIDE_UPDATES = 64;
// The exit bonuses at a level's first attempt, and what each restart or
// map opening costs.
constexpr int FULL_LIFE_BONUS = 10000;
constexpr int LIFE_BONUS_STEP = 1000;
constexpr int FULL_MAP_BONUS = 5000;
constexpr int MAP_BONUS_STEP = 500;
constexpr int MAX_LIVES = 99;

class TPlayer {
 public:
  int x = 0, y = 0;              // cave pixels; CELL_SIZE x the cell while standing
  int xd = 0, yd = 0;            // the step under way, -1, 0 or +1
  int mapX = 0, mapY = 0;        // the cell held, or being entered
  int oldMapX = 0, oldMapY = 0;  // the cell the step started from
  int stepCount = 0;             // updates left in the step; 0 standing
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
  int rise = 0;  // pixels the ghost has risen

  // Starts a game at a 0-based level in a mode (STATE_GAME, STATE_DEMO or
  // STATE_TUTORIAL): score, lives and whether a recording steers.
  int Init(int firstLevel, int mode);
  // Starts a level (newLevel 1) or restarts it after a lost life (0): the
  // standing idle player, the exit bonuses and the recording of the attempt.
  int Reset(int newLevel);
  // One tick of the player: the walk, a transporter journey or the death
  // rise, the controls, the animation and the pause request. Also drives the
  // boulders and eggs.
  int Update();
  // Applies the cell the player has just reached.
  int ProcessObject();
  // Draws the character at the drawing origin, where the camera shows it.
  int Draw();
  // Starts a death: reason 0 killed, any other value out of time. Nothing
  // happens while the player is already dying.
  int Kill(int reason);

 private:
  // The parts of Update.
  bool Walk();
  void Travel();
  void Rise();
  void RestoreCellLeft();
  void ChooseDirection(float& dx, float& dy, bool& live);
  void Resolve(float dx, float dy);
  bool TestVertical();
  bool TestHorizontal(int pushedBefore);
  void Commit(int prevXd, int prevYd, int prevPushing);
  void ReadControls(int& hudToggle, int& pause);
  void StepAnimation();
  void StartRow(int row);
  // The parts of ProcessObject: what the cell reached gives or starts.
  void TakeGem();
  void DigEarth();
  void TakeKey(int colour);
  void StartJourney();
  void PressExitSwitch();
  void CompleteLevel();
  void ResetTimer();
  void TakeMap();
  void TakeLetter();
  void TakeHeart();
};

extern std::unique_ptr<TPlayer> player;
// The player's x as the listener of positional sounds; 0 with no player.
float ListenerX();

extern int teleport;  // transporter phase
extern int teleCount;
extern float teleXdir, teleYdir;
extern int mDir;          // the mouse-steering arrow
extern int showHUD;       // 1 while the HUD and counters are shown
extern int autoSpeed;     // player and cave updates per tick, 1..3
extern int deathMessage;  // the kind of the last death
