// Player profiles: each player's name, auto-play mode, controller, control
// bindings and, per level set, the levels completed, held in memory from
// start-up to quit and kept in one text file each in the profiles folder.
//
// The live settings (autoPlay, currentController, currentCtrlConfig) are the
// working copy of the current profile's: it takes them (Store) when another
// profile becomes current, when the control settings close and before the
// profiles are saved, and gives them back when it becomes current.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "startup/controls.h"

// Levels per set whose completion a profile can record (indices 0..99).
constexpr int PROFILE_SET_LEVELS = 100;
// The most characters a name can reach by typing in the profile manager;
// names given otherwise (the login name, a file's) may be longer.
constexpr int PROFILE_NAME_LIMIT = 15;
// A file larger than this is not a profile and is not read.
constexpr int64_t PROFILE_FILE_LIMIT = 1 << 20;
inline constexpr const char* PROFILE_HEADER = "[qmth_profile]";
inline constexpr const char* PROFILE_EXTENSION = "profile";
// The value of the "[devcode]" section that sets the developer flag.
constexpr int PROFILE_DEV_CODE = 58046;

// One level set's progress: the version of each level at the time it was
// completed, 0 for a level never completed.
class TProfileSet {
 public:
  std::string name;  // the level set's file name, compared exactly
  int played[PROFILE_SET_LEVELS] = {};
};

class TProfile {
 public:
  std::string name;
  int autoplay = 0;
  int controller = 0;
  int controllerConfig[DEVICE_COUNT][CONTROL_COUNT] = {};
  std::vector<std::unique_ptr<TProfileSet>> setList;  // in the order made or read
  int dev = 0;
  // The file in the profiles folder that holds this profile, as read or last
  // saved, with its bytes; empty while it has none. Only that file is ever
  // written over, renamed or deleted for it.
  std::string file;
  std::vector<uint8_t> fileBytes;

  // Every profile: those read at start-up in the folder's order, then those
  // created since.
  static std::vector<std::unique_ptr<TProfile>> profileList;
  static int Count() { return int(profileList.size()); }

  // Reads every profile file and makes one profile current: the login
  // name's, else the first read, else a new one named after the login name.
  static int Init();
  // The names of all profiles, sorted by character code.
  static std::vector<std::string> ObtainNameList();
  // Makes the profile of exactly this name current, or creates it from the
  // live settings when no name matches without regard to letter case. 0, and
  // nothing changes but the Store, when the name matches only in other
  // letter case or is refused by ProfileNameRefusal.
  static int Load(const std::string& name);
  // Copies the live settings into the current profile, if there is one.
  static int Store();
  // Writes every profile's file by replace-by-rename: the file its name maps
  // to, unless a file this profile was not read from stands there (one that
  // could not be read, or another copy of the name); then the file it was
  // read from, or none. A profile unchanged since read or saved, one too
  // large for the reader, and a file that cannot be written are skipped.
  static int Save();
  // Reads one file of the profiles folder ("name.profile") and appends its
  // profile to the list; none when the file is missing, too large or lacks
  // the header. When a profile held shares its file, the one read from the
  // file its name maps to is kept in the other's place, else the one held.
  static TProfile* LoadProfile(const std::string& fileName);
  // Deletes the profile of exactly this name, and the file that holds it.
  static int Kill(const std::string& name);
  // Renames the profile of exactly the old name, and its file at once unless
  // a file stands at the new name already. 0 when there is none or the new
  // name is refused.
  static int Rename(const std::string& oldName, const std::string& newName);
  // 1 when some profile's name equals this one without regard to case.
  static int Present(const std::string& name);

  // How many levels of levelSet, from the first, this profile completed at
  // their current versions.
  int MaxLevel() const;
  // Records the 0-based level of levelSet as completed; only for a set that
  // has its file, and only for the indices a profile can hold.
  int AddLevel(int index);
  // This profile's record for levelSet, or none.
  TProfileSet* FindSet() const;
};

// The current profile, or none.
extern TProfile* profile;

// The text with every character removed but ASCII letters, digits, space and
// "&()_-".
std::string StripSymbols(const std::string& text);
// The profile file's name in the profiles folder: StripSymbols(name) +
// ".profile", which is ".profile" itself for a name of symbols only.
std::string ProfileFileName(const std::string& name);
// Why a name cannot be given to a profile, as the text a message box shows,
// or "" when it can: its file name would equal another profile's file name
// without regard to case, so two profiles never share (and overwrite) one
// file. `self` is the profile being renamed, if any; its own file name does
// not count against it.
std::string ProfileNameRefusal(const std::string& name, const TProfile* self = nullptr);

// The file's bytes, in the order and form Save writes them; the progress
// entries are scrambled from the name.
std::vector<uint8_t> ProfileToBytes(const TProfile& from);
// Reads a whole profile file into `into`, which holds the values a missing or
// bad entry keeps. False, with `into` untouched, without the header. The
// progress entries are unscrambled from the name read before them.
bool ProfileFromBytes(const std::vector<uint8_t>& bytes, TProfile& into);
