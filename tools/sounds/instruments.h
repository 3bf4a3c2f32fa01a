// The instruments of the music. Each renders one note on its own, mono,
// from its onset until it has died away; the arranger places and pans it.
#pragma once

#include <cstdint>

#include "synth.h"

namespace snd {

enum class TInstrument {
  PAD,    // slow, warm chord voice of detuned saws
  PLUCK,  // short arpeggio note
  BASS,
  LEAD,  // the melody: a soft, singing FM tone with vibrato
  BELL,  // high, glassy FM bell
  KICK,
  SNARE,
  HAT,
  OPEN_HAT,
  SHAKER,
};

// `midi` is the pitch (ignored by the drums), `gate` the seconds the note is
// held, `velocity` 0..1; `seed` varies detuning and noise from note to note.
TSignal RenderNote(TInstrument instrument, double midi, double gate, float velocity, uint32_t seed);

}  // namespace snd
