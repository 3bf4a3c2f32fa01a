/*
 * Runs widgets against a headless backend: tests place mouse samples, then read the pending draw
 * calls back. Text is rebuilt from glyph frames and positions, which works because the font table
 * is filled from the same width function. The global widgets are dropped before and after each
 * test.
 */
#include "widget_test.h"

#include "loop/input.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"

namespace {

// One zero pixel per frame is enough, as draw calls are matched by image and frame number.
plat::ImageRef Sheet(int frames) {
  std::vector<std::vector<uint32_t>> cells(size_t(frames), std::vector<uint32_t>(1, 0));
  return plat::CreateImage(1, 1, std::move(cells));
}

void DropWidgets() {
  menu.reset();
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
}

}  // namespace

int TestGlyphWidth(char c) {
  if (c == ' ') return 8;
  if (c == 'W') return 20;
  return 10;
}

void TWidgetTest::SetUp() {
  backend = &plat::InstallHeadless();
  plat::SetBlend(plat::ALPHABLEND);
  scrWidth = 1024;
  scrHeight = 768;
  plat::SetViewport(0, 0, scrWidth, scrHeight);
  imgFontSmall = Sheet(FONT_GLYPHS_SMALL);
  imgGUIButtons = Sheet(13);
  imgBorders = Sheet(36);
  // Frame g holds character 32 + g, so frame 55 is "W" and gets width 20.
  for (int g = 0; g < FONT_GLYPHS_SMALL; ++g)
    fontWidthSmall[size_t(g)] = TestGlyphWidth(char(32 + g));
  DropWidgets();
  Sample(0, 0, 0);
  guiSliderRel = 0;
  guiSliderActual = 0;
}

void TWidgetTest::TearDown() {
  DropWidgets();
}

void TWidgetTest::Sample(int x, int y, int buttons) {
  mx = x;
  my = y;
  mb = buttons;
}

void TWidgetTest::HoldMouse(int x, int y, int button, uint32_t releaseAfter) {
  backend->MoveMouseTo(x, y);
  backend->PressMouse(button);
  // Queued on the backend's clock before sampling: at time 500 with releaseAfter 30, the button
  // comes up at 530.
  backend->Schedule({backend->now + releaseAfter, plat::TScriptedEvent::MouseRelease, button});
  GetMouse();
}

std::vector<plat::TDrawCall> TWidgetTest::CallsOf(const plat::ImageRef& image) const {
  std::vector<plat::TDrawCall> calls;
  for (const plat::TDrawCall& call : backend->pending)
    if (call.image == image) calls.push_back(call);
  return calls;
}

std::vector<std::string> TWidgetTest::Texts() const {
  std::vector<std::string> texts;
  // A glyph continues the text when it stands where the last one ended.
  float nextX = -1, lastY = -1;
  for (const plat::TDrawCall& call : backend->pending) {
    if (call.image != imgFontSmall) continue;
    const char c = char(call.frame + 32);
    // The match is exact: after a "W" at x 100, a glyph at 120 joins it and one at 121 starts a
    // new string.
    if (texts.empty() || call.y != lastY || call.x != nextX) {
      texts.emplace_back(1, c);
    } else {
      texts.back().push_back(c);
    }
    nextX = call.x + float(TestGlyphWidth(c));
    lastY = call.y;
  }
  return texts;
}
