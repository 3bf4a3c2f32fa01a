/*
 * Keeps five lists of short-lived pictures and takes each through the same cycle: Create appends
 * an instance, Update ages it by one tick and drops it once it has run out, and Draw subtracts the
 * camera from its cave position. Lifetimes are counted in calls of Update, so its rate sets their
 * speed, while Draw changes no instance and may run at another rate. The drawing state is shared,
 * so a Draw that alters alpha or scale sets it back to 1 before it returns.
 */
#include "render/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "cave/game_level.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "render/sound.h"

std::vector<std::unique_ptr<TPadMessage>> TPadMessage::msgList;
std::vector<std::unique_ptr<TScoreMessage>> TScoreMessage::scrList;
std::vector<std::unique_ptr<TStarBurst>> TStarBurst::starList;
std::vector<std::unique_ptr<TFadeObject>> TFadeObject::objList;
std::vector<std::unique_ptr<TExplosion>> TExplosion::explosionList;

namespace {

constexpr int PAD_MESSAGE_TICKS = 800;
constexpr int SCORE_MESSAGE_TICKS = 600;
constexpr int MESSAGE_FADE_TICKS = 100;
constexpr int STAR_FADE_TICKS = 50;
constexpr int EXPLOSION_FRAMES = 10;
constexpr int EXPLOSION_FRAME_TICKS = 10;
constexpr int FRAME_PAD_SYMBOLS = 163;
constexpr int FRAME_STARS = 174;

// Steps every instance once, then drops those that have run out; stepping
// and the test are per instance, so none is skipped or seen twice.
template <typename T, typename Step, typename Done>
void Advance(std::vector<std::unique_ptr<T>>& list, Step step, Done done) {
  for (auto& each : list) step(*each);
  // The survivors keep their order, so later instances still draw over earlier ones; erasing a
  // pointer also frees its instance.
  std::erase_if(list, [&](const std::unique_ptr<T>& each) { return done(*each); });
}

// A message at full alpha until its last ticks, when it fades out.
void DrawFadingMessage(const plat::ImageRef& image, int frame, int x, int y, int time) {
  const bool fading = time < MESSAGE_FADE_TICKS;
  // With 25 ticks left the alpha is 0.25; at exactly 100 the message is still drawn without
  // fading.
  if (fading) plat::SetAlpha(float(time) / MESSAGE_FADE_TICKS);
  plat::DrawImage(image, float(x), float(y), frame);
  if (fading) plat::SetAlpha(1);
}

}  // namespace

void TPadMessage::Create(int x, int y, int judgement) {
  auto message = std::make_unique<TPadMessage>();
  // Takes a cell and stores pixels, unlike the other Create methods, which are given pixels
  // already.
  message->x = x * CELL_SIZE;
  message->y = y * CELL_SIZE;
  message->symbol = judgement;
  message->time = PAD_MESSAGE_TICKS;
  msgList.push_back(std::move(message));
}

void TPadMessage::Update() {
  // The step from 1 to 0 and the removal happen in the same call, so no message with 0 ticks left
  // remains to be drawn.
  Advance(
      msgList, [](TPadMessage& m) { --m.time; }, [](const TPadMessage& m) { return m.time <= 0; });
}

void TPadMessage::Draw(int camX, int camY) {
  for (const auto& m : msgList)
    DrawFadingMessage(imgTiles, FRAME_PAD_SYMBOLS + m->symbol, m->x - camX, m->y - camY, m->time);
}

void TPadMessage::DeleteAll() {
  msgList.clear();
}

void TScoreMessage::Create(int px, int py, int kind) {
  auto message = std::make_unique<TScoreMessage>();
  message->x = px;
  message->y = py;
  message->img = kind;
  message->time = SCORE_MESSAGE_TICKS;
  scrList.push_back(std::move(message));
}

void TScoreMessage::update() {
  Advance(
      scrList, [](TScoreMessage& m) { --m.time; },
      [](const TScoreMessage& m) { return m.time <= 0; });
}

void TScoreMessage::Draw(int camX, int camY) {
  for (const auto& m : scrList)
    DrawFadingMessage(imgScores, m->img, m->x - camX, m->y - camY, m->time);
}

void TScoreMessage::DeleteAll() {
  scrList.clear();
}

void TStarBurst::Create(int px, int py, int img, int num, float radius, int life) {
  auto burst = std::make_unique<TStarBurst>();
  burst->x = px;
  burst->y = py;
  burst->img = img;
  burst->num = num;
  burst->radius = radius;
  // Both start equal, so the ratio time / life in Draw begins at 1 and the ring at radius 0.
  burst->life = burst->time = float(life);
  starList.push_back(std::move(burst));
}

void TStarBurst::Update() {
  Advance(
      starList, [](TStarBurst& b) { b.time -= 1.0f; },
      [](const TStarBurst& b) { return b.time <= 0; });
}

void TStarBurst::Draw(int camX, int camY) {
  // Stars more than 32 pixels outside the screen are left out.
  const int limitX = (scrWidth + 64) / 2;
  // The limits are compared with distances from 0, which treats (0, 0) as the middle of the
  // screen: a height of 600 gives 332, half the screen plus 32.
  const int limitY = (scrHeight + 64) / 2;
  constexpr float degrees = std::numbers::pi_v<float> / 180.0f;
  for (const auto& b : starList) {
    // Both values are divisors below. A burst with no stars still stays in the list until its time
    // runs out.
    if (b->num <= 0 || b->life <= 0) continue;
    // The ring grows evenly as time falls: with radius 64, life 200 and 50 ticks left, r is 0.75 *
    // 64 = 48.
    const float r = (1.0f - b->time / b->life) * b->radius;
    const float step = 360.0f / float(b->num);
    const bool fading = b->time < STAR_FADE_TICKS;
    if (fading) {
      // One factor drives both alpha and size, 0.5 at 25 ticks left. A burst created with a life
      // below 50 starts out already reduced.
      const float shrink = b->time / STAR_FADE_TICKS;
      plat::SetAlpha(shrink);
      plat::SetScale(shrink, shrink);
    }
    float angle = 0;
    for (int k = 0; k < b->num; ++k, angle += step) {
      // Angle 0 is straight up, and the stars follow clockwise.
      const int sx = int(float(b->x - camX) + r * std::sin(angle * degrees));
      // Screen y grows downwards, so the cosine is subtracted to put angle 0 above the centre.
      const int sy = int(float(b->y - camY) - r * std::cos(angle * degrees));
      // Skips this star only; the angle advances in the loop header, so the others keep their
      // places.
      if (std::abs(sx) > limitX || std::abs(sy) > limitY) continue;
      plat::DrawImage(imgTiles, float(sx), float(sy), FRAME_STARS + b->img);
    }
    if (fading) {
      plat::SetAlpha(1);
      plat::SetScale(1, 1);
    }
  }
}

void TStarBurst::DeleteAll() {
  starList.clear();
}

void TFadeObject::Create(int code, int px, int py, float speed) {
  auto fade = std::make_unique<TFadeObject>();
  // A code outside the table falls back to frame 0 instead of reading past objImages.
  fade->obj = code >= 0 && code < NUM_MAP_CODES ? objImages[code] : 0;
  fade->x = px;
  fade->y = py;
  fade->alpha = 1.0f;
  fade->speed = speed;
  objList.push_back(std::move(fade));
}

void TFadeObject::Update() {
  // An instance goes only when its alpha is below 0: at speed 0.25 it reaches 0 on the fourth
  // update and is dropped on the fifth. With speed 0 it would stay until DeleteAll.
  Advance(
      objList, [](TFadeObject& f) { f.alpha -= f.speed; },
      [](const TFadeObject& f) { return f.alpha < 0; });
}

void TFadeObject::Draw(int camX, int camY) {
  if (objList.empty()) return;
  for (const auto& f : objList) {
    plat::SetAlpha(f->alpha);
    plat::DrawImage(imgTiles, float(f->x - camX), float(f->y - camY), f->obj);
  }
  plat::SetAlpha(1);
}

void TFadeObject::DeleteAll() {
  objList.clear();
}

void TExplosion::Create(int px, int py, int monster, int silent) {
  auto explosion = std::make_unique<TExplosion>();
  explosion->x = px;
  explosion->y = py;
  explosion->frame = 0;
  explosion->frameTime = EXPLOSION_FRAME_TICKS;
  explosion->monster = monster;
  explosionList.push_back(std::move(explosion));
  if (monster == 0 && silent == 0)
    TFX::Play(fxExplosion, 1.0f, float(px), ListenerX(), 0);
}

void TExplosion::Update() {
  Advance(
      explosionList,
      [](TExplosion& e) {
        // The tenth tick brings frameTime to 0 and moves on to the next frame, so ten frames last
        // 100 ticks.
        if (--e.frameTime > 0) return;
        ++e.frame;
        // Frame 10 lies past the last image; it needs no new time because the same Advance call
        // drops the explosion before it can be drawn.
        if (e.frame < EXPLOSION_FRAMES) e.frameTime = EXPLOSION_FRAME_TICKS;
      },
      [](const TExplosion& e) { return e.frame >= EXPLOSION_FRAMES; });
}

void TExplosion::Draw(int camX, int camY) {
  if (explosionList.empty()) return;
  // A monster's green goes back to the colour the cave drawing began with.
  int red, green, blue;
  // Without a level, the colour in force on entry is the one restored after a green explosion.
  plat::GetColor(red, green, blue);
  if (level) red = level->curRed, green = level->curGreen, blue = level->curBlue;
  // Each 64 x 64 frame covers 128 x 128 pixels.
  plat::SetScale(2, 2);
  plat::SetAlpha(0.8f);
  for (const auto& e : explosionList) {
    if (e->monster != 0) plat::SetColor(100, 255, 100);
    plat::DrawImage(imgExplosion, float(e->x - camX), float(e->y - camY), e->frame);
    // Restored at once rather than after the loop, since the next explosion in the list may be an
    // untinted one.
    if (e->monster != 0) plat::SetColor(red, green, blue);
  }
  plat::SetAlpha(1);
  plat::SetScale(1, 1);
}

void TExplosion::DeleteAll() {
  explosionList.clear();
}
