// The game's sound generator.
//   quarmoth_sounds effects <folder>   writes every effect as a WAV file
//   quarmoth_sounds music <file.ogg>   writes the music track
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "arranger.h"
#include "effects.h"
#include "ogg_writer.h"
#include "wav_writer.h"

namespace {

// The track is kept below full scale so that the encoder's small overshoots
// do not clip.
constexpr float MUSIC_PEAK_DB = -3.0f;
constexpr float MUSIC_QUALITY = 0.4f;

int WriteEffects(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const snd::TEffect& effect : snd::Effects()) {
    const std::string path = (folder / effect.file).string();
    if (!snd::WriteWav(path, snd::RenderEffect(effect))) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}

int WriteMusic(const std::filesystem::path& file) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  const snd::TSong song = snd::BuildStargazer();
  const snd::TStereo audio = snd::RenderSong(song, MUSIC_PEAK_DB);
  if (!snd::WriteOgg(file.string(), audio, MUSIC_QUALITY, song.title)) {
    std::cerr << "cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  try {
    if (mode == "effects") return WriteEffects(argv[2]);
    if (mode == "music") return WriteMusic(argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "quarmoth_sounds: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: quarmoth_sounds effects <folder> | music <file.ogg>\n";
  return 2;
}
