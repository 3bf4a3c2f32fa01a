#include "platform/places.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/system.h"

namespace plat {

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool Absolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

// The home folder: $HOME, else the password database's entry for the user,
// so that a missing variable never turns into a path relative to the
// current folder.
std::string HomeFolder() {
  std::string home = GetEnv("HOME");
  if (Absolute(home)) return home;
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      Absolute(found->pw_dir)) {
    return found->pw_dir;
  }
  return "/";
}

}  // namespace

std::string ExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    if (size_t(n) < buffer.size()) return std::string(buffer.data(), size_t(n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string FindDataFolder(const std::string& exeDir) {
  namespace fs = std::filesystem;
  // Next to the executable, one level up (the test programs live in a
  // subfolder of the build tree), and the installed prefix's share folder.
  const char* candidates[] = {"data", "../data", "../share/quarmoth"};
  std::string fallback;
  for (const char* candidate : candidates) {
    std::string folder = WithSlash((fs::path(exeDir) / candidate).lexically_normal().string());
    if (FileType(folder) == FILETYPE_DIR) return folder;
    fallback = folder;
  }
  // None exists: the installed place, so that loads fail there instead of
  // reading whatever the current folder holds.
  return fallback;
}

std::string DataFolder() {
  std::string override = Backend().DataFolderOverride();
  if (!override.empty()) return WithSlash(override);
  std::string exe = ExecutablePath();
  // Without /proc the executable cannot be found; look where an installed
  // game would be rather than in the current folder.
  std::string exeDir = Absolute(exe) ? exe.substr(0, exe.find_last_of('/') + 1) : "/usr/bin/";
  return FindDataFolder(exeDir);
}

std::string AppSupportFolder() {
  std::string override = Backend().AppSupportOverride();
  if (!override.empty()) return WithSlash(override);
  // A relative $XDG_DATA_HOME is invalid and ignored.
  std::string xdg = GetEnv("XDG_DATA_HOME");
  if (Absolute(xdg)) return WithSlash(xdg);
  return WithSlash(HomeFolder()) + ".local/share/";
}

}  // namespace plat
