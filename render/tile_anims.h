// Tile animations: map codes drawn by an animation instead of a still frame.
#pragma once

#include <memory>
#include <vector>

class TAnim {
 public:
  int frame = 0;

  static std::vector<std::unique_ptr<TAnim>> list;
  // Reads "Gfx/tileData.ini" into tileAnims.
  static void Init();
  // Advances every tile animation by one tick.
  static void Update();
  void Draw(int x, int y);
};

constexpr int NUM_TILE_ANIMS = 169;
// One entry per map code; none where the code has no animation.
extern TAnim* tileAnims[NUM_TILE_ANIMS];
