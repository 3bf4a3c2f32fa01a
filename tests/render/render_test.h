// Shared set-up of the presentation tests: a fresh headless backend whose
// draw calls are read back, a 1024 x 768 screen, small stand-in sheets with
// the frame counts of the real ones, font widths the tests can reason about,
// and empty effect lists, counters and head-up display.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "support/headless.h"

namespace render_test {

// A sheet of `frames` cells of w x h transparent pixels.
plat::ImageRef Sheet(int frames, int w = 1, int h = 1);

// Gives every image global the presentation draws a sheet of the real frame
// count, and the fonts the widths of WidthOf.
void InstallSheets();

// The main font's test widths: space 8, "i" 4, "j" 5, "W" 20, every other
// glyph 10.
// The capitals fonts: space 10 and 20, every other glyph 16 and 40.
int WidthOf(char c);

// A 440 Hz 16-bit mono sound of `frames` frames at 22050 Hz.
plat::SoundRef Tone(int frames, bool loop = false);
// Writes the sound as a 16-bit mono PCM WAV file; false when it cannot.
bool WriteWav(const std::string& path, const plat::TSound& sound);

}  // namespace render_test

class TRenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The draw calls since the last flip.
  const std::vector<plat::TDrawCall>& Calls() const { return backend->pending; }
  // The draw calls of one image, in order.
  std::vector<plat::TDrawCall> CallsOf(const plat::ImageRef& image) const;
  void ClearCalls() { backend->pending.clear(); }

  plat::THeadlessBackend* backend = nullptr;
};
