#include "arranger.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace snd {
namespace {

// How each instrument sits in the mix: level, and how much of it goes to
// the echo and to the room.
struct TMix {
  float gain;
  float delaySend;
  float reverbSend;
};

TMix MixOf(TInstrument instrument) {
  switch (instrument) {
    case TInstrument::PAD:
      return {0.11f, 0.0f, 0.5f};
    case TInstrument::PLUCK:
      return {0.08f, 0.35f, 0.35f};
    case TInstrument::BASS:
      return {0.42f, 0.0f, 0.03f};
    case TInstrument::LEAD:
      return {0.32f, 0.22f, 0.35f};
    case TInstrument::BELL:
      return {0.1f, 0.3f, 0.6f};
    case TInstrument::KICK:
      return {0.55f, 0.0f, 0.04f};
    case TInstrument::SNARE:
      return {0.22f, 0.0f, 0.3f};
    case TInstrument::HAT:
      return {0.06f, 0.0f, 0.1f};
    case TInstrument::OPEN_HAT:
      return {0.05f, 0.0f, 0.2f};
    case TInstrument::SHAKER:
      return {0.05f, 0.0f, 0.15f};
  }
  return {0, 0, 0};
}

// The three mixes every note feeds: heard directly, sent to the echo and
// sent to the room.
struct TBuses {
  TStereo dry, echo, room;
  explicit TBuses(size_t frames) : dry(frames), echo(frames), room(frames) {}
};

// Adds a mono note into the loops at `start`, wrapping at their end.
void AddWrapped(TBuses& buses, const TSignal& note, size_t start, float left, float right,
                const TMix& mix) {
  const size_t frames = buses.dry.Frames();
  const float dryL = left * mix.gain, dryR = right * mix.gain;
  const float echoL = dryL * mix.delaySend, echoR = dryR * mix.delaySend;
  const float roomL = dryL * mix.reverbSend, roomR = dryR * mix.reverbSend;
  size_t pos = start % frames;
  for (float s : note) {
    buses.dry.left[pos] += s * dryL;
    buses.dry.right[pos] += s * dryR;
    buses.echo.left[pos] += s * echoL;
    buses.echo.right[pos] += s * echoR;
    buses.room.left[pos] += s * roomL;
    buses.room.right[pos] += s * roomR;
    if (++pos == frames) pos = 0;
  }
}

// into += gain x from, frame by frame.
void MixInto(TStereo& into, const TStereo& from, float gain) {
  for (size_t i = 0; i < into.Frames(); ++i) {
    into.left[i] += gain * from.left[i];
    into.right[i] += gain * from.right[i];
  }
}

// Echo and room forget their input within seconds, so feeding them the
// loop's last WARM_UP_SECONDS before the whole loop leaves them in the state
// that endless looping would: the loop's start then carries the tails of its
// end.
constexpr double WARM_UP_SECONDS = 20;

template <typename TEffect>
TStereo RunLooped(TEffect& effect, const TStereo& in) {
  const size_t frames = in.Frames();
  const size_t warmUp = std::min(frames, static_cast<size_t>(Samples(WARM_UP_SECONDS)));
  float left, right;
  for (size_t i = frames - warmUp; i < frames; ++i)
    effect.Next(in.left[i], in.right[i], left, right);
  TStereo out(frames);
  for (size_t i = 0; i < frames; ++i)
    effect.Next(in.left[i], in.right[i], out.left[i], out.right[i]);
  return out;
}

// Notes are rendered on several threads, a batch at a time, and added to
// the buses in score order by one thread, so the sum does not depend on how
// many threads there are.
constexpr size_t BATCH = 512;
constexpr unsigned MAX_THREADS = 8;

void RenderBatch(const TSong& song, size_t first, std::vector<TSignal>& notes) {
  const double secondsPerBeat = 60.0 / song.bpm;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < notes.size(); k = next++) {
      const TEvent& event = song.events[first + k];
      notes[k] = RenderNote(event.instrument, event.midi, event.length * secondsPerBeat,
                            event.velocity, event.seed);
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_THREADS);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
}

}  // namespace

TStereo RenderSong(const TSong& song, float peakDb) {
  const double secondsPerBeat = 60.0 / song.bpm;
  const size_t frames = static_cast<size_t>(std::llround(song.beats * secondsPerBeat * RATE));
  TBuses buses(frames);
  TStereo& dry = buses.dry;

  std::vector<TSignal> notes;
  for (size_t first = 0; first < song.events.size(); first += BATCH) {
    notes.assign(std::min(BATCH, song.events.size() - first), TSignal());
    RenderBatch(song, first, notes);
    for (size_t k = 0; k < notes.size(); ++k) {
      const TEvent& event = song.events[first + k];
      const size_t start = static_cast<size_t>(std::llround(event.beat * secondsPerBeat * RATE));
      // Constant-power pan.
      const double angle = (event.pan + 1) * PI / 4;
      const float left = static_cast<float>(std::cos(angle));
      const float right = static_cast<float>(std::sin(angle));
      AddWrapped(buses, notes[k], start, left, right, MixOf(event.instrument));
    }
  }

  // Echoes a dotted eighth apart, the right side a sixteenth later.
  TDelay delay(0.75 * secondsPerBeat, 0.25 * secondsPerBeat, 0.38f, 3500);
  const TStereo echoes = RunLooped(delay, buses.echo);
  MixInto(dry, echoes, 1.0f);
  MixInto(buses.room, echoes, 0.5f);  // the echoes sound in the room too
  TReverb reverb(0.82f, 0.45f);
  MixInto(dry, RunLooped(reverb, buses.room), 2.2f);

  THighpass rumbleCut(20);
  dry = RunLooped(rumbleCut, dry);

  const float peak = std::max(Peak(dry.left), Peak(dry.right));
  const float gain = peak > 0 ? DbToGain(peakDb) / peak : 1.0f;
  for (TSignal* side : {&dry.left, &dry.right})
    for (float& s : *side) s *= gain;
  return dry;
}

}  // namespace snd
