// Level-set files on disk: the shipped demo and tutorial sets, and the
// user's working copies, which also keep the high scores.
#include "cave/level_set.h"
#include "startup/log.h"
#include "startup/paths.h"

std::unique_ptr<TLevelSet> demoSet;
std::unique_ptr<TLevelSet> tutLevels;
std::unique_ptr<TLevelSet> levelSet;

namespace {

inline constexpr const char* extension = ".QMTH";

std::string PathOfSet(const std::string& name) {
  if (name == "<DEMO>") return pathLevelsBackup + "Trainers/Demo" + extension;
  if (name == "<TUTS>") return pathLevelsBackup + "Trainers/Tutorial" + extension;
  return pathLevels + name + extension;
}

}  // namespace

bool PlainSetName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

std::unique_ptr<TLevelSet> TLevelSet::Load(const std::string& name) {
  if (!PlainSetName(name)) return nullptr;
  const std::string path = PathOfSet(name);
  if (plat::FileType(path) != plat::FILETYPE_FILE) return nullptr;
  // Reading a huge file whole would hold start-up for minutes.
  if (plat::FileSize(path) > MAX_LEVEL_SET_BYTES) {
    WriteLog("  Level set " + name + " refused: larger than any level set");
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path, bytes, size_t(MAX_LEVEL_SET_BYTES))) return nullptr;
  std::string why;
  std::unique_ptr<TLevelSet> set = FromBytes(std::move(bytes), &why);
  if (!set) {
    WriteLog("  Level set " + name + " refused: " + why);
    return nullptr;
  }
  set->filename = name;
  return set;
}

int TLevelSet::Save(int force) {
  if (saved == 0 && force == 0) return 0;
  // The shipped sets are played in place when there is no folder of the
  // game's own; they are never written.
  if (!canSave) return 0;
  if (!PlainSetName(filename)) return 0;
  const std::vector<uint8_t> bytes = ToBytes();
  if (bytes.empty()) return 0;
  if (!plat::WriteFileReplacing(pathLevels + filename + extension, bytes, 0666)) return 0;
  saved = 1;
  return 1;
}
