#include "ui/profile.h"

#include <algorithm>
#include <unordered_map>

#include "cave/level_set.h"
#include "platform/files.h"
#include "startup/log.h"
#include "startup/paths.h"

std::vector<std::unique_ptr<TProfile>> TProfile::profileList;
TProfile* profile = nullptr;

namespace {

const std::string FILE_NAME_CHARS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 &()_-";

// Names hold one byte per character, as their files do; the Latin-1 letters
// have their capitals too.
unsigned char UpperChar(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

std::string FoldCase(const std::string& text) {
  std::string folded = text;
  for (char& c : folded) c = char(UpperChar(uint8_t(c)));
  return folded;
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

std::string SharedFileText(const std::string& otherName) {
  return "That name would share a file with the profile '" + otherName +
         "'.  Please enter a different name.";
}

// The profiles held, by the file each name maps to without regard to case:
// two names with one key would share a file.
using TFileIndex = std::unordered_map<std::string, TProfile*>;

std::string FileKey(const std::string& name) {
  return FoldCase(ProfileFileName(name));
}

TFileIndex IndexOfList() {
  TFileIndex index;
  for (const auto& each : TProfile::profileList) index.emplace(FileKey(each->name), each.get());
  return index;
}

// Whether the profile was read from, or last saved to, the file its name
// maps to.
bool InItsOwnFile(const TProfile& each) {
  return !each.file.empty() && each.file == ProfileFileName(each.name);
}

// Reads one file of the profiles folder; none, logged, when it is missing,
// too large or lacks the header.
std::unique_ptr<TProfile> ReadProfileFile(const std::string& fileName) {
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
  read->file = fileName;
  read->fileBytes = std::move(bytes);
  return read;
}

// Takes a profile read from its file into the list. When a profile held
// shares its file, the one read from the file its name maps to is kept and
// the other dropped (its file is left alone): a copy of "Bob.profile" under
// another file name must not win over it.
TProfile* Admit(std::unique_ptr<TProfile> read, TFileIndex& index) {
  const std::string key = FileKey(read->name);
  auto held = index.find(key);
  if (held == index.end()) {
    TProfile::profileList.push_back(std::move(read));
    TProfile* admitted = TProfile::profileList.back().get();
    index.emplace(key, admitted);
    WriteLog("    Profile loaded: " + admitted->name);
    return admitted;
  }
  TProfile* other = held->second;
  if (!InItsOwnFile(*read) || InItsOwnFile(*other)) {
    WriteLog("    Profile load failed: " + read->file);
    WriteLog("      " + SharedFileText(other->name));
    return nullptr;
  }
  WriteLog("    Profile load failed: " + other->file);
  WriteLog("      Its profile '" + other->name + "' is read from " + read->file);
  auto at = std::find_if(TProfile::profileList.begin(), TProfile::profileList.end(),
                         [other](const auto& each) { return each.get() == other; });
  if (profile == other) profile = nullptr;
  *at = std::move(read);
  held->second = at->get();
  WriteLog("    Profile loaded: " + held->second->name);
  return held->second;
}

// Where a profile is saved: the file its name maps to, unless something not
// read as this profile stands there (a file that could not be read, or one
// whose profile was dropped as sharing it); then the file the profile was
// read from, which holds it. "" when there is neither.
std::string SaveFileOf(const TProfile& each) {
  const std::string own = ProfileFileName(each.name);
  if (each.file == own || plat::FileType(pathProfiles + own) == plat::FILETYPE_NONE) return own;
  return each.file;
}

}  // namespace

std::string StripSymbols(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (FILE_NAME_CHARS.find(c) != std::string::npos) kept.push_back(c);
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
      return SharedFileText(other->name);
    }
  }
  return "";
}

int TProfile::Init() {
  profileList.clear();
  profile = nullptr;
  TFileIndex index;
  // A folder that cannot be listed lists nothing.
  for (const std::string& entry : plat::ReadDir(pathProfiles)) {
    if (plat::ExtractExt(entry) != PROFILE_EXTENSION) continue;
    WriteLog("  Found: " + plat::StripExt(entry));
    if (auto read = ReadProfileFile(entry)) Admit(std::move(read), index);
  }
  // A profile that takes the place of one sharing its file takes its place
  // in the list too.
  TProfile* first = profileList.empty() ? nullptr : profileList.front().get();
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
    const std::string file = SaveFileOf(*each);
    std::vector<uint8_t> bytes = ProfileToBytes(*each);
    if (file.empty()) {
      WriteLog("  Profile not saved, its file could not be read: " + each->name);
      continue;
    }
    // What the reader would refuse at the next start is not written: the
    // file there keeps the progress it holds.
    if (bytes.size() > size_t(PROFILE_FILE_LIMIT)) {
      WriteLog("  Profile not saved, too large for a profile file: " + each->name);
      continue;
    }
    if (file == each->file && bytes == each->fileBytes) continue;
    // A file that cannot be written leaves the others to be saved.
    if (plat::WriteFileReplacing(pathProfiles + file, bytes, 0666)) {
      each->file = file;
      each->fileBytes = std::move(bytes);
    }
  }
  return 0;
}

TProfile* TProfile::LoadProfile(const std::string& fileName) {
  std::unique_ptr<TProfile> read = ReadProfileFile(fileName);
  if (!read) return nullptr;
  TFileIndex index = IndexOfList();
  return Admit(std::move(read), index);
}

int TProfile::Kill(const std::string& name) {
  auto at = std::find_if(profileList.begin(), profileList.end(),
                         [&](const auto& each) { return each->name == name; });
  if (at == profileList.end()) return 0;
  if (profile == at->get()) profile = nullptr;
  // Only the file that holds this profile goes: the one its name maps to
  // may hold another.
  const std::string file = (*at)->file;
  profileList.erase(at);
  // A failed delete is not reported.
  if (canSave && !file.empty()) plat::DeleteFile(pathProfiles + file);
  return 0;
}

int TProfile::Rename(const std::string& oldName, const std::string& newName) {
  TProfile* found = FindExact(oldName);
  if (!found || !ProfileNameRefusal(newName, found).empty()) return 0;
  found->name = newName;
  // A profile that has no file yet gets one at the next Save. A file already
  // at the new name is not replaced; the profile then stays in its own.
  const std::string to = ProfileFileName(newName);
  if (!canSave || found->file.empty() || found->file == to) return 1;
  if (plat::FileType(pathProfiles + to) == plat::FILETYPE_NONE &&
      plat::RenameFile(pathProfiles + found->file, pathProfiles + to)) {
    found->file = to;
  }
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
