/*
 * Puts the globals that cave drawing depends on into a known state and reads back what was drawn.
 * Set-up runs after the cave tests' own and swaps the image globals for blank sheets; tear-down
 * releases them before the base class finishes. In between, a test fills a cave, may animate some
 * codes, draws, and looks through the backend's pending calls by image or as text.
 */
#include "draw_fixture.h"

#include "cave/earth.h"
#include "cave/player.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "render/effects.h"
#include "startup/anims.h"
#include "startup/settings.h"

plat::ImageRef BlankSheet(int frames) {
  std::vector<std::vector<uint32_t>> cells(frames, std::vector<uint32_t>(1, 0));
  return plat::CreateImage(1, 1, std::move(cells));
}

void TDrawTest::SetUp() {
  TCaveTest::SetUp();
  imgTiles = BlankSheet(190);
  imgAnimTiles = BlankSheet(100);
  imgEarth = BlankSheet(36);
  imgBacks = BlankSheet(4);
  imgDust = BlankSheet(1);
  imgBubbles = BlankSheet(3);
  imgNubb = BlankSheet(64);
  imgGems = BlankSheet(6);
  imgShimmer = BlankSheet(21);
  imgFontSmall = BlankSheet(FONT_GLYPHS_SMALL);
  fontWidthSmall.fill(10);
  for (auto& anim : tileAnims) anim = nullptr;
  showDust = 1;
  player->anim = animIdle;
  player->frame = 1;
  systemTime = 0;
  plat::ResetDrawState();
  plat::SetViewport(0, 0, scrWidth, scrHeight);
}

void TDrawTest::TearDown() {
  // The table holds bare pointers into anims, so it is emptied before the animations themselves
  // are freed.
  for (auto& anim : tileAnims) anim = nullptr;
  anims.clear();
  for (plat::ImageRef* image : {&imgTiles, &imgAnimTiles, &imgEarth, &imgBacks, &imgDust,
                                &imgBubbles, &imgNubb, &imgGems, &imgShimmer, &imgFontSmall})
    image->reset();
  plat::ResetDrawState();
  TCaveTest::TearDown();
}

void TDrawTest::FillCave(int width, int height, int code, int padding) {
  EmptyCaveLists();
  level->width = width;
  level->height = height;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) SetCell(x, y, code);
  level->padding = padding;
  level->numPads = 0;
  level->bubble = BUBBLE_NONE;
  level->doorTime = 0;
  // Tiles are chosen from the cells around each one, so this must follow the filling of the map.
  TEarth::Init();
}

void TDrawTest::Animate(int code, int frame) {
  anims.push_back(std::make_unique<TAnim>());
  anims.back()->obj = code;
  anims.back()->numFrames = 1;
  anims.back()->anim = {frame};
  tileAnims[code] = anims.back().get();
}

std::vector<plat::TDrawCall> TDrawTest::CallsOf(const plat::ImageRef& image) const {
  std::vector<plat::TDrawCall> calls;
  for (const plat::TDrawCall& call : backend->pending)
    if (call.image == image) calls.push_back(call);
  return calls;
}

std::string TDrawTest::MainFontText() const {
  std::string text;
  // Frame 0 is the space, character 32, so frame 33 reads back as 'A'.
  for (const plat::TDrawCall& call : CallsOf(imgFontSmall)) text += char(32 + call.frame);
  return text;
}
