// Things happening in the cave: impacts, machinery, creatures and the
// transporter. Mostly noise and low tones shaped by filters.
#include <algorithm>
#include <cmath>

#include "effects.h"
#include "effects_kit.h"

namespace snd {
namespace {

// A heavy impact: a falling tone for the weight, a knock an octave and a
// half above it that small speakers still play, and a burst of low-passed
// noise for the crunch.
void AddThud(TSignal& out, double start, double from, double to, float amp, float decay,
             uint32_t seed, double crunchCutoff) {
  AddVoice(out, start,
           Tone(Glide(from, to, 0.12), {0.002f, decay, 0.0f, 0.05f}, decay * 4.0 / 3.0, amp * 0.6f,
                TWave::TRIANGLE));  // the body
  AddVoice(out, start,
           Tone(Glide(from * 2.8, to * 2.8, 0.08), {0.001f, decay * 0.35f, 0.0f, 0.03f},
                decay * 0.45, amp * 0.7f));  // the knock
  AddVoice(
      out, start,
      FilteredNoise(seed, TFilter::LOWPASS, Glide(crunchCutoff, 400, 0.15), FLAT_Q,
                    {0.002f, decay * 0.4f, 0.0f, 0.03f}, decay * 0.5, amp * 1.2f));  // the crunch
}

// Irregular bursts: a slow random walk raised to a power, so that it is
// mostly quiet with sudden peaks.
TCurve Grit(uint32_t seed, double rate, double power, double floor) {
  return [drift = TDrift(seed, rate), power, floor](double) mutable {
    const double d = std::max(0.0f, drift.Next());
    return floor + (1 - floor) * std::pow(d, power) * 3.0;
  };
}

// The transporter's sweep: three tones and a band of noise gliding together,
// with a tremolo that speeds up as they climb.
void AddSweep(TSignal& out, double from, double to, double seconds, const TAdsr& env,
              uint32_t seed) {
  const double rising = to > from ? 1.0 : 0.0;
  for (double ratio : {1.0, 1.5, 2.01}) {
    TVoice v;
    v.freq = Times(Glide(from, to, seconds), Constant(ratio));
    v.env = env;
    v.gate = seconds * 0.85;
    v.amp = 0.3f / static_cast<float>(ratio);
    v.ampMod = [rising, seconds, phase = 0.0](double t) mutable {
      const double x = std::min(1.0, t / seconds);
      const double rate = 12 + 28 * (rising ? x : 1 - x);
      phase += rate / RATE;
      return 0.6 + 0.4 * SineTurn(phase);
    };
    AddVoice(out, 0.0, v);
  }
  TVoice whoosh = FilteredNoise(seed, TFilter::BANDPASS, Glide(from * 2, to * 2.3, seconds), 2.0,
                                env, seconds * 0.8, 0.35f);
  AddVoice(out, 0.0, whoosh);
}

}  // namespace

// A blockade slams shut: a heavy thump, a rebound and the clang of metal.
TSignal MakeBlockade() {
  TSignal s = Silence(0.9);
  AddThud(s, 0.0, 170, 90, 1.0f, 0.35f, 71, 3000);
  AddThud(s, 0.12, 140, 90, 0.3f, 0.2f, 72, 1500);
  // A big bar rings longer than the small metal of keys.
  const std::vector<TPartial> bar = {
      {1.0, 1.0f, 0.6f}, {2.76, 0.6f, 0.45f}, {5.40, 0.4f, 0.3f}, {8.93, 0.2f, 0.15f}};
  AddBell(s, 0.0, 262, 0.7f, bar);
  AddBell(s, 0.0, 349, 0.45f, bar);
  return s;
}

// A boulder lands: a short low thud for the weight and, so that it cuts
// through on small speakers too, the crack of stone on stone, the rock's
// dull clonk, its crunch and a trickle of grit.
TSignal MakeBoulder() {
  TSignal s = Silence(0.7);
  AddVoice(s, 0.0, Tone(Glide(170, 95, 0.1), {0.002f, 0.18f, 0.0f, 0.04f}, 0.22, 0.4f));  // body
  TVoice crunch = FilteredNoise(81, TFilter::BANDPASS, Glide(3200, 900, 0.25), 0.8,
                                {0.002f, 0.6f, 0.0f, 0.08f}, 0.4, 1.4f);
  AddVoice(s, 0.0, crunch);
  TVoice crack = FilteredNoise(84, TFilter::BANDPASS, Glide(1800, 600, 0.08), 1.4,
                               {0.001f, 0.12f, 0.0f, 0.03f}, 0.09, 1.8f);
  AddVoice(s, 0.0, crack);
  // The rock's own ring: a dull clonk in the register of a small speaker.
  AddBell(s, 0.0, 340, 0.8f, {{1.0, 1.0f, 0.2f}, {2.4, 0.5f, 0.1f}});
  TVoice gravel = FilteredNoise(82, TFilter::BANDPASS, Constant(2500), 1.0,
                                {0.002f, 0.35f, 0.0f, 0.05f}, 0.45, 1.6f);
  gravel.ampMod = Grit(83, 70, 6, 0.0);
  AddVoice(s, 0.01, gravel);
  return s;
}

// A door slides: the scrape of a heavy panel in its groove, juddering as it
// runs and slowing into its stop, and a motor's hum, ending in the thump and
// clank of the panel reaching its stop while the scrape dies under it.
TSignal MakeDoor() {
  TSignal s = Silence(1.1);
  const double travel = 0.55;
  TVoice scrape = FilteredNoise(91, TFilter::BANDPASS, Glide(1100, 450, travel), 2.0,
                                {0.06f, 1.0f, 1.0f, 0.18f}, travel + 0.02, 1.6f);
  scrape.ampMod = [drift = TDrift(92, 40), travel](double t) mutable {
    // Judder of the rollers, slower as the panel slows; louder at first.
    const double x = std::min(1.0, t / travel);
    const double judder = 0.75 + 0.25 * SineTurn((22 - 10 * x) * t);
    return (1.0 - 0.45 * x) * judder * (0.8 + 0.2 * drift.Next());
  };
  AddVoice(s, 0.0, scrape);
  TVoice motor;
  motor.wave = TWave::SAW;
  motor.freq = Glide(50, 62, travel);
  motor.env = {0.05f, 1.0f, 1.0f, 0.05f};
  motor.gate = travel;
  motor.amp = 0.2f;
  motor.filtered = true;
  motor.cutoff = Constant(250);
  AddVoice(s, 0.0, motor);
  AddThud(s, travel, 90, 50, 0.8f, 0.3f, 93, 1500);
  AddBell(s, travel, 300, 0.25f, MetalPartials());
  return s;
}

// The player dies: a sad, warbling fall of more than two octaves, in two
// voices a minor third apart.
TSignal MakeDying() {
  TSignal s = Silence(1.6);
  for (double ratio : {1.0, 0.84}) {
    TVoice v;
    v.wave = TWave::TRIANGLE;
    v.freq = Times(Glide(700 * ratio, 90 * ratio, 1.1), Wobble(7, 0.04));
    v.env = {0.01f, 1.0f, 1.0f, 0.3f};
    v.gate = 1.0;
    v.amp = ratio == 1.0 ? 0.8f : 0.4f;
    v.filtered = true;
    v.cutoff = Glide(3000, 400, 1.1);
    AddVoice(s, 0.0, v);
  }
  return s;
}

// An explosion: a roar of noise whose brightness dies away over a low boom,
// with crackling debris and a rumbling tail.
TSignal MakeExplosion() {
  TSignal s = Silence(2.2);
  AddVoice(s, 0.0, Tone(Glide(65, 30, 0.6), {0.004f, 1.0f, 0.0f, 0.1f}, 1.2, 0.6f));  // the boom
  AddVoice(s, 0.0,
           FilteredNoise(101, TFilter::LOWPASS, Glide(7000, 150, 1.4), 0.9,
                         {0.004f, 1.6f, 0.0f, 0.1f}, 2.0, 2.2f));  // the roar
  AddVoice(s, 0.0,
           FilteredNoise(104, TFilter::LOWPASS, Constant(220), FLAT_Q, {0.05f, 1.8f, 0.0f, 0.1f},
                         2.0, 2.5f));  // the rumble
  TVoice crackle = FilteredNoise(102, TFilter::BANDPASS, Constant(3500), 0.7,
                                 {0.003f, 0.8f, 0.0f, 0.05f}, 1.0, 0.9f);
  crackle.ampMod = Grit(103, 90, 4, 0.0);
  AddVoice(s, 0.03, crackle);
  return s;
}

// A monster is destroyed: a rough growl, "rrraawr", in the voice's own
// register, a throaty flutter of the vocal folds and a mouth that opens and
// closes, the pitch sinking as it dies.
TSignal MakeMonster() {
  TSignal s = Silence(1.2);
  const TCurve pitch = [drift = TDrift(111, 9), fall = Glide(230, 120, 0.75)](double t) mutable {
    return fall(t) * (1 + 0.06 * drift.Next());
  };
  const TCurve mouth = [](double t) {
    return t < 0.2 ? 700 + 6000 * t : std::max(600.0, 1900 - 1800 * (t - 0.2));
  };
  // The flutter is a smooth wobble, not a gate: no clicks.
  const TCurve flutter = [phase = 0.0](double t) mutable {
    phase += (28 - 8 * std::min(1.0, t / 0.7)) / RATE;
    return 0.6 + 0.4 * SineTurn(phase);
  };
  const double sources[][2] = {{1.0, 0.8}, {1.005, 0.5}};  // frequency ratio, level
  for (const auto& source : sources) {
    TVoice v;
    v.wave = TWave::SAW;
    v.freq = Times(pitch, Constant(source[0]));
    v.env = {0.03f, 0.7f, 0.85f, 0.2f};
    v.gate = 0.65;
    v.amp = static_cast<float>(source[1]);
    v.ampMod = flutter;
    v.filtered = true;
    v.filterMode = TFilter::BANDPASS;
    v.cutoff = mouth;
    v.q = 1.8;
    AddVoice(s, 0.0, v);
  }
  TVoice breath =
      FilteredNoise(113, TFilter::BANDPASS, mouth, 1.2, {0.03f, 0.7f, 0.85f, 0.2f}, 0.65, 0.45f);
  breath.ampMod = flutter;
  AddVoice(s, 0.0, breath);
  return s;
}

// A pulsator is caged: its pulsing buzz rises and quickens, then turns into
// the chime of a gem.
TSignal MakePulsator() {
  TSignal s = Silence(1.6);
  TVoice pulse;
  pulse.wave = TWave::SQUARE;
  pulse.pulseWidth = 0.3f;
  pulse.freq = Glide(180, 720, 0.6);
  pulse.env = {0.005f, 1.0f, 1.0f, 0.08f};
  pulse.gate = 0.6;
  pulse.amp = 0.6f;
  pulse.ampMod = [phase = 0.0](double t) mutable {
    phase += (10 + 20 * std::min(1.0, t / 0.6)) / RATE;
    return 0.5 + 0.5 * SineTurn(phase);
  };
  pulse.filtered = true;
  pulse.cutoff = Constant(2500);
  AddVoice(s, 0.0, pulse);
  AddBell(s, 0.55, 1760.0, 0.6f, GlassPartials());
  AddBell(s, 0.62, 2637.0, 0.45f, GlassPartials());
  return s;
}

// The player starts pushing: a grinding scrape of stone on stone and the
// soft knock of the first shove.
TSignal MakePushing() {
  TSignal s = Silence(0.5);
  TVoice scrape = FilteredNoise(121, TFilter::BANDPASS, Glide(350, 550, 0.25), 1.5,
                                {0.03f, 1.0f, 1.0f, 0.1f}, 0.22, 2.0f);
  scrape.ampMod = Grit(122, 60, 1, 0.4);
  AddVoice(s, 0.0, scrape);
  AddBell(s, 0.0, 70, 0.25f, {{1.0, 1.0f, 0.15f}});
  return s;
}

// Into the transporter: a sweep that climbs away and fades at the top.
TSignal MakeTransporterOut() {
  TSignal s = Silence(1.3);
  AddSweep(s, 220, 3520, 0.9, {0.08f, 1.0f, 1.0f, 0.2f}, 131);
  return s;
}

// Out of the transporter: a sweep that falls in from high up and settles
// with a soft low bloom.
TSignal MakeTransporterIn() {
  TSignal s = Silence(1.4);
  AddSweep(s, 3520, 220, 0.8, {0.15f, 1.0f, 1.0f, 0.25f}, 141);
  AddVoice(s, 0.68, Tone(Constant(110), {0.03f, 0.4f, 0.0f, 0.1f}, 0.5, 0.4f));  // the bloom
  return s;
}

// An egg cracks: the hollow knock of the shell, then a run of crackles as
// the crack spreads, each a short snap ringing in the shell's own hollow
// (band-passed, mid to high), closing in a crunch.
TSignal MakeEggCrack() {
  TSignal s = Silence(0.5);
  AddVoice(s, 0.0, Tone(Glide(620, 380, 0.04), {0.001f, 0.09f, 0.0f, 0.02f}, 0.1, 0.6f));  // knock
  // Start, centre of the snap's band, level.
  const double snaps[][3] = {{0.0, 2200, 1.0},   {0.018, 1500, 0.7}, {0.045, 2900, 0.8},
                             {0.07, 1200, 0.6},  {0.1, 2400, 0.9},   {0.125, 1700, 0.65},
                             {0.16, 3100, 0.55}, {0.19, 1400, 0.7},  {0.23, 2000, 0.5}};
  uint32_t seed = 151;
  for (const auto& snap : snaps) {
    AddVoice(
        s, snap[0],
        FilteredNoise(seed++, TFilter::BANDPASS, Constant(snap[1]), 3.0,
                      {0.0008f, 0.04f, 0.0f, 0.01f}, 0.012, 2.4f * static_cast<float>(snap[2])));
  }
  TVoice crunch = FilteredNoise(161, TFilter::BANDPASS, Glide(2600, 1300, 0.2), 1.2,
                                {0.01f, 0.25f, 0.0f, 0.05f}, 0.22, 0.5f);
  crunch.ampMod = Grit(162, 120, 3, 0.1);
  AddVoice(s, 0.02, crunch);
  return s;
}

}  // namespace snd
