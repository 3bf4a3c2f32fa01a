// Shared set-up of the widget tests: a fresh headless backend whose draw
// calls are read back, a 1024 x 768 screen, stand-in sheets with the frame
// counts of the real gadget, border and font sheets, main-font widths the
// tests can reason about, and no menu, dialogue or box open.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "support/headless.h"

class TWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The mouse sample a widget reads, as GetMouse would leave it.
  static void Sample(int x, int y, int buttons);
  // The real pointer at (x, y) with `button` held until `releaseAfter` ms
  // from now, then sampled.
  void HoldMouse(int x, int y, int button, uint32_t releaseAfter);

  const std::vector<plat::TDrawCall>& Calls() const { return backend->pending; }
  // The draw calls of one image, in order.
  std::vector<plat::TDrawCall> CallsOf(const plat::ImageRef& image) const;
  // The text drawn in the main font, one string per run of glyphs on one
  // line top, in drawing order.
  std::vector<std::string> Texts() const;
  void ClearCalls() { backend->pending.clear(); }

  plat::THeadlessBackend* backend = nullptr;
};

// The main font's widths in these tests: space 8, "W" 20, every other glyph
// 10.
int TestGlyphWidth(char c);
