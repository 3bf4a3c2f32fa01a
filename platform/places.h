// Where the game's files are on Linux.
#pragma once

#include <string>

namespace plat {

// The read-only data folder, ending with "/": found from the executable's
// own location (the build tree's generated "data" folder, or the installed
// "share/quarmoth" folder of the prefix), never from the current folder.
std::string DataFolder();
// The user's application-support folder, ending with "/": $XDG_DATA_HOME,
// else ~/.local/share.
std::string AppSupportFolder();
// The full path of the running executable.
std::string ExecutablePath();

}  // namespace plat
