// Player profiles: the player's name with the controller, the control
// bindings and the auto-play choice kept for that player.
//
// For now a profile holds only its name, lives in memory and is not saved;
// the profile files come with the profile manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TProfile {
 public:
  std::string name;

  // Every profile, in the order found or created.
  static std::vector<std::unique_ptr<TProfile>> list;
  // Sets up the profile list and makes one profile current.
  static void Init();
  // Makes the profile with exactly this name current, creating it when there
  // is none. Returns 1.
  static int Load(const std::string& name);
  // Writes every profile to its file.
  static void Save();
};

// The current profile, or none.
extern TProfile* profile;
