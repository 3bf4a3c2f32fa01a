// The input recorder: the player's movement decisions as a run-length list,
// recorded while the user plays and played back for auto-play after a lost
// life, and for the demo from the shipped recording "Trainers/Demo.dat".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Direction codes of an entry: no step, or the bits of the step, or the end.
enum : int { REC_NONE = 0, REC_UP = 1, REC_DOWN = 2, REC_LEFT = 4, REC_RIGHT = 8, REC_END = 255 };

// The demo recording, in the shipped levels folder.
inline constexpr const char* DEMO_FILE = "Trainers/Demo.dat";
// A record of the demo file: the code byte and the run length (int32, LE).
constexpr int DEMO_RECORD_SIZE = 5;

class TGameRecorder {
 public:
  // Entries, the end mark included. Recording keeps the last entry free for
  // the end mark, so a full recording still ends where it stopped.
  static constexpr int SIZE = 6000;

  int bufferCount[SIZE] = {};  // run length of each entry
  uint8_t buffer[SIZE] = {};   // direction code of each entry
  int index = 0;               // the current entry
  int count = 0;               // decisions counted so far in it
  int lastIndex = 0;           // the entry current at the last end mark

  // An empty recorder; with load non-zero it also reads the demo file.
  static std::unique_ptr<TGameRecorder> Init(int load);
  // Reads a demo file into the entries; a missing file gives an empty demo.
  void LoadDemo(const std::string& path);

  // Starts an empty recording; lastIndex stays.
  void Reset();
  // Adds one decision: the step taken on each axis, -1, 0 or +1.
  void Record(int horizontal, int vertical);
  // Closes the recording after the last decision.
  void MarkEnd();
  // Rewinds for playback; with auto-play on, the player follows it.
  void Cue();
  // Plays back one decision into the steps (left as the caller set them
  // where the entry has no step); clears the auto flag at the end mark.
  void Get(float& horizontal, float& vertical, int& autoFlag);
  // The replay speed, refused above 1 from 30 entries before the end mark.
  void SetSpeed(int speed);
};

// The attempt being played, and the demo recording.
extern std::unique_ptr<TGameRecorder> bufferGame;
extern std::unique_ptr<TGameRecorder> bufferDemo;
