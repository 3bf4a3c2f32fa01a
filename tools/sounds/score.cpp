/*
 * Expands a compact text score into a flat list of note events. BuildStargazer walks SECTIONS in
 * order and gives each its start beat; TComposer::Section derives pads, bass and arpeggio from
 * each chord, then adds melody, bells and drums. Every event goes through Add, so the order of
 * calls decides its loudness variation and its seed. Onsets are counted in sixteenths within a
 * section and become beats in Beat. The events come out grouped by part, not sorted by time, and a
 * line that does not fill its section ends in an exception.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace snd {
namespace {

constexpr double BPM = 90;
constexpr int BAR = 16;             // sixteenths per bar
constexpr double SIXTEENTH = 0.25;  // in beats

// F major, for the harmony line a third under the melody.
constexpr int SCALE[] = {5, 7, 9, 10, 0, 2, 4};

enum class TGroove { INTRO, FULL, HALF, OUTRO };

// The chords must add up to `bars` * 16 sixteenths, and so must the melody and bells unless they
// are empty. Those two are dereferenced to test for emptiness, so they must be "" and not null.
struct TSection {
  int bars;
  const char* chords;  // "<root><quality>:<sixteenths>" tokens
  const char* melody;  // lead line, "" for none
  const char* bells;   // bell line, "" for none
  TGroove groove;
  bool harmony;  // the melody doubled a diatonic third lower
  bool fill;     // a drum fill in the last bar
};

// A gentle piece in F major at 90 beats a minute, 48 bars (128 s). Intro and
// outro share their chords, so the loop's end leads back into its start.
const char* const THEME_A =
    "C6:4 A5:4 G5:2 A5:2 E5:4  E5:6 G5:2 A5:8  D6:4 C6:4 A5:2 Bb5:2 F5:4  G5:12 r:4 "
    "F5:4 A5:4 C6:4 D6:4  E6:6 D6:2 C6:8  Bb5:4 A5:4 G5:4 F5:4  G5:8 E5:4 r:4";
const char* const THEME_B =
    "A5:6 C6:2 D6:4 A5:4  F6:6 D6:2 Bb5:4 A5:4  C6:8 A5:4 F5:4  G5:4 A5:2 G5:2 E5:8 "
    "D5:4 F5:4 A5:4 C6:4  D6:6 C6:2 Bb5:4 D6:4  F6:4 D6:4 Bb5:4 G5:4  F5:8 E5:8";
// Eight bars need 128 sixteenths: seven chords of 16 make 112, and the last bar is split into 8 +
// 8.
const char* const CHORDS_A = "Fmaj7:16 Am7:16 Bbmaj7:16 C:16 Dm7:16 Am7:16 Bbmaj7:16 Csus4:8 C:8";
const char* const CHORDS_B = "Dm7:16 Bbmaj7:16 F:16 C:16 Dm7:16 Bbmaj7:16 Gm7:16 Csus4:8 C:8";
const char* const CHORDS_ENDS = "Fmaj7:16 Am7:16 Bbmaj7:16 Csus4:8 C:8";

const TSection SECTIONS[] = {
    {4, CHORDS_ENDS, "", "C7:8 A6:8 E6:16 F6:8 D6:8 G6:8 E6:8", TGroove::INTRO, false, true},
    {8, CHORDS_A, THEME_A, "", TGroove::FULL, false, false},
    {8, CHORDS_B, THEME_B, "", TGroove::FULL, false, true},
    {8, "Bbmaj7:16 C:16 Am7:16 Dm7:16 Gm7:16 Am7:16 Bbmaj7:16 C:16",
     "D5:8 F5:8 E5:8 G5:8 A5:12 G5:4 F5:16 Bb5:8 D6:8 C6:8 E6:8 D6:12 C6:4 "
     "E6:4 D6:4 C6:4 Bb5:4",
     "r:8 F7:8 r:16 r:8 E7:8 r:16 r:8 D7:8 r:16 r:8 F7:8 r:8 E7:8", TGroove::HALF, false, true},
    {8, CHORDS_A, THEME_A, "", TGroove::FULL, true, false},
    {8, CHORDS_B, THEME_B, "", TGroove::FULL, true, true},
    {4, CHORDS_ENDS, "", "A6:8 C7:8 G6:16 D6:8 F6:8 G6:16", TGroove::OUTRO, false, false},
};

// Intervals are semitones above the root, lowest first. Chords within a section follow each other
// without gaps.
struct TChord {
  int root;  // pitch class
  std::vector<int> intervals;
  int start;  // sixteenths from the start of the section
  int length;
};

// Reads a pitch class: a letter, then an optional '#' or 'b'.
int ReadPitchClass(const std::string& text, size_t& pos) {
  // Values are semitones above C. `pos` moves past what was read, so the caller goes on with the
  // chord quality or the octave.
  static const int LETTERS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G')
    throw std::runtime_error("bad pitch in \"" + text + "\"");
  int pc = LETTERS[text[pos++] - 'A'];
  if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b'))
    pc += text[pos++] == '#' ? 1 : -1;
  // Adding 12 first keeps the remainder in 0..11: "Cb" gives -1 + 12 = 11, and "B#" gives 24,
  // which wraps to 0.
  return (pc + 12) % 12;
}

// Splits "<name>:<sixteenths>".
std::pair<std::string, int> SplitToken(const std::string& token) {
  const size_t colon = token.find(':');
  // The second test rejects a colon with nothing after it. A length that does not begin with a
  // number makes std::stoi throw instead.
  if (colon == std::string::npos || colon + 1 >= token.size())
    throw std::runtime_error("token without length: \"" + token + "\"");
  return {token.substr(0, colon), std::stoi(token.substr(colon + 1))};
}

// "Bbmaj7:16" reads as root 10, which leaves "maj7" and so the intervals 0, 4, 7 and 11. The
// quality must match a label in full, so "m7" is not taken for "m"; an unknown one leaves the
// intervals empty, which is how it is detected.
std::vector<TChord> ParseChords(const std::string& line) {
  static const std::pair<const char*, std::vector<int>> QUALITIES[] = {
      {"", {0, 4, 7}},       {"m", {0, 3, 7}},     {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}}, {"7", {0, 4, 7, 10}}, {"sus4", {0, 5, 7}},
  };
  std::vector<TChord> chords;
  std::istringstream in(line);
  std::string token;
  int start = 0;
  while (in >> token) {
    const auto [name, length] = SplitToken(token);
    size_t pos = 0;
    TChord chord{ReadPitchClass(name, pos), {}, start, length};
    const std::string quality = name.substr(pos);
    for (const auto& [label, intervals] : QUALITIES)
      if (quality == label) chord.intervals = intervals;
    if (chord.intervals.empty()) throw std::runtime_error("unknown chord \"" + name + "\"");
    chords.push_back(chord);
    start += length;
  }
  return chords;
}

int LineLength(const std::vector<TLineNote>& line) {
  int total = 0;
  for (const TLineNote& note : line) total += note.sixteenths;
  return total;
}

// The lowest MIDI note of pitch class `pc` at or above `low`.
int Place(int pc, int low) {
  // The inner remainder can be negative, hence the second + 12. For pc 0 and low 53: 0 - 5 = -5,
  // then 7, so the note is 60. The result lies in low..low + 11.
  return low + ((pc - low % 12) % 12 + 12) % 12;
}

// Going up five of seven degrees lands on the same pitch class as going down two. C6 (84) has
// degree 4, so the target is degree 2, A (9); the distance is (0 - 9 + 12) % 12 = 3 and the result
// is A5 (81). A note outside the scale drops by a plain 4 semitones.
int ThirdBelow(int midi) {
  const int pc = midi % 12;
  for (int degree = 0; degree < 7; ++degree) {
    if (SCALE[degree] != pc) continue;
    const int target = SCALE[(degree + 5) % 7];  // two scale steps down
    return midi - ((pc - target + 12) % 12);
  }
  return midi - 4;
}

// Collects the events of the piece, with a little seeded variation of
// loudness so that repeated notes do not sound machine-made.
class TComposer {
 public:
  // Keeps a reference to the caller's list, which must outlive the composer. The fixed noise seed
  // makes each run produce the same events.
  explicit TComposer(std::vector<TEvent>& events) : events_(events), humanise_(2024) {}

  // `variation` is the largest share of the velocity that can be lost: 0.15 takes 0.6 down to
  // about 0.51 at most. A random number is drawn even when it is 0, so adding or removing any call
  // shifts the loudness of the events after it.
  void Add(TInstrument instrument, double beat, double length, double midi, float velocity,
           float pan, float variation = 0) {
    velocity *= 1 - variation * humanise_.Uniform();
    events_.push_back({instrument, beat, length, midi, velocity, pan, nextSeed_++});
  }

  void Section(const TSection& section, double startBeat) {
    // Must be set before anything is added, since Beat offsets onsets by it.
    start_ = startBeat;
    const std::vector<TChord> chords = ParseChords(section.chords);
    const int bars16 = section.bars * BAR;
    // As chords are contiguous, the end of the last one is the sum of all their lengths.
    if (chords.empty() || chords.back().start + chords.back().length != bars16)
      throw std::runtime_error("chords do not fill their section");
    for (const TChord& chord : chords) {
      Pad(chord, section.groove);
      Bass(chord, section.groove);
      Arpeggio(chord, section.groove);
    }
    Melody(section, bars16);
    Bells(section.bells, bars16);
    for (int bar = 0; bar < section.bars; ++bar)
      Drums(section, bar, section.fill && bar == section.bars - 1);
  }

 private:
  double Beat(int sixteenths) const { return start_ + sixteenths * SIXTEENTH; }

  // Each chord tone is folded into the same octave, so successive chords stay close together
  // whatever their roots: C major becomes 60, 64 and 55. Every tone is added twice, left and
  // right. The copies differ in seed, which varies the detuning and so gives width.
  void Pad(const TChord& chord, TGroove groove) {
    const float velocity = groove == TGroove::HALF ? 0.9f : groove == TGroove::FULL ? 0.7f : 0.8f;
    for (int interval : chord.intervals) {
      const int midi = Place((chord.root + interval) % 12, 53);  // F3 up to E4
      for (float pan : {-0.5f, 0.5f})
        Add(TInstrument::PAD, Beat(chord.start), chord.length * SIXTEENTH, midi, velocity, pan);
    }
  }

  void Bass(const TChord& chord, TGroove groove) {
    const int root = Place(chord.root, 33);  // A1 up to G#2
    struct TStep {
      int step, interval, length;
    };
    // `step` is the position in the bar and `interval` the semitones above the root: 12 is the
    // octave, 7 the fifth.
    static const std::vector<TStep> FULL = {{0, 0, 3}, {3, 0, 2},   {6, 0, 2},
                                            {8, 0, 3}, {11, 12, 2}, {14, 7, 2}};
    static const std::vector<TStep> HALF = {{0, 0, 7}, {8, 0, 5}, {14, 12, 2}};
    // Around the groove the bass just holds the root, ending 0.1 beat early to part it from the
    // next: a full bar lasts 3.9 beats.
    if (groove == TGroove::INTRO || groove == TGroove::OUTRO) {
      Add(TInstrument::BASS, Beat(chord.start), chord.length * SIXTEENTH - 0.1, root, 0.7f, 0);
      return;
    }
    const std::vector<TStep>& pattern = groove == TGroove::FULL ? FULL : HALF;
    // Steps are matched against the position in the bar, not in the chord, so a chord that starts
    // mid-bar joins the pattern there. In the full groove Csus4:8 plays steps 0, 3 and 6, and the
    // C:8 after it plays 8, 11 and 14.
    for (int s = chord.start; s < chord.start + chord.length; ++s) {
      for (const TStep& step : pattern) {
        if (step.step != s % BAR) continue;
        // A note is cut where its chord ends, so the old root does not sound into the next
        // harmony.
        const int length = std::min(step.length, chord.start + chord.length - s);
        const float velocity = step.step % 8 == 0 ? 0.85f : 0.7f;
        Add(TInstrument::BASS, Beat(s), length * SIXTEENTH * 0.9, root + step.interval, velocity, 0,
            0.1f);
      }
    }
  }

  // Chord tones over two octaves, up and down, in sixteenths while the
  // groove runs and in eighths around it.
  void Arpeggio(const TChord& chord, TGroove groove) {
    const int base = Place(chord.root, 57);  // A3 up to G#4
    std::vector<int> notes;
    for (int octave : {0, 12})
      for (int interval : chord.intervals) notes.push_back(base + interval + octave);
    const int n = static_cast<int>(notes.size());
    const int stride = groove == TGroove::FULL ? 1 : 2;
    int index = 0;
    for (int s = chord.start; s < chord.start + chord.length; s += stride, ++index) {
      // The cycle of 2n - 2 steps plays the top and bottom notes once per round. A triad gives n =
      // 6 and a cycle of 10: indices 0 to 5, then 4 down to 1. Since `index` restarts with each
      // chord, every chord begins on its root.
      const int cycle = index % (2 * n - 2);
      const int note = notes[cycle < n ? cycle : 2 * n - 2 - cycle];
      const float velocity = s % 4 == 0 ? 0.85f : 0.6f;
      Add(TInstrument::PLUCK, Beat(s), stride * SIXTEENTH, note, velocity,
          index % 2 ? 0.35f : -0.35f, 0.15f);
    }
  }

  void Melody(const TSection& section, int bars16) {
    if (!*section.melody) return;
    const std::vector<TLineNote> line = ParseLine(section.melody);
    if (LineLength(line) != bars16) throw std::runtime_error("melody does not fill its section");
    int s = 0;
    for (const TLineNote& note : line) {
      // A rest adds no event but still advances `s` below, which keeps later notes in time.
      if (note.midi >= 0) {
        // Ending 0.08 beat early separates repeated notes. A note must be longer than that to keep
        // a positive gate; one sixteenth leaves 0.17.
        const double length = note.sixteenths * SIXTEENTH - 0.08;
        // Notes that start on a half bar are stressed.
        const float accent = s % 8 == 0 ? 0.85f : 0.75f;
        Add(TInstrument::LEAD, Beat(s), length, note.midi, accent, 0.1f, 0.05f);
        if (section.harmony)
          Add(TInstrument::LEAD, Beat(s), length, ThirdBelow(note.midi), accent * 0.55f, -0.35f);
      }
      s += note.sixteenths;
    }
  }

  void Bells(const char* bells, int bars16) {
    if (!*bells) return;
    const std::vector<TLineNote> line = ParseLine(bells);
    if (LineLength(line) != bars16) throw std::runtime_error("bells do not fill their section");
    int s = 0;
    for (const TLineNote& note : line) {
      // The side follows the half bar of the onset, not the count of notes: an onset at 0 goes
      // left, one at 8 goes right, and rests count too.
      if (note.midi >= 0)
        Add(TInstrument::BELL, Beat(s), note.sixteenths * SIXTEENTH, note.midi, 0.6f,
            (s / 8) % 2 ? 0.5f : -0.5f, 0.1f);
      s += note.sixteenths;
    }
  }

  // One bar of drums. Patterns have one character per sixteenth: 'x' a hit,
  // 'g' a soft (ghost) hit, 'o' an open hi-hat, '.' nothing.
  void Drums(const TSection& section, int bar, bool fill) {
    // Pattern reads exactly 16 characters without looking for the end of the string, so each
    // pattern must be that long. These blanks stand for the parts a groove leaves out.
    const char* kick = "................";
    const char* snare = "................";
    const char* hats = "................";
    const char* shaker = "................";
    const int first = bar * BAR;
    switch (section.groove) {
      case TGroove::FULL:
        // In a fill bar the kick gives up its hit on step 10, leaving room for the snare's run.
        kick = fill ? "x.....x........." : "x.....x...x.....";
        snare = fill ? "....x......ggxxx" : "....x.......x...";
        hats = "x.xgx.x.x.xgx.o.";
        if (bar == 0) Add(TInstrument::OPEN_HAT, Beat(first), 0, 0, 0.8f, 0);  // a crash
        break;
      case TGroove::HALF:
        kick = "x.........x.....";
        snare = fill ? "........x...gxxx" : "........x.......";
        hats = "g.g.g.g.g.g.g.g.";
        shaker = ".g.g.g.g.g.g.g.g";
        break;
      // The intro builds up: bars count from 0, so the hats join in the third bar and the kick in
      // the fourth.
      case TGroove::INTRO:
        shaker = ".g.g.g.g.g.g.g.g";
        if (bar >= 2) hats = "g.g.g.g.g.g.g.g.";
        if (bar == 3) kick = "x.......x.......";
        if (fill) snare = "............ggxg";
        break;
      // The outro thins out the other way: after two bars only the shaker is left.
      case TGroove::OUTRO:
        shaker = ".g.g.g.g.g.g.g.g";
        if (bar < 2) {
          hats = "g.g.g.g.g.g.g.g.";
          kick = "x.......x.......";
        }
        break;
    }
    Pattern(kick, TInstrument::KICK, first, 0.0f);
    Pattern(snare, TInstrument::SNARE, first, 0.05f);
    Pattern(hats, TInstrument::HAT, first, 0.25f);
    Pattern(shaker, TInstrument::SHAKER, first, 0.3f);
  }

  void Pattern(const char* steps, TInstrument instrument, int first, float pan) {
    for (int i = 0; i < BAR; ++i) {
      const char c = steps[i];
      if (c == '.') continue;
      // An 'o' changes the instrument for that one step, so open and closed hats share a pattern.
      const TInstrument played = c == 'o' ? TInstrument::OPEN_HAT : instrument;
      const float velocity = c == 'g' ? 0.45f : c == 'o' ? 0.6f : 1.0f;
      Add(played, Beat(first + i), 0, 0, velocity, pan, 0.15f);
    }
  }

  std::vector<TEvent>& events_;
  TNoise humanise_;
  // Goes up by one with each event, so equal notes still get different seeds.
  uint32_t nextSeed_ = 1;
  double start_ = 0;
};

}  // namespace

std::vector<TLineNote> ParseLine(const std::string& line) {
  std::vector<TLineNote> notes;
  std::istringstream in(line);
  std::string token;
  while (in >> token) {
    const auto [name, length] = SplitToken(token);
    if (name == "r") {
      notes.push_back({-1, length});
      continue;
    }
    size_t pos = 0;
    const int pc = ReadPitchClass(name, pos);
    // The cast matters because std::isdigit is undefined for negative char values.
    if (pos >= name.size() || !std::isdigit(static_cast<unsigned char>(name[pos])))
      throw std::runtime_error("note without octave: \"" + token + "\"");
    const int octave = std::stoi(name.substr(pos));
    // MIDI counts C-1 as 0, hence the + 1: "Bb5" is 12 * 6 + 10 = 82.
    notes.push_back({12 * (octave + 1) + pc, length});
  }
  return notes;
}

TSong BuildStargazer() {
  TSong song;
  song.title = "Stargazer";
  song.bpm = BPM;
  TComposer composer(song.events);
  int bars = 0;
  for (const TSection& section : SECTIONS) {
    // A bar has four beats, so the section after the four-bar intro starts at beat 16.
    composer.Section(section, bars * 4.0);
    bars += section.bars;
  }
  song.beats = bars * 4;
  return song;
}

}  // namespace snd
