// The music as notes: the piece "Stargazer", written as sections of chords,
// melody and drum grooves, and turned into a list of timed note events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "instruments.h"

namespace snd {

struct TEvent {
  TInstrument instrument;
  double beat;    // onset, in beats from the start of the piece
  double length;  // gate, in beats
  double midi;
  float velocity;
  float pan;  // -1 left .. +1 right
  uint32_t seed;
};

struct TSong {
  std::string title;
  double bpm = 120;
  int beats = 0;  // length of the loop
  std::vector<TEvent> events;
};

TSong BuildStargazer();

// A line of notes: tokens "<pitch>:<sixteenths>" separated by blanks, pitch
// as a letter, an optional '#' or 'b' and an octave ("Bb5", "C#4"), or "r"
// for a rest. Returns (MIDI pitch or -1 for a rest, sixteenths) pairs.
struct TLineNote {
  int midi;
  int sixteenths;
};
std::vector<TLineNote> ParseLine(const std::string& line);

}  // namespace snd
