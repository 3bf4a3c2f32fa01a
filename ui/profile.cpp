#include "ui/profile.h"

#include <algorithm>

#include "cave/level_set.h"
#include "platform/files.h"
#include "startup/log.h"
#include "startup/paths.h"

std::vector<std::unique_ptr<TProfile>> TProfile::profileList;
TProfile* profile = nullptr;

namespace {

const std::string kFileNameChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 &()_-";

// Names hold one byte per character, as their files do; the Latin-1 letters
// have their capitals too.
unsigned char UpperChar(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return UpperChar(uint8_t(x)) == UpperChar(uint8_t(y)); });
}

TProfile* FindExact(const std::string& name) {
  for (const auto& each : TProfile::profileList)
    if (each->name == name) return each.get();
  return nullptr;
}

TProfile* FindIgnoringCase(const std::string& name) {
  for (const auto& each : TProfile::profileList)
    if (SameIgnoringCase(each->name, name)) return each.get();
  return nullptr;
}

void TakeLiveSettings(TProfile& into) {
  into.autoplay = autoPlay;
  into.controller = currentController;
  std::copy(&currentCtrlConfig[0][0], &currentCtrlConfig[0][0] + DEVICE_COUNT * CONTROL_COUNT,
            &into.controllerConfig[0][0]);
}

void GiveLiveSettings(const TProfile& from) {
  autoPlay = from.autoplay;
  currentController = from.controller;
  std::copy(&from.controllerConfig[0][0],
            &from.controllerConfig[0][0] + DEVICE_COUNT * CONTROL_COUNT, &currentCtrlConfig[0][0]);
  // The profile keeps its joystick until its next Store.
  if (currentController == DEVICE_JOYPAD && joypadsConnected == 0) {
    currentController = DEVICE_KEYBOARD;
  }
}

std::string ProfilePath(const std::string& name) {
  return pathProfiles + ProfileFileName(name);
}

}  // namespace

std::string StripSymbols(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (kFileNameChars.find(c) != std::string::npos) kept.push_back(c);
  return kept;
}

std::string ProfileFileName(const std::string& name) {
  // StripSymbols keeps no "/" or ".", so the file stays in the profiles
  // folder; a name without a kept character gives ".profile".
  return StripSymbols(name) + "." + PROFILE_EXTENSION;
}

std::string ProfileNameRefusal(const std::string& name, const TProfile* self) {
  const std::string file = ProfileFileName(name);
  for (const auto& other : TProfile::profileList) {
    if (other.get() == self) continue;
    if (SameIgnoringCase(ProfileFileName(other->name), file)) {
      return "That name would share a file with the profile '" + other->name +
             "'.  Please enter a different name.";
    }
  }
  return "";
}

int TProfile::Init() {
  profileList.clear();
  profile = nullptr;
  TProfile* first = nullptr;
  // A folder that cannot be listed lists nothing.
  for (const std::string& entry : plat::ReadDir(pathProfiles)) {
    if (plat::ExtractExt(entry) != PROFILE_EXTENSION) continue;
    WriteLog("  Found: " + plat::StripExt(entry));
    TProfile* read = LoadProfile(entry);
    if (!first) first = read;
  }
  WriteLog("  Count: " + std::to_string(Count()));
  if (!first) {
    WriteLog("  Creating: " + username);
    Load(username);
  } else if (Present(username)) {
    WriteLog("  Loading (present): " + username);
    // The login name in other letter case still finds its profile.
    TProfile* match = FindExact(username);
    Load((match ? match : FindIgnoringCase(username))->name);
  } else {
    WriteLog("  Using first: " + first->name);
    Load(first->name);
  }
  return 0;
}

std::vector<std::string> TProfile::ObtainNameList() {
  std::vector<std::string> names;
  for (const auto& each : profileList) names.push_back(each->name);
  // std::string orders by unsigned character code.
  std::sort(names.begin(), names.end());
  return names;
}

int TProfile::Load(const std::string& name) {
  Store();
  if (!Present(name)) {
    if (!ProfileNameRefusal(name).empty()) {
      WriteLog("    Name refused: " + name);
      return 0;
    }
    profileList.push_back(std::make_unique<TProfile>());
    profile = profileList.back().get();
    profile->name = name;
    profile->dev = 0;
    Store();
    WriteLog("    Created successfully");
    return 1;
  }
  TProfile* found = FindExact(name);
  if (!found) return 0;
  profile = found;
  GiveLiveSettings(*found);
  WriteLog("    Loaded successfully");
  return 1;
}

int TProfile::Store() {
  if (profile) TakeLiveSettings(*profile);
  return 0;
}

int TProfile::Save() {
  // Without a folder of the game's own, profiles live for the run only.
  if (profileList.empty() || !canSave) return 0;
  Store();
  for (const auto& each : profileList) {
    // A file that cannot be written leaves the others to be saved.
    plat::WriteFileReplacing(ProfilePath(each->name), ProfileToBytes(*each), 0666);
  }
  return 0;
}

TProfile* TProfile::LoadProfile(const std::string& fileName) {
  const std::string path = pathProfiles + fileName;
  auto read = std::make_unique<TProfile>();
  TakeLiveSettings(*read);
  std::vector<uint8_t> bytes;
  const int64_t size = plat::FileSize(path);
  if (size < 0 || size > PROFILE_FILE_LIMIT || !plat::ReadWholeFile(path, bytes) ||
      !ProfileFromBytes(bytes, *read)) {
    WriteLog("    Profile load failed: " + fileName);
    return nullptr;
  }
  const std::string refusal = ProfileNameRefusal(read->name);
  if (!refusal.empty()) {
    WriteLog("    Profile load failed: " + fileName);
    WriteLog("      " + refusal);
    return nullptr;
  }
  profileList.push_back(std::move(read));
  WriteLog("    Profile loaded: " + profileList.back()->name);
  return profileList.back().get();
}

int TProfile::Kill(const std::string& name) {
  auto at = std::find_if(profileList.begin(), profileList.end(),
                         [&](const auto& each) { return each->name == name; });
  if (at == profileList.end()) return 0;
  if (profile == at->get()) profile = nullptr;
  const std::string path = ProfilePath(name);
  profileList.erase(at);
  // A failed delete is not reported.
  if (canSave) plat::DeleteFile(path);
  return 0;
}

int TProfile::Rename(const std::string& oldName, const std::string& newName) {
  TProfile* found = FindExact(oldName);
  if (!found || !ProfileNameRefusal(newName, found).empty()) return 0;
  const std::string from = ProfilePath(oldName);
  const std::string to = ProfilePath(newName);
  found->name = newName;
  // A profile that has no file yet gets one at the next Save.
  if (canSave && from != to) plat::RenameFile(from, to);
  return 1;
}

int TProfile::Present(const std::string& name) {
  return FindIgnoringCase(name) ? 1 : 0;
}

int TProfile::MaxLevel() const {
  if (!levelSet || levelSet->numLevels <= 0) return 0;
  const TProfileSet* record = FindSet();
  if (!record) return 0;
  const int limit =
      std::min({levelSet->numLevels, int(levelSet->levels.size()), PROFILE_SET_LEVELS});
  int count = 0;
  while (count < limit && record->played[count] == levelSet->levels[count].version) ++count;
  return count;
}

int TProfile::AddLevel(int index) {
  if (!levelSet || levelSet->saved != 1) return 0;
  if (index < 0 || index >= PROFILE_SET_LEVELS || index >= int(levelSet->levels.size())) return 0;
  TProfileSet* record = FindSet();
  if (!record) {
    setList.push_back(std::make_unique<TProfileSet>());
    record = setList.back().get();
    record->name = levelSet->filename;
  }
  record->played[index] = levelSet->levels[index].version;
  return 0;
}

TProfileSet* TProfile::FindSet() const {
  if (!levelSet) return nullptr;
  for (const auto& record : setList)
    if (record->name == levelSet->filename) return record.get();
  return nullptr;
}
