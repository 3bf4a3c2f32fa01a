// Writes the game's keyboard layout files: for each layout, "<country>.keymap"
// in the given folder, a key-code line followed by its name line for every
// named key, in ascending code order, each line ended by CR LF.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "layouts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quarmoth_keymaps <output folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  for (const keymaps::TLayout& layout : keymaps::BuildLayouts()) {
    const std::filesystem::path path = folder / (layout.country + ".keymap");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& [code, name] : layout.names) out << code << "\r\n" << name << "\r\n";
    out.close();
    if (!out) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
