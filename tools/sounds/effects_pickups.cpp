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
  for (const TPartial& p : bar) {
    TVoice v;
    v.freq = Constant(freq * p.ratio);
    v.env = {0.002f, p.decay, 0.0f, 0.05f};
    v.gate = p.decay * 4.0 / 3.0;
    v.amp = amp * p.amp;
    v.ampMod = Wobble(5.0, 0.25);
    AddVoice(out, start, v);
  }
}

// A clock's tick: a click of filtered noise and a short ring of the case.
void AddTick(TSignal& out, double start, double pitch, uint32_t seed) {
  TVoice click;
  click.noise = true;
  click.seed = seed;
  click.env = {0.002f, 0.02f, 0.0f, 0.01f};
  click.gate = 0.004;
  click.amp = 0.35f;
  click.filtered = true;
  click.filterMode = TFilter::BANDPASS;
  click.cutoff = Constant(pitch * 1.3);
  click.q = 2.0;
  AddVoice(out, start, click);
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
  TVoice tink;
  tink.noise = true;
  tink.seed = 11;
  tink.env = {0.002f, 0.03f, 0.0f, 0.01f};
  tink.gate = 0.01;
  tink.amp = 0.15f;
  tink.filtered = true;
  tink.filterMode = TFilter::HIGHPASS;
  tink.cutoff = Constant(6000);
  AddVoice(s, 0.0, tink);
  return s;
}

// A key: a jingle of six quick metallic pings and the rattle of a ring.
TSignal MakeKey() {
  TSignal s = Silence(0.9);
  // Small keys on a ring ring on a while after the jingle.
  const std::vector<TPartial> kRing = {
      {1.0, 1.0f, 0.6f}, {2.76, 0.55f, 0.4f}, {5.40, 0.3f, 0.22f}, {8.93, 0.15f, 0.1f}};
  const double pings[][2] = {{0.0, 1568.0},  {0.05, 2093.0}, {0.11, 1760.0},
                             {0.16, 2349.3}, {0.24, 1975.5}, {0.3, 2637.0}};
  float amp = 0.7f;
  for (const auto& ping : pings) {
    AddBell(s, ping[0], ping[1], amp, kRing);
    amp *= 0.88f;
  }
  TVoice rattle;
  rattle.noise = true;
  rattle.seed = 23;
  rattle.env = {0.002f, 0.15f, 0.0f, 0.05f};
  rattle.gate = 0.2;
  rattle.amp = 0.12f;
  rattle.ampMod = Wobble(38, 0.8);
  rattle.filtered = true;
  rattle.filterMode = TFilter::BANDPASS;
  rattle.cutoff = Constant(7000);
  rattle.q = 2.0;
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
  TVoice cymbal;
  cymbal.noise = true;
  cymbal.seed = 31;
  cymbal.env = {0.003f, 0.7f, 0.0f, 0.1f};
  cymbal.gate = 0.8;
  cymbal.amp = 0.12f;
  cymbal.filtered = true;
  cymbal.filterMode = TFilter::HIGHPASS;
  cymbal.cutoff = Constant(7000);
  AddVoice(s, 0.33, cymbal);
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
    TVoice v;
    v.noise = true;
    v.seed = seed++;
    v.env = {0.004f, 0.2f, 0.6f, 0.04f};
    v.gate = burst[1];
    v.amp = 0.7f;
    // Crinkles: the level jumps about many times a second.
    v.ampMod = [drift = TDrift(seed * 7, 140)](double) mutable {
      const double d = drift.Next();
      return 0.25 + 1.5 * d * d;
    };
    v.filtered = true;
    v.filterMode = TFilter::BANDPASS;
    v.cutoff = Constant(burst[2]);
    v.q = 0.8;
    AddVoice(s, burst[0], v);
  }
  TVoice whoosh;
  whoosh.noise = true;
  whoosh.seed = 49;
  whoosh.env = {0.06f, 0.4f, 0.3f, 0.1f};
  whoosh.gate = 0.4;
  whoosh.amp = 0.35f;
  whoosh.filtered = true;
  whoosh.cutoff = Glide(400, 1500, 0.4);
  AddVoice(s, 0.0, whoosh);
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
  TVoice thunk;
  thunk.freq = Glide(150, 80, 0.1);
  thunk.env = {0.002f, 0.15f, 0.0f, 0.05f};
  thunk.gate = 0.2;
  thunk.amp = 0.5f;
  AddVoice(s, 0.0, thunk);
  TVoice whoosh;
  whoosh.noise = true;
  whoosh.seed = 61;
  whoosh.env = {0.3f, 1.0f, 1.0f, 0.3f};
  whoosh.gate = 0.6;
  whoosh.amp = 0.35f;
  whoosh.filtered = true;
  whoosh.filterMode = TFilter::BANDPASS;
  whoosh.cutoff = Glide(300, 6000, 0.8);
  whoosh.q = 1.5;
  AddVoice(s, 0.0, whoosh);
  const double notes[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i)
    AddBell(s, 0.05 + 0.07 * i, NoteFreq(notes[i]), 0.3f, GlassPartials());
  return s;
}

}  // namespace snd
