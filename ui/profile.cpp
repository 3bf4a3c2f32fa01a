#include "ui/profile.h"

#include "cave/level_set.h"
#include "startup/log.h"
#include "startup/paths.h"

std::vector<std::unique_ptr<TProfile>> TProfile::list;
TProfile* profile = nullptr;

// No profile file is read yet, so every start begins with the one profile
// named after the login name.
void TProfile::Init() {
  list.clear();
  profile = nullptr;
  WriteLog("  Count: " + std::to_string(list.size()));
  WriteLog("  Creating: " + username);
  Load(username);
}

int TProfile::Load(const std::string& name) {
  for (const auto& each : list) {
    if (each->name == name) {
      profile = each.get();
      WriteLog("    Loaded successfully");
      return 1;
    }
  }
  list.push_back(std::make_unique<TProfile>());
  list.back()->name = name;
  profile = list.back().get();
  WriteLog("    Created successfully");
  return 1;
}

void TProfile::Save() {}

void TProfile::AddLevel(int index) {
  if (!levelSet || levelSet->saved != 1) return;
  if (index < 0 || index >= PROFILE_SET_LEVELS || index >= int(levelSet->levels.size())) return;
  TProfileSet* progress = nullptr;
  for (const auto& each : sets)
    if (each->name == levelSet->filename) progress = each.get();
  if (!progress) {
    sets.push_back(std::make_unique<TProfileSet>());
    progress = sets.back().get();
    progress->name = levelSet->filename;
  }
  progress->levels[index] = levelSet->levels[index].version;
}
