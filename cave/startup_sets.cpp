/*
 * Fills the shared set and cave pointers in a fixed order and logs only whether the last load gave
 * a set.
 */
#include "cave/startup_sets.h"

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "startup/log.h"

void LoadStartupLevelSets() {
  demoSet = TLevelSet::Load("<DEMO>");
  tutLevels = TLevelSet::Load("<TUTS>");
  level = std::make_unique<TGameLevel>();
  levelSet = TLevelSet::Load(DEFAULT_LEVEL_SET);
  WriteLog(levelSet ? "  Success" : "  Fail");
}
