// Where the game's files are on Linux.
#pragma once

#include <string>

namespace plat {

// The read-only data folder, ending with "/": found from the executable's
// own location (the build tree's generated "data" folder, or the installed
// "share/quarmoth" folder of the prefix), never from the current folder.
// The backend's override wins when it is set.
std::string DataFolder();
// The user's application-support folder, ending with "/": $XDG_DATA_HOME
// when it is an absolute path, else ~/.local/share. The backend's override
// wins over both; the environment is read through GetEnv.
std::string AppSupportFolder();
// The full path of the running executable ("" when it cannot be found).
std::string ExecutablePath();
// The data folder for an executable in `exeDir`: the first folder of
// <exeDir>/data/, <exeDir>/../data/ and <exeDir>/../share/quarmoth/ that
// exists, else the last of them. DataFolder uses it when no override is set.
std::string FindDataFolder(const std::string& exeDir);

}  // namespace plat
