// The level sets' halls of fame, and the list of the user's level sets.
#include "cave/level_set.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "startup/paths.h"
#include "ui/profile.h"

std::vector<std::string> TLevelSet::dirList;
int TLevelSet::count = 0;

int TLevelSet::CheckScore() {
  // Only normal games enter the table, and only under a player's name.
  if (gameState != STATE_GAME || !player || !profile) return 0;
  const int score = player->score;
  if (score <= hiScores[HISCORE_ENTRIES - 1]) return 0;

  // Below every entry with an equal score.
  int place = 0;
  while (place < HISCORE_ENTRIES - 1 && hiScores[place] >= score) ++place;
  for (int i = HISCORE_ENTRIES - 1; i > place; --i) {
    hiScores[i] = hiScores[i - 1];
    hiNames[i] = hiNames[i - 1];
    hiFirst[i] = hiFirst[i - 1];
    hiLast[i] = hiLast[i - 1];
  }
  hiScores[place] = score;
  hiNames[place] = profile->name;
  hiFirst[place] = player->startLevel + 1;
  hiLast[place] =
      player->currentLevel < numLevels ? player->currentLevel + 1 : player->currentLevel;
  Save(0);
  return place + 1;
}

int TLevelSet::Init() {
  if (plat::FileType(pathLevels) != plat::FILETYPE_DIR) return 0;
  dirList.clear();
  count = 0;
  for (const std::string& entry : plat::ReadDir(pathLevels)) {
    if (plat::ExtractExt(entry) != "QMTH") continue;
    const std::string path = pathLevels + entry;
    if (plat::FileType(path) != plat::FILETYPE_FILE || !plat::TReadStream::Open(path)) continue;
    // Only names the loader takes: "..QMTH" would list ".".
    const std::string name = plat::StripExt(entry);
    if (!PlainSetName(name)) continue;
    dirList.push_back(name);
    ++count;
  }
  return 0;
}
