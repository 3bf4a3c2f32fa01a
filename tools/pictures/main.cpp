// The art generator: draws every picture, font and animation table of the
// game into <data folder>/Gfx/ and a numbered preview of each picture into
// the contact-sheet folder.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "output.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <data folder> <contact-sheet folder>\n", argv[0]);
    return 2;
  }
  try {
    art::TOutput out{std::string(argv[1]) + "/Gfx/", std::string(argv[2]) + "/"};
    std::filesystem::create_directories(out.gfxDir);
    std::filesystem::create_directories(out.contactDir);
    art::MakeFonts(out);
    art::MakeTerrain(out);
    art::MakeBackdrops(out);
    art::MakeTiles(out);
    art::MakeAnimTiles(out);
    art::MakeCharacters(out);
    art::MakeEffects(out);
    art::MakeInterface(out);
    art::MakeScreens(out);
    art::MakeTables(out);
    art::MakeScenes(out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
