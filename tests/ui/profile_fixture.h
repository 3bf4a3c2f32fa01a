// A temporary home with an empty profiles folder, the default controls, no
// profiles and no level set, and helpers for profile files and level sets.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cave/level_set.h"
#include "startup/controls.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "startup/temp_home.h"
#include "ui/profile.h"

class TProfileTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    pathCommonData = home;
    pathProfiles = home + "Profiles/";
    std::filesystem::create_directories(pathProfiles);
    savedUsername = username;
    username = "Anna";
    SetDefaultControls();
    joypadsConnected = 0;
    Reset();
    SetGameRunning();
  }
  void TearDown() override {
    Reset();
    username = savedUsername;
    TTempHome::TearDown();
  }
  static void Reset() {
    TProfile::profileList.clear();
    profile = nullptr;
    levelSet.reset();
  }

  // A saved level set whose levels carry these versions.
  static void UseSet(const std::string& name, const std::vector<int>& versions) {
    levelSet = std::make_unique<TLevelSet>();
    levelSet->filename = name;
    levelSet->saved = 1;
    levelSet->numLevels = int(versions.size());
    levelSet->levels.resize(versions.size());
    for (size_t i = 0; i < versions.size(); ++i) levelSet->levels[i].version = versions[i];
  }

  std::string ProfileFile(const std::string& file) const { return pathProfiles + file; }
  void PutProfile(const std::string& file, const std::string& text) const {
    WriteFile(ProfileFile(file), text);
  }
  bool Exists(const std::string& file) const { return std::filesystem::exists(ProfileFile(file)); }

  // The log's lines after its first.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines = FileLines(home + "DebugLog");
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  static TProfile* Named(const std::string& name) {
    for (const auto& each : TProfile::profileList)
      if (each->name == name) return each.get();
    return nullptr;
  }

  std::string savedUsername;
};
