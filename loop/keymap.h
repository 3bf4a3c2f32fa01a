// Keyboard layout maps: the display name of every key code in the chosen
// layout. The layouts are ".keymap" files in the data folder's key-map
// folder; the chosen layout's name is kept in a one-line file "config" in
// the per-user product folder.
#pragma once

#include <array>
#include <memory>
#include <string>

class TKeymap {
 public:
  static constexpr int NAMES = 255;
  static constexpr int MAX_LAYOUTS = 32;

  std::array<std::string, NAMES> names;  // "" for a key the layout lacks
  std::string country;                   // the layout's name (file stem)
  int countryID = 0;                     // its index in list
  std::string location;                  // the key-map folder
  std::string filename;                  // the layout file last loaded

  // Lists the layouts and loads the saved one; 1 when a layout was loaded.
  static int Init();
  // Loads a layout by name, or the saved one for ""; 1 when loaded. A
  // missing file, or one that names no key, fails, and the previous layout
  // stays in force, names and all.
  int LoadConfig(const std::string& name);
  // Stores the current layout's name as the saved choice.
  static int SaveConfig();

  static std::unique_ptr<TKeymap> map;
  static std::array<std::string, MAX_LAYOUTS> list;
  static int count;
  // The saved choice, in the per-user product folder.
  static std::string choiceFile;
};

// Start-up's step: the layouts must be readable, or the program ends at
// once with "Failed to initialise keymap" on the error output.
void InitKeymaps();

// The key code at the start of a layout line: leading blanks and one sign
// allowed, the digits up to the first other character; 0 without digits.
int ParseKeyCode(const std::string& line);
