#include <string>

#include "cave/player.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "render/fonts.h"
#include "render/hud.h"
#include "startup/settings.h"

std::unique_ptr<TCounters> TCounters::counters[NUM_COUNTERS];
int TCounters::num = 0;

namespace {

constexpr int SLOT_WIDTH = 80;
constexpr int ROW_HEIGHT = 80;  // the row's top above the screen's bottom
constexpr int VALUE_DROP = 36;  // the number's top below the plate's top
constexpr int FRAME_PLATE = 6;

bool InUse(int value) {
  return value > 0;
}

int RowY() {
  return scrHeight - ROW_HEIGHT;
}

// The first slot of a centred row of n plates.
int FirstSlot(int n) {
  return scrWidth / 2 - ((n - 1) * SLOT_WIDTH) / 2;
}

int CountInUse() {
  int n = 0;
  for (const auto& c : TCounters::counters)
    if (c && InUse(c->value)) ++n;
  return n;
}

// Gives the counters in use their slots, in index order.
void LayOutRow() {
  int slot = FirstSlot(TCounters::num);
  for (const auto& c : TCounters::counters) {
    if (!c || !InUse(c->value)) continue;
    c->newX = slot;
    slot += SLOT_WIDTH;
  }
}

int Toward(int from, int to) {
  return from < to ? from + 1 : from > to ? from - 1 : from;
}

}  // namespace

void TCounters::Init() {
  for (auto& c : counters) {
    c = std::make_unique<TCounters>();
    c->x = c->newX = scrWidth / 2;
    c->y = c->newY = scrHeight;
    c->value = 0;
  }
  num = 0;
}

void TCounters::Set(int gems, int safes, int transporters, int monsters, int pulsators,
                    int exitSwitch) {
  const int values[NUM_COUNTERS] = {gems, safes, transporters, monsters, pulsators, exitSwitch};
  num = 0;
  for (int v : values) num += InUse(v) ? 1 : 0;
  // A new level's plates rise from below the screen; on a retry the ones
  // still shown slide to their new places.
  const bool fromBelow = (player && player->lifeBonus == 10000) || gameState == STATE_EDITOR_TEST;
  int slot = FirstSlot(num);
  for (int i = 0; i < NUM_COUNTERS; ++i) {
    TCounters* c = counters[i].get();
    if (!c) continue;
    c->value = values[i];
    if (fromBelow) c->y = scrHeight;
    if (!InUse(c->value)) {
      c->newY = c->y = scrHeight;
      continue;
    }
    c->newX = slot;
    c->newY = RowY();
    if (c->y >= scrHeight) c->x = slot;
    slot += SLOT_WIDTH;
  }
}

void TCounters::Update() {
  for (const auto& c : counters) {
    if (!c) continue;
    c->x = Toward(c->x, c->newX);
    c->y = Toward(c->y, c->newY);
  }
}

void TCounters::UpdateValue(int index, int value) {
  if (index < 0 || index >= NUM_COUNTERS || !counters[index]) return;
  TCounters& c = *counters[index];
  const bool wasInUse = InUse(c.value);
  c.value = value;
  // Only a counter that was in use leaves the row, so a second 0 for the
  // same counter changes nothing.
  if (!wasInUse || InUse(value)) return;
  c.newY = scrHeight;
  num = CountInUse();
  LayOutRow();
}

void TCounters::Draw() {
  plat::SetAlpha(HUDalpha);
  plat::SetColor(255, 64, 64);
  for (const auto& c : counters)
    if (c && c->y < scrHeight) plat::DrawImage(imgGameIcons, float(c->x), float(c->y), FRAME_PLATE);
  plat::SetAlpha(1);
  plat::SetColor(255, 255, 255);
  for (int i = 0; i < NUM_COUNTERS; ++i) {
    const TCounters* c = counters[i].get();
    if (!c || c->y >= scrHeight) continue;
    plat::DrawImage(imgGameIcons, float(c->x), float(c->y), i);
    DrawMainFont(std::to_string(c->value), c->x, c->y + VALUE_DROP, ALIGN_CENTRE, ALIGN_START);
  }
}

void TCounters::Hide(int instant) {
  for (const auto& c : counters) {
    if (!c) continue;
    if (instant != 0) {
      c->y = c->newY = scrHeight;
    } else if (InUse(c->value)) {
      c->newY = scrHeight;
    }
  }
}

void TCounters::Show() {
  for (const auto& c : counters)
    if (c && InUse(c->value)) c->newY = RowY();
}
