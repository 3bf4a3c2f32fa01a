// Shared set-up of the cave drawing tests: the cave tests' set-up, with the
// headless backend's draw calls read back, the images the cave draws as
// blank sheets of their frame counts, main-font glyphs 10 pixels wide, and
// tile animations only where a test puts them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cave_test.h"
#include "platform/graphics.h"
#include "render/tile_anims.h"
#include "support/headless.h"

class TDrawTest : public TCaveTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A cave of the size whose cells all hold the code in both layers; no
  // inhabitants, nothing outside it but the padding tile.
  void FillCave(int width, int height, int code, int padding);
  void SetCell(int x, int y, int code) { SetCell(x, y, code, code); }
  void SetCell(int x, int y, int object, int base) {
    level->SetObject(x, y, object);
    level->map[LAYER_BASE][x][y] = base;
  }
  // Gives the code a one-frame tile animation showing the animated frame.
  void Animate(int code, int frame);

  // The draw calls since the last flip, and those of one image.
  const std::vector<plat::TDrawCall>& Calls() const { return backend->pending; }
  std::vector<plat::TDrawCall> CallsOf(const plat::ImageRef& image) const;
  // The text the main-font calls spell, in order.
  std::string MainFontText() const;
  void ClearCalls() { backend->pending.clear(); }

  std::vector<std::unique_ptr<TAnim>> anims;
};

// A sheet of `frames` blank cells of 1 x 1 pixel.
plat::ImageRef BlankSheet(int frames);
