// The cave's effects: score images, pad judgements, star bursts, fading
// tiles and explosions. Each kind keeps a class-level list that owns its
// instances in creation order; positions are cave pixels, every image is
// drawn centred on its position, and Draw takes the camera. The effects are
// pure pictures: none of them changes the cave, the score or the player.
#pragma once

#include <memory>
#include <vector>

// Score images (frames of imgScores).
enum : int { msgMap = 0, msgGem = 1, msgKey = 2, msgLetter = 3, msgEarth = 4, msgBigBonus = 5 };
// Star images of a burst (imgTiles frame 174 + kind).
enum : int { starGem = 0, starSafe = 1, starPulsator = 2, starLetter = 3, starLife = 4 };

// The judgement symbol over a fired pressure pad (imgTiles frame 163 +
// symbol), fully visible for 700 ticks and fading over its last 100.
class TPadMessage {
 public:
  int x = 0, y = 0;  // pixels of the pad cell
  int symbol = 0;    // judgeSafe, judgeMaybe or judgeLost
  int time = 0;      // ticks left

  static std::vector<std::unique_ptr<TPadMessage>> msgList;
  // Over cell (x, y).
  static void Create(int x, int y, int judgement);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

// A score image where points were earned: 600 ticks, the last 100 fading.
class TScoreMessage {
 public:
  int x = 0, y = 0;
  int img = 0;  // frame of imgScores
  int time = 0;

  static std::vector<std::unique_ptr<TScoreMessage>> scrList;
  static void Create(int px, int py, int kind);
  static void update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

// A ring of stars spreading from 0 to `radius` pixels over its life, the
// stars shrinking and fading in its last 50 ticks.
class TStarBurst {
 public:
  int x = 0, y = 0;
  float life = 0;  // total ticks
  float time = 0;  // ticks left
  float radius = 0;
  int num = 0;  // stars in the ring
  int img = 0;  // star kind

  static std::vector<std::unique_ptr<TStarBurst>> starList;
  static void Create(int px, int py, int img, int num, float radius, int life);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

// A copy of a vanished tile losing `speed` of its opacity per tick.
class TFadeObject {
 public:
  int obj = 0;  // frame of imgTiles
  int x = 0, y = 0;
  float alpha = 0;
  float speed = 0;

  static std::vector<std::unique_ptr<TFadeObject>> objList;
  // The tile of map `code`.
  static void Create(int code, int px, int py, float speed);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

// Ten frames of imgExplosion, 10 ticks each, drawn at twice their size;
// a monster's explosion is tinted green.
class TExplosion {
 public:
  int x = 0, y = 0;
  int frame = 0;
  int frameTime = 0;  // ticks left on this frame
  int monster = 0;

  static std::vector<std::unique_ptr<TExplosion>> explosionList;
  // With both flags 0 it also plays the explosion sound at px; a monster's
  // caller plays the monster sound, and silent ones share one sound.
  static void Create(int px, int py, int monster, int silent);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};
