// Writes 16-bit PCM WAV files.
#pragma once

#include <string>

#include "synth.h"

namespace snd {

// Converts -1..1 floats to 16-bit samples (rounded, clamped) and writes a
// mono 44.1 kHz WAV file. False when the file cannot be written.
bool WriteWav(const std::string& path, const TSignal& signal);

}  // namespace snd
