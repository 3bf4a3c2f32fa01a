// Small generated media for tests: the smallest valid picture of every file
// the image loader reads (each with exactly the cells its row needs), a
// short WAV for every sound effect, and PNG and WAV writers for fixtures of
// other shapes. Header-only, so the tests of other folders can write a full
// media set into their data folder too.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "media/assets.h"

namespace media_fixture {

// A picture file with its size in pixels.
struct TPicture {
  std::string file;  // below "Gfx/"
  int width, height;
};

// Sheets as one row of cells, single pictures of 16 x 16, the three sheets
// whose frame count comes from the file with 4 cells.
inline const std::vector<TPicture>& Pictures() {
  static const std::vector<TPicture> pictures = {
      {"title.png", 16, 16},
      {"titleBack.png", 16, 16},
      {"kvnLogoIntro.png", 16, 16},
      {"progressBar.png", 16, 16},
      {"presents.png", 16, 16},
      {"fontMain.png", 24 * 95, 24},
      {"fontRock.png", 32 * 59, 32},
      {"fontLargeRock.png", 64 * 59, 64},
      {"nubb.png", 64 * 4, 64},
      {"nasties.png", 64 * 4, 64},
      {"mapAnim.png", 64 * 4, 64},
      {"earth.png", 32 * 36, 32},
      {"map64.png", 64 * 190, 64},
      {"borders.png", 16 * 36, 16},
      {"explosion.png", 64 * 10, 64},
      {"guiButtons.png", 24 * 13, 24},
      {"gameIcons.png", 64 * 7, 64},
      {"bubbles.png", 64 * 3, 64},
      {"bar.png", 48 * 3, 8},
      {"gameOver.png", 16, 16},
      {"timeOut.png", 16, 16},
      {"ouch.png", 16, 16},
      {"theEnd.png", 16, 16},
      {"gameLogo.png", 16, 16},
      {"kvnLogo.png", 16, 16},
      {"backgrounds.png", 256 * 4, 256},
      {"gameBorder.png", 128 * 9, 128},
      {"scores.png", 64 * 6, 64},
      {"gems.png", 64 * 6, 64},
      {"shimmer.png", 64 * 21, 64},
      {"dust.png", 16, 16},
      {"gloop.png", 32 * 13, 32},
  };
  return pictures;
}

inline const std::vector<std::string>& SoundFiles() {
  static const std::vector<std::string> files = {
      "Blockade.wav",     "Bonus.wav",   "Boulder.wav",     "Clock.wav",        "Diamond.wav",
      "Door Closing.wav", "Dying.wav",   "Exit.wav",        "Explosion.wav",    "Key.wav",
      "Life.wav",         "Map.wav",     "Monster.wav",     "Pulsator.wav",     "Pushing.wav",
      "Tasks.wav",        "TimeOut.wav", "Transporter.wav", "Transporter1.wav", "Egg Crack.wav"};
  return files;
}

// Writes an RGBA PNG whose pixels (0xAARRGGBB) come from the function.
inline bool WritePng(const std::string& path, int width, int height,
                     const std::function<uint32_t(int, int)>& pixel) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[size_t(y) * width + x] = pixel(x, y);
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words in little-endian memory
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width * 4, nullptr) != 0;
}

inline bool WritePng(const std::string& path, int width, int height, uint32_t colour) {
  return WritePng(path, width, height, [colour](int, int) { return colour; });
}

// A short 16-bit mono PCM WAV file.
inline bool WriteWav(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const int samples = 64;
  auto u32 = [file](uint32_t v) {
    for (int i = 0; i < 4; ++i) std::fputc(int(v >> (8 * i) & 0xFF), file);
  };
  auto u16 = [file](uint32_t v) {
    std::fputc(int(v & 0xFF), file);
    std::fputc(int(v >> 8 & 0xFF), file);
  };
  std::fputs("RIFF", file);
  u32(36 + samples * 2);
  std::fputs("WAVEfmt ", file);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(44100);
  u32(44100 * 2);
  u16(2);
  u16(16);
  std::fputs("data", file);
  u32(samples * 2);
  for (int i = 0; i < samples; ++i) u16(uint32_t(int16_t(i * 100)) & 0xFFFF);
  return std::fclose(file) == 0;
}

// Every picture (opaque grey) and every sound effect into the data folder,
// which ends with "/".
inline void WriteMedia(const std::string& dataFolder) {
  for (const TPicture& picture : Pictures())
    WritePng(dataFolder + "Gfx/" + picture.file, picture.width, picture.height, 0xFF808080u);
  for (const std::string& file : SoundFiles()) WriteWav(dataFolder + "Sfx/" + file);
}

// Every image and sound global with what it holds, to start a test from
// nothing loaded.
inline std::vector<plat::ImageRef*> ImageGlobals() {
  return {&imgTitle,      &imgTitleBack,  &imgLogoLarge, &imgProgress,     &imgPresents,
          &imgFontSmall,  &imgFontLarge,  &imgFontRock,  &imgNubb,         &imgNasties,
          &imgAnimTiles,  &imgEarth,      &imgTiles,     &imgBorders,      &imgExplosion,
          &imgGUIButtons, &imgGameIcons,  &imgBubbles,   &imgProgressBars, &imgGameOver,
          &imgTimeOut,    &imgOuch,       &imgTheEnd,    &imgGameLogo,     &imgLogoSmall,
          &imgBacks,      &imgGameBorder, &imgScores,    &imgGems,         &imgShimmer,
          &imgDust,       &imgGloop};
}

inline std::vector<plat::SoundRef*> SoundGlobals() {
  return {&fxBlockade, &fxBonus,   &fxBoulder,     &fxClock,      &fxGem,
          &fxDoor,     &fxDeath,   &fxExit,        &fxExplosion,  &fxKey,
          &fxLife,     &fxMap,     &fxMonster,     &fxPulsator,   &fxPushing,
          &fxTasks,    &fxTimeOut, &fxTeleportOut, &fxTeleportIn, &fxEgg};
}

inline void ForgetMedia() {
  for (plat::ImageRef* image : ImageGlobals()) image->reset();
  for (plat::SoundRef* sound : SoundGlobals()) sound->reset();
  fontWidthSmall.fill(0);
  fontWidthLarge.fill(0);
  fontWidthRock.fill(0);
}

}  // namespace media_fixture
