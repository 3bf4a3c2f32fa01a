#include "startup/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <vector>

#include "platform/files.h"
#include "platform/places.h"
#include "platform/system.h"
#include "startup/log.h"

std::string appName;
std::string pathGameData;
std::string pathLevelsBackup;
std::string pathMusic;
std::string pathCommonData;
std::string pathLevels;
std::string pathProfiles;
std::string pathKeymaps;
std::string username;
bool canSave = true;

namespace {

// Folders are asked for with every permission; the user's umask decides
// what others get.
constexpr int FOLDER_MODE = 0777;
constexpr int LEVEL_FILE_MODE = 0666;
constexpr int BASE_FOLDER_MODE = 0700;

// Makes parent + name a folder when nothing is there yet; true when a folder
// is there afterwards.
bool EnsureFolder(const std::string& parent, const std::string& name) {
  std::string path = parent + name;
  if (plat::FileType(path) == plat::FILETYPE_NONE) plat::CreateDir(path, FOLDER_MODE);
  return plat::FileType(path) == plat::FILETYPE_DIR;
}

// The application-support folder itself may be missing on a fresh account;
// it is made with its missing parents, private to the user as such folders
// are meant to be.
void EnsureBaseFolder(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (plat::FileType(folder) == plat::FILETYPE_NONE) plat::CreateDir(folder, BASE_FOLDER_MODE);
  }
}

}  // namespace

std::string MakeUsername(const std::string& loginName, const std::string& accountName) {
  std::string name = !loginName.empty() ? loginName : accountName;
  if (name.empty()) return "Player";
  name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::string AccountName() {
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_name) {
    return "";
  }
  return found->pw_name;
}

void SetPaths() {
  appName = plat::StripDir(plat::ExecutablePath());
  pathCommonData = plat::AppSupportFolder();
  std::string login = plat::GetEnv("USER");
  pathGameData = plat::DataFolder();
  pathLevelsBackup = pathGameData + "Levels/";
  pathMusic = pathGameData + "Music/";
  pathKeymaps = pathGameData + "Key Maps/Linux/";
  pathLevels.clear();
  pathProfiles.clear();
  canSave = true;
  username = MakeUsername(login, login.empty() ? AccountName() : "");
}

void CreateFileSystem() {
  WriteLog("Creating/checking game file system...");
  EnsureBaseFolder(pathCommonData);
  if (EnsureFolder(pathCommonData, "Korvane")) pathCommonData += "Korvane/";
  if (!EnsureFolder(pathCommonData, "Quarmoth")) {
    // Without a folder of its own the game must not fall back to the one
    // above: its "config.ini" or "DebugLog" would replace other programs'.
    canSave = false;
    pathCommonData.clear();
    pathLevels = pathLevelsBackup;
    pathProfiles.clear();
    return;
  }
  pathCommonData += "Quarmoth/";
  pathLevels = EnsureFolder(pathCommonData, "Levels") ? pathCommonData + "Levels/" : pathCommonData;
  pathProfiles =
      EnsureFolder(pathCommonData, "Profiles") ? pathCommonData + "Profiles/" : pathCommonData;
  for (const std::string& folder : {pathCommonData, pathLevels, pathProfiles}) {
    plat::RemoveSaveLeftovers(folder);
  }
  WriteLog("  Done");
}

void CopyLevelFiles() {
  WriteLog("Copying back-up level file(s)...");
  // Without a folder of its own the game plays the shipped sets themselves.
  if (!canSave) return;
  if (plat::FileType(pathLevelsBackup) != plat::FILETYPE_DIR) return;
  for (const std::string& name : plat::ReadDir(pathLevelsBackup)) {
    if (plat::ExtractExt(name) != "QMTH") continue;
    std::string line = "  \"" + name + "\"";
    if (plat::FileType(pathLevels + name) != plat::FILETYPE_NONE) {
      WriteLog(line + " not copied, already present");
    } else if (plat::CopyFile(pathLevelsBackup + name, pathLevels + name, LEVEL_FILE_MODE)) {
      WriteLog(line + " copied");
    } else {
      WriteLog(line + " not copied, copy failed");
    }
  }
}
