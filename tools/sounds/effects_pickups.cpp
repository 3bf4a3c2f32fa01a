// Pick-ups and signals: bright, tuned sounds, mostly in C major so that
// they sit well over the music and with each other.
#include <cmath>

#include "effects.h"
#include "effects_kit.h"

namespace snd {
namespace {

// A brass-like note: two slightly detuned saws through a low-pass whose
// cutoff opens with the attack, as a horn's tone brightens when blown.
void AddBrass(TSignal& out, double start, double midi, double gate, float amp, bool vibrato) {
  for (double detune : {-0.06, 0.06}) {
    TVoice v;
    v.wave = TWave::SAW;
    TCurve pitch = Constant(NoteFreq(midi + detune));
    if (vibrato) {
      // Vibrato creeps in after the note has spoken.
      const TCurve wobble = Wobble(5.5, 0.006);
      v.freq = [pitch, wobble](double t) { return pitch(t) * (t < 0.15 ? 1.0 : wobble(t)); };
    } else {
      v.freq = pitch;
    }
    v.env = {0.015f, 0.8f, 0.75f, 0.15f};
    v.gate = gate;
    v.amp = amp;
    v.filtered = true;
    v.cutoff = [](double t) { return t < 0.04 ? 700 + 80000 * t : 3900 - 3000 * std::min(t, 0.5); };
    v.q = 0.9;
    AddVoice(out, start, v);
  }
}

// A vibraphone-like bar: a fundamental and its fourth harmonic with a
// slow tremolo.
void AddVibes(TSignal& out, double start, double midi, float amp) {
  const double freq = NoteFreq(midi);
  const std::vector<TPartial> bar = {{1.0, 1.0f, 1.4f}, {4.0, 0.22f, 0.45f}, {10.0, 0.04f, 0.1f}};
  AddBell(out, start, freq, amp, bar, Wobble(5.0, 0.25));
}

// A clock's tick: a click of filtered noise and a short ring of the case.
void AddTick(TSignal& out, double start, double pitch, uint32_t seed) {
  AddVoice(out, start,
           FilteredNoise(seed, TFilter::BANDPASS, Constant(pitch * 1.3), 2.0,
                         {0.002f, 0.02f, 0.0f, 0.01f}, 0.004, 0.35f));
  // The case rings long enough to be heard as a tick, not a click.
  const std::vector<TPartial> ring = {{1.0, 1.0f, 0.22f}, {2.3, 0.5f, 0.12f}, {3.9, 0.3f, 0.07f}};
  AddBell(out, start, pitch, 0.5f, ring);
  AddBell(out, start, pitch * 0.28, 0.6f, {{1.0, 1.0f, 0.2f}});
}

void AddBeep(TSignal& out, double start, double freq, double gate, float amp) {
  TVoice v;
  v.wave = TWave::SQUARE;
  v.freq = Constant(freq);
  v.env = {0.003f, 1.0f, 0.9f, 0.03f};
  v.gate = gate;
  v.amp = amp;
  v.filtered = true;
  v.cutoff = Constant(3000);
  AddVoice(out, start, v);
}

}  // namespace

// A gem: two quick glassy notes a fifth apart, each doubled a few hertz
// away so that it shimmers, and a faint tink of the strike.
TSignal MakeDiamond() {
  TSignal s = Silence(1.3);
  AddBell(s, 0.0, 1318.5, 0.8f, GlassPartials());
  AddBell(s, 0.0, 1321.6, 0.3f, GlassPartials());
  AddBell(s, 0.075, 1975.5, 0.7f, GlassPartials());
  AddBell(s, 0.075, 1979.3, 0.25f, GlassPartials());
  AddVoice(s, 0.0,
           FilteredNoise(11, TFilter::HIGHPASS, Constant(6000), FLAT_Q,
                         {0.002f, 0.03f, 0.0f, 0.01f}, 0.01, 0.15f));  // the tink
  return s;
}

// A key: a jingle of six quick metallic pings and the rattle of a ring.
TSignal MakeKey() {
  TSignal s = Silence(0.9);
  // Small keys on a ring ring on a while after the jingle.
  const std::vector<TPartial> RING = {
      {1.0, 1.0f, 0.6f}, {2.76, 0.55f, 0.4f}, {5.40, 0.3f, 0.22f}, {8.93, 0.15f, 0.1f}};
  const double pings[][2] = {{0.0, 1568.0},  {0.05, 2093.0}, {0.11, 1760.0},
                             {0.16, 2349.3}, {0.24, 1975.5}, {0.3, 2637.0}};
  float amp = 0.7f;
  for (const auto& ping : pings) {
    AddBell(s, ping[0], ping[1], amp, RING);
    amp *= 0.88f;
  }
  TVoice rattle = FilteredNoise(23, TFilter::BANDPASS, Constant(7000), 2.0,
                                {0.002f, 0.15f, 0.0f, 0.05f}, 0.2, 0.12f);
  rattle.ampMod = Wobble(38, 0.8);
  AddVoice(s, 0.0, rattle);
  return s;
}

// A bonus letter: a short brass fanfare, C E G then a held C with vibrato,
// in two parts, with a splash of cymbal on the last note.
TSignal MakeBonus() {
  TSignal s = Silence(1.5);
  const double top[] = {72, 76, 79, 84};
  const double lower[] = {64, 67, 72, 76};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const double start = 0.11 * i;
    const double gate = last ? 0.55 : 0.08;
    AddBrass(s, start, top[i], gate, 0.5f, last);
    AddBrass(s, start, lower[i], gate, 0.3f, last);
  }
  AddVoice(s, 0.33,
           FilteredNoise(31, TFilter::HIGHPASS, Constant(7000), FLAT_Q, {0.003f, 0.7f, 0.0f, 0.1f},
                         0.8, 0.12f));  // the cymbal
  return s;
}

// An extra life: a quick rising arpeggio on a thin square wave, ending on
// a held top note.
TSignal MakeLife() {
  TSignal s = Silence(1.0);
  const double notes[] = {72, 76, 79, 84, 88, 91, 96};
  for (int i = 0; i < 7; ++i) {
    const bool last = i == 6;
    TVoice v;
    v.wave = TWave::SQUARE;
    v.pulseWidth = 0.25f;
    v.freq =
        last ? Times(Constant(NoteFreq(notes[i])), Wobble(7, 0.008)) : Constant(NoteFreq(notes[i]));
    v.env = {0.002f, 0.3f, 0.7f, 0.08f};
    v.gate = last ? 0.32 : 0.05;
    v.amp = 0.35f;
    v.filtered = true;
    v.cutoff = Constant(5000);
    AddVoice(s, 0.055 * i, v);
  }
  return s;
}

// A map: the rustle of paper being unfolded, crisp bursts over a soft
// whoosh.
TSignal MakeMap() {
  TSignal s = Silence(0.7);
  const double bursts[][3] = {{0.0, 0.07, 3200},
                              {0.09, 0.1, 4300},
                              {0.21, 0.06, 3600},
                              {0.31, 0.09, 4800},
                              {0.44, 0.04, 3000}};
  uint32_t seed = 41;
  for (const auto& burst : bursts) {
    TVoice v = FilteredNoise(seed++, TFilter::BANDPASS, Constant(burst[2]), 0.8,
                             {0.004f, 0.2f, 0.6f, 0.04f}, burst[1], 0.7f);
    // Crinkles: the level jumps about many times a second.
    v.ampMod = [drift = TDrift(seed * 7, 140)](double) mutable {
      const double d = drift.Next();
      return 0.25 + 1.5 * d * d;
    };
    AddVoice(s, burst[0], v);
  }
  AddVoice(s, 0.0,
           FilteredNoise(49, TFilter::LOWPASS, Glide(400, 1500, 0.4), FLAT_Q,
                         {0.06f, 0.4f, 0.3f, 0.1f}, 0.4, 0.35f));  // the whoosh
  return s;
}

// A timer reset: tick, tock, tick, tock.
TSignal MakeClock() {
  TSignal s = Silence(0.9);
  for (int i = 0; i < 4; ++i) AddTick(s, 0.22 * i, i % 2 ? 2300 : 3200, 51 + i);
  return s;
}

// The exit switch is live: three rising vibraphone notes.
TSignal MakeTasks() {
  TSignal s = Silence(1.8);
  const double notes[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) AddVibes(s, 0.14 * i, notes[i], 0.6f);
  AddVibes(s, 0.42, 84, 0.35f);
  return s;
}

// Thirty seconds left: three warning beeps, each with a quieter fifth.
TSignal MakeTimeOut() {
  TSignal s = Silence(0.8);
  for (int i = 0; i < 3; ++i) {
    AddBeep(s, 0.2 * i, 987.8, 0.12, 0.5f);
    AddBeep(s, 0.2 * i, 1480.0, 0.12, 0.15f);
  }
  return s;
}

// The exit opens: an unlocking thunk, a rising whoosh and a rising
// arpeggio of chimes.
TSignal MakeExit() {
  TSignal s = Silence(1.8);
  AddVoice(s, 0.0, Tone(Glide(150, 80, 0.1), {0.002f, 0.15f, 0.0f, 0.05f}, 0.2, 0.5f));  // thunk
  AddVoice(s, 0.0,
           FilteredNoise(61, TFilter::BANDPASS, Glide(300, 6000, 0.8), 1.5,
                         {0.3f, 1.0f, 1.0f, 0.3f}, 0.6, 0.35f));  // the whoosh
  const double notes[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i)
    AddBell(s, 0.05 + 0.07 * i, NoteFreq(notes[i]), 0.3f, GlassPartials());
  return s;
}

}  // namespace snd
