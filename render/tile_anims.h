// Tile animations: map codes drawn by a looping animation of imgAnimTiles
// instead of a still frame, read once from "Gfx/tileData.ini". There is one
// animation per map code, shared by every cell showing the code.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TAnim {
 public:
  int obj = 0;         // the map code animated
  int frame = 0;       // index into anim of the frame shown
  int frameDelay = 0;  // ticks each frame stays
  int numFrames = 0;
  int frameTime = 0;      // ticks left before the next frame
  std::vector<int> anim;  // frames of imgAnimTiles

  // Every animation read, in file order; what the tick steps.
  static std::vector<std::unique_ptr<TAnim>> animList;
  // Reads pathGameData + "Gfx/tileData.ini" into tileAnims. A missing
  // table, or one without the gloop or pad-target row, ends the program.
  static void Init();
  // Advances every tile animation by one tick.
  static void Update();
  // The current frame centred at (x, y), in the colour, alpha and scale in
  // force.
  void Draw(int x, int y);
};

constexpr int NUM_TILE_ANIMS = 169;
// One entry per map code; none where the code has no animation.
extern TAnim* tileAnims[NUM_TILE_ANIMS];

// Reads a tile animation table into tileAnims, logging each line. False,
// with the reason logged, when the file cannot be opened, when a row's code
// is outside 0..168, its frame count outside 1..125 or the row holds fewer
// frames than its count, or when the table lacks the gloop or the
// pad-target row, which the cave drawing uses without a test.
bool ReadTileAnims(const std::string& path);
