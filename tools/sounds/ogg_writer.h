// Encodes stereo signals as Ogg Vorbis.
#pragma once

#include <string>

#include "space.h"

namespace snd {

// Encodes at 44.1 kHz, variable bit rate at `quality` (-0.1..1), with a
// fixed stream serial number so that equal input gives equal bytes. False
// when the encoder refuses or the file cannot be written.
bool WriteOgg(const std::string& path, const TStereo& audio, float quality,
              const std::string& title);

}  // namespace snd
