/*
 * Decides whether a creature's frame overlaps the player and settles the score, counts and effects
 * of a monster's death. The touch test only reads the player, while the death changes the level's
 * shared counts, on which the monster doors depend.
 */
#include "creatures/common.h"

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/anims.h"

bool TouchesPlayer(const plat::ImageRef& image, int frame, int x, int y, float scale) {
  // This also returns when there is no player, so the reads through player below need no check of
  // their own.
  if (!NearPlayer(x, y)) return false;
  plat::TPlacedFrame creature;
  creature.image = image.get();
  creature.x = float(x);
  creature.y = float(y);
  creature.frame = frame;
  creature.scaleX = creature.scaleY = scale;
  plat::TPlacedFrame nubb;
  nubb.image = imgNubb.get();
  nubb.x = float(player->x);
  nubb.y = float(player->y);
  nubb.frame = nubbCollisionImage;
  return plat::ImagesCollide(creature, nubb);
}

// TBoulder::Kill comes here too for an egg that is not quiet, after taking the rock off its cell.
void MonsterDied(int x, int y) {
  if (player) player->score += CATCH_POINTS;
  TScoreMessage::Create(x, y, msgLetter);
  --level->numMonsters;
  TCounters::UpdateValue(counterMonsters, level->numMonsters);
  --level->numTasks;
  // Eggs are in this count from their creation, so with one monster and one egg left the first
  // death gives 1 and the doors stay; the second gives 0 and clears them.
  if (level->numMonsters == 0) level->ReplaceTiles(TASK_DOOR_MONSTERS, EMPTY, 0);
  TFX::Play(fxMonster, 1.0f, float(x), ListenerX(), 0);
  TExplosion::Create(x, y, 1, 0);
}
