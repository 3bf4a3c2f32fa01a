// The cave's effects: score images, pad judgements, star bursts, fading
// tiles and explosions. Each kind keeps a class-level list that owns its
// instances; positions are cave pixels, and Draw takes the camera.
#pragma once

#include <memory>
#include <vector>

// Score images (frames of imgScores).
enum : int { msgMap = 0, msgGem = 1, msgKey = 2, msgLetter = 3, msgEarth = 4, msgBigBonus = 5 };
// Star images of a burst.
enum : int { starGem = 0, starLetter = 3, starLife = 4 };

class TScoreMessage {
 public:
  int x = 0, y = 0;
  int kind = 0;
  int time = 0;  // ticks left

  static std::vector<std::unique_ptr<TScoreMessage>> list;
  static void Create(int px, int py, int kind);
  static void update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

class TPadMessage {
 public:
  int x = 0, y = 0;  // pixels of the pad cell
  int judgement = 0;
  int time = 0;

  static std::vector<std::unique_ptr<TPadMessage>> list;
  // Over cell (x, y).
  static void Create(int x, int y, int judgement);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

class TStarBurst {
 public:
  int x = 0, y = 0;
  int img = 0;
  int num = 0;
  float radius = 0;
  int life = 0;
  int time = 0;

  static std::vector<std::unique_ptr<TStarBurst>> list;
  static void Create(int px, int py, int img, int num, float radius, int life);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

class TFadeObject {
 public:
  int code = 0;
  int x = 0, y = 0;
  float speed = 0;
  float alpha = 1.0f;

  static std::vector<std::unique_ptr<TFadeObject>> list;
  static void Create(int code, int px, int py, float speed);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

class TExplosion {
 public:
  int x = 0, y = 0;
  int monster = 0;
  int frame = 0;
  int time = 0;

  static std::vector<std::unique_ptr<TExplosion>> list;
  // With both flags 0 it also plays the explosion sound at px.
  static void Create(int px, int py, int monster, int silent);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};
