// Player profiles: the player's name with the controller, the control
// bindings and the auto-play choice kept for that player.
//
// For now a profile holds only its name and the levels completed, lives in
// memory and is not saved; the profile files come with the profile manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

// The levels of one level set a profile has completed.
constexpr int PROFILE_SET_LEVELS = 100;
class TProfileSet {
 public:
  std::string name;                     // the level set's file name
  int levels[PROFILE_SET_LEVELS] = {};  // the version of each completed level, 0 for none
};

class TProfile {
 public:
  std::string name;
  std::vector<std::unique_ptr<TProfileSet>> sets;

  // Every profile, in the order found or created.
  static std::vector<std::unique_ptr<TProfile>> list;
  // Sets up the profile list and makes one profile current.
  static void Init();
  // Makes the profile with exactly this name current, creating it when there
  // is none. Returns 1.
  static int Load(const std::string& name);
  // Writes every profile to its file.
  static void Save();
  // Records that the 0-based level of the playing set was completed; only
  // for a set that has its file.
  void AddLevel(int index);
};

// The current profile, or none.
extern TProfile* profile;
