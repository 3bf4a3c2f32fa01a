// Decoding of sound files into whole 16-bit sample buffers: WAV through
// SDL's loader and converter, Ogg Vorbis through libvorbisfile. The kind of
// file is told by its first bytes, not by its name.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>

#include "platform/audio.h"

namespace plat {

namespace {

enum class TSoundFormat { Unknown, Wav, Ogg };

TSoundFormat SniffFormat(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, sizeof magic)) return TSoundFormat::Unknown;
  if (std::memcmp(magic, "RIFF", 4) == 0) return TSoundFormat::Wav;
  if (std::memcmp(magic, "OggS", 4) == 0) return TSoundFormat::Ogg;
  return TSoundFormat::Unknown;
}

bool SupportedLayout(int channels, int rate) {
  return (channels == 1 || channels == 2) && rate > 0;
}

// SDL's loader keeps the file's sample format (8-bit unsigned, 16-bit, and
// wider ones); the converter brings it to our 16-bit signed samples.
bool DecodeWav(const std::string& path, TSound& sound) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) return false;
  bool ok = SupportedLayout(spec.channels, spec.freq);
  SDL_AudioCVT cvt;
  if (ok) {
    ok = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                           spec.freq) >= 0;
  }
  if (ok) {
    std::vector<Uint8> work(size_t(length) * cvt.len_mult);
    if (length) std::memcpy(work.data(), data, length);
    cvt.buf = work.data();
    cvt.len = int(length);
    ok = SDL_ConvertAudio(&cvt) == 0;
    if (ok) {
      size_t frames = size_t(cvt.len_cvt) / (2 * spec.channels);
      sound.samples.resize(frames * spec.channels);
      std::memcpy(sound.samples.data(), work.data(), sound.samples.size() * 2);
      sound.channels = spec.channels;
      sound.rate = spec.freq;
    }
  }
  SDL_FreeWAV(data);
  return ok;
}

bool DecodeOgg(const std::string& path, TSound& sound) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  bool ok = info && SupportedLayout(info->channels, int(info->rate));
  if (ok) {
    sound.channels = info->channels;
    sound.rate = int(info->rate);
  }
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  char buffer[8192];
  int section = 0;
  while (ok) {
    long got = ov_read(&file, buffer, sizeof buffer, bigEndian, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
    if (got < 0) {
      ok = false;
      break;
    }
    // A chained stream whose later links change the layout is not one sound.
    const vorbis_info* now = ov_info(&file, section);
    if (!now || now->channels != sound.channels || int(now->rate) != sound.rate) {
      ok = false;
      break;
    }
    size_t old = sound.samples.size();
    sound.samples.resize(old + size_t(got) / 2);
    std::memcpy(sound.samples.data() + old, buffer, size_t(got) / 2 * 2);
  }
  ov_clear(&file);
  // A trailing partial frame cannot be played.
  if (ok) sound.samples.resize(sound.FrameCount() * sound.channels);
  return ok;
}

}  // namespace

SoundRef LoadSound(const std::string& path, int flags) {
  auto sound = std::make_shared<TSound>();
  sound->path = path;
  sound->loop = (flags & SOUND_LOOP) != 0;
  bool ok = false;
  switch (SniffFormat(path)) {
    case TSoundFormat::Wav:
      ok = DecodeWav(path, *sound);
      break;
    case TSoundFormat::Ogg:
      ok = DecodeOgg(path, *sound);
      break;
    case TSoundFormat::Unknown:
      break;
  }
  return ok ? sound : nullptr;
}

}  // namespace plat
