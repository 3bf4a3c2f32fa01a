// Loudness as a listener hears it: the signal weighted by the ear's curve
// (a high shelf above about 1.7 kHz and a cut below about 40 Hz), its mean
// square over the loudest 400 ms, in LUFS; and a limiter, so that a sound
// can be brought to a loudness without its peaks passing a ceiling.
#pragma once

#include "synth.h"

namespace snd {

// Loudness of the loudest 400 ms of the signal; a shorter signal is measured
// as if followed by silence up to 400 ms.
double Loudness(const TSignal& signal);
// Brings the signal to `lufs`, its peaks held at or under `ceilingDb` dBFS by
// a limiter that looks ahead 1.5 ms and lets go over 60 ms.
void NormalizeLoudness(TSignal& signal, double lufs, float ceilingDb);

}  // namespace snd
