// Where the generator writes: the game's data folder and the contact sheet.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

struct TOutput {
  std::string gfxDir;      // <data>/Gfx/
  std::string contactDir;  // <build>/contact-sheet/
};

// Writes a sheet as Gfx/<name> and its numbered preview as contact-sheet/<name>.
void Save(const TOutput& out, const TSheet& sheet, const std::string& name);
void SaveText(const TOutput& out, const std::string& name, const std::string& text);

// The picture families, one file each.
void MakeFonts(const TOutput& out);
void MakeTerrain(const TOutput& out);     // earth, gloop
void MakeBackdrops(const TOutput& out);   // backgrounds, dust, title backdrop
void MakeTiles(const TOutput& out);       // map64 (with the walls), gems, shimmer
void MakeAnimTiles(const TOutput& out);   // mapAnim
void MakeCharacters(const TOutput& out);  // nubb, nasties
void MakeEffects(const TOutput& out);     // explosion, scores, bubbles
void MakeInterface(const TOutput& out);   // borders, GUI parts, icons, bars, game border
void MakeScreens(const TOutput& out);     // title, logos, overlay pictures
void MakeTables(const TOutput& out);      // animData.ini, tileData.ini
// Mock screens for the contact sheet, composed from the written files.
void MakeScenes(const TOutput& out);

}  // namespace art
