// The keyboard layouts the game ships: for each, the name shown for every key
// code. Key codes follow the virtual-key numbering by physical position: a
// code stands for the key at that place on a US keyboard, whatever the
// country's keyboard prints on it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace keymaps {

struct TLayout {
  std::string country;               // also the file stem
  std::map<int, std::string> names;  // key code -> display name
};

// Every layout, the default one ("United Kingdom") first.
std::vector<TLayout> BuildLayouts();

}  // namespace keymaps
