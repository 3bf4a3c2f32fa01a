// Stand-ins for the presentation until it is built: the effect lists live
// and expire as the cave expects, the counters hold their values, and sound
// calls are kept in order; nothing is drawn or heard yet.
#include <algorithm>

#include "cave/map_codes.h"
#include "cave/player.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "render/tile_anims.h"

std::vector<std::unique_ptr<TScoreMessage>> TScoreMessage::scrList;
std::vector<std::unique_ptr<TPadMessage>> TPadMessage::msgList;
std::vector<std::unique_ptr<TStarBurst>> TStarBurst::starList;
std::vector<std::unique_ptr<TFadeObject>> TFadeObject::objList;
std::vector<std::unique_ptr<TExplosion>> TExplosion::explosionList;
// A slot stays null until Init or UpdateValue fills it, so code reading a counter before then must
// test the pointer.
std::unique_ptr<TCounters> TCounters::counters[NUM_COUNTERS];
std::vector<std::unique_ptr<TAnim>> TAnim::list;
TAnim* tileAnims[NUM_TILE_ANIMS];
std::vector<TFX::TPlayCall> TFX::playCalls;

namespace {

// Drops the entries for which `done` holds after `step` has run on each.
template <typename T, typename Step, typename Done>
void Advance(std::vector<std::unique_ptr<T>>& list, Step step, Done done) {
  // The step runs over the whole list before anything is removed, so an entry that reaches its end
  // on this tick also leaves on this tick. A step must not add to the same list, since growing the
  // vector would invalidate this loop.
  for (auto& each : list) step(*each);
  // The entries kept stay in order of creation; the erased ones are destroyed here, so a raw
  // pointer to one must not outlive the call.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::unique_ptr<T>& each) { return done(*each); }),
             list.end());
}

}  // namespace

void TScoreMessage::Create(int px, int py, int kind) {
  auto message = std::make_unique<TScoreMessage>();
  message->x = px;
  message->y = py;
  message->img = kind;
  // Lifetime in updates: the 600th Update brings it to 0 and drops the message.
  message->time = 600;
  scrList.push_back(std::move(message));
}
void TScoreMessage::update() {
  Advance(
      scrList, [](TScoreMessage& m) { --m.time; },
      [](const TScoreMessage& m) { return m.time <= 0; });
}
void TScoreMessage::Draw(int, int) {}
void TScoreMessage::DeleteAll() {
  scrList.clear();
}

void TPadMessage::Create(int x, int y, int judgement) {
  auto message = std::make_unique<TPadMessage>();
  // Coordinates come in as cells and are stored in pixels, 64 to a cell: x = 3 becomes 192.
  // TScoreMessage::Create stores its coordinates unscaled.
  message->x = x * 64;
  message->y = y * 64;
  message->symbol = judgement;
  message->time = 800;
  msgList.push_back(std::move(message));
}
void TPadMessage::Update() {
  Advance(
      msgList, [](TPadMessage& m) { --m.time; }, [](const TPadMessage& m) { return m.time <= 0; });
}
void TPadMessage::Draw(int, int) {}
void TPadMessage::DeleteAll() {
  msgList.clear();
}

void TStarBurst::Create(int px, int py, int img, int num, float radius, int life) {
  auto burst = std::make_unique<TStarBurst>();
  burst->x = px;
  burst->y = py;
  burst->img = img;
  burst->num = num;
  burst->radius = radius;
  // Both start at the full lifetime, but Update lowers time alone, so life still holds the
  // starting length. A life of 1 or less ends at the first Update.
  burst->life = float(life);
  burst->time = float(life);
  starList.push_back(std::move(burst));
}
void TStarBurst::Update() {
  Advance(
      starList, [](TStarBurst& b) { --b.time; }, [](const TStarBurst& b) { return b.time <= 0; });
}
void TStarBurst::Draw(int, int) {}
void TStarBurst::DeleteAll() {
  starList.clear();
}

void TFadeObject::Create(int code, int px, int py, float speed) {
  auto fade = std::make_unique<TFadeObject>();
  // The range test guards the table lookup: a code outside 0..NUM_MAP_CODES - 1 takes image 0
  // instead of reading past objImages.
  fade->obj = code >= 0 && code < NUM_MAP_CODES ? objImages[code] : 0;
  fade->alpha = 1.0f;
  fade->x = px;
  fade->y = py;
  fade->speed = speed;
  objList.push_back(std::move(fade));
}
// An object goes once its alpha is below 0, not at 0: with speed 0.25 the fourth update leaves
// exactly 0 and the fifth removes it. A speed of 0 or less never gets there, and such an object
// stays until DeleteAll.
void TFadeObject::Update() {
  Advance(
      objList, [](TFadeObject& f) { f.alpha -= f.speed; },
      [](const TFadeObject& f) { return f.alpha < 0; });
}
void TFadeObject::Draw(int, int) {}
void TFadeObject::DeleteAll() {
  objList.clear();
}

void TExplosion::Create(int px, int py, int monster, int silent) {
  auto explosion = std::make_unique<TExplosion>();
  explosion->x = px;
  explosion->y = py;
  explosion->monster = monster;
  explosion->frameTime = 10;
  explosionList.push_back(std::move(explosion));
  // A sound is requested just when both flags are 0. The explosion's x is the source and the
  // player's x the listener, or 0 while there is no player; the closing 0 leaves copies already
  // playing alone.
  if (monster == 0 && silent == 0)
    TFX::Play(fxExplosion, 1.0f, float(px), player ? float(player->x) : 0.0f, 0);
}
void TExplosion::Update() {
  Advance(
      explosionList,
      [](TExplosion& e) {
        // Each frame lasts ten updates, and the explosion is dropped when frame reaches 10;
        // counted from frame 0 that is 100 updates.
        if (--e.frameTime <= 0) {
          ++e.frame;
          e.frameTime = 10;
        }
      },
      [](const TExplosion& e) { return e.frame >= 10; });
}
void TExplosion::Draw(int, int) {}
void TExplosion::DeleteAll() {
  explosionList.clear();
}

void TCounters::Init() {
  // Replaces each counter with a new one, which discards the values held and invalidates pointers
  // taken earlier.
  for (auto& counter : counters) counter = std::make_unique<TCounters>();
}
void TCounters::Set(int gems, int safes, int transporters, int monsters, int pulsators,
                    int exitSwitch) {
  // The position in this array is the counter's index, gems 0 through exitSwitch 5, so the order
  // must agree with the indices passed to UpdateValue.
  const int values[NUM_COUNTERS] = {gems, safes, transporters, monsters, pulsators, exitSwitch};
  for (int i = 0; i < NUM_COUNTERS; ++i) UpdateValue(i, values[i]);
}
void TCounters::Update() {}
void TCounters::UpdateValue(int index, int value) {
  if (index < 0 || index >= NUM_COUNTERS) return;
  // Creates the counter on demand, so a value can be set before Init; a later Init discards it.
  if (!counters[index]) counters[index] = std::make_unique<TCounters>();
  counters[index]->value = value;
}
void TCounters::Hide(int) {}
void TCounters::Show() {}

void THUD::Init() {}
void THUD::Update() {}
void THUD::Hide(int) {}
void THUD::Show() {}

void TAnim::Init() {
  // These are plain pointers that own nothing, while list owns its animations; resetting both
  // together leaves no entry pointing at a destroyed one.
  std::fill(std::begin(tileAnims), std::end(tileAnims), nullptr);
  list.clear();
}
void TAnim::Update() {}
void TAnim::Draw(int, int) {}

void TFX::Play(const plat::SoundRef& sound, float volume, float x, float listenerX, int exclusive) {
  // The call is recorded with its arguments as given, whatever the volume.
  playCalls.push_back({sound, volume, x, listenerX, exclusive});
}
void TFX::Update(float) {}

void TMusic::Play(int, int) {}
