/*
 * Builds the artificial world of the presentation tests: blank image sheets, fixed glyph widths, a
 * generated tone, and a WAV writer to put it on disk. SetUp installs a fresh headless backend and
 * then clears the global state that drawing code reads, so that no test sees what an earlier one
 * left. The backend collects draw calls in its pending list, and CallsOf filters that list by
 * image.
 */
#include "render_test.h"

#include <cmath>
#include <cstdio>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/settings.h"

namespace render_test {

plat::ImageRef Sheet(int frames, int w, int h) {
  // Every frame gets its own pixel buffer of zeros, which is fully transparent.
  std::vector<std::vector<uint32_t>> cells(frames, std::vector<uint32_t>(size_t(w) * h, 0));
  return plat::CreateImage(w, h, std::move(cells));
}

int WidthOf(char c) {
  if (c == ' ') return 8;
  if (c == 'i') return 4;
  if (c == 'W') return 20;
  if (c == 'j') return 5;
  return 10;
}

void InstallSheets() {
  imgTiles = Sheet(190);
  imgAnimTiles = Sheet(80);
  imgScores = Sheet(6);
  imgExplosion = Sheet(10);
  imgGameIcons = Sheet(7);
  imgProgressBars = Sheet(3);
  imgBorders = Sheet(36);
  imgFontSmall = Sheet(FONT_GLYPHS_SMALL);
  imgFontLarge = Sheet(FONT_GLYPHS_LARGE);
  imgFontRock = Sheet(FONT_GLYPHS_LARGE);
  for (int g = 0; g < FONT_GLYPHS_SMALL; ++g) fontWidthSmall[g] = WidthOf(char(32 + g));
  for (int g = 0; g < FONT_GLYPHS_LARGE; ++g) {
    // Glyph 0 is the space, as the sheets start at character 32.
    fontWidthLarge[g] = g == 0 ? 10 : 16;
    fontWidthRock[g] = g == 0 ? 20 : 40;
  }
}

plat::SoundRef Tone(int frames, bool loop) {
  auto sound = std::make_shared<plat::TSound>();
  // The rate is set first because the loop divides by it. At 22050 Hz a wave of 440 Hz repeats
  // about every 50 samples.
  sound->rate = 22050;
  sound->loop = loop;
  for (int i = 0; i < frames; ++i)
    sound->samples.push_back(int16_t(8000 * std::sin(2 * M_PI * 440 * i / sound->rate)));
  return sound;
}

bool WriteWav(const std::string& path, const plat::TSound& sound) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // WAV numbers are little-endian, so bytes go out lowest first, whatever the byte order of the
  // machine.
  auto u32 = [file](uint32_t v) {
    for (int i = 0; i < 4; ++i) std::fputc(int(v >> (8 * i) & 0xFF), file);
  };
  auto u16 = [file](uint32_t v) {
    std::fputc(int(v & 0xFF), file);
    std::fputc(int(v >> 8 & 0xFF), file);
  };
  const uint32_t bytes = uint32_t(sound.samples.size() * 2);
  std::fputs("RIFF", file);
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36. For 22050 samples
  // that gives 36 + 44100 = 44136.
  u32(36 + bytes);
  std::fputs("WAVEfmt ", file);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(sound.rate));
  u32(uint32_t(sound.rate) * 2);
  u16(2);
  u16(16);
  std::fputs("data", file);
  u32(bytes);
  for (int16_t sample : sound.samples) u16(uint16_t(sample));
  // Output is buffered, so a failed write may show only when closing flushes it.
  return std::fclose(file) == 0;
}

}  // namespace render_test

void TRenderTest::SetUp() {
  // The backend comes first, since the blend mode set next goes to it.
  backend = &plat::InstallHeadless();
  plat::SetBlend(plat::ALPHABLEND);
  scrWidth = 1024;
  scrHeight = 768;
  render_test::InstallSheets();
  ResetSettings();
  mainMenus = 0;
  gameState = STATE_GAME;
  gameScreen = SCREEN_NONE;
  level = std::make_unique<TGameLevel>();
  player = std::make_unique<TPlayer>();
  TPadMessage::DeleteAll();
  TScoreMessage::DeleteAll();
  TStarBurst::DeleteAll();
  TFadeObject::DeleteAll();
  TExplosion::DeleteAll();
  TCounters::Init();
  THUD::hud.reset();
  TFX::fxList.clear();
}

void TRenderTest::TearDown() {
  TFX::fxList.clear();
  level.reset();
  player.reset();
}

std::vector<plat::TDrawCall> TRenderTest::CallsOf(const plat::ImageRef& image) const {
  std::vector<plat::TDrawCall> calls;
  // Order is kept, which lets tests tell parts with the same image apart by index.
  for (const plat::TDrawCall& call : backend->pending)
    if (call.image == image) calls.push_back(call);
  return calls;
}
