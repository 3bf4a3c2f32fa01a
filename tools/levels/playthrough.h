// Plays levels of a set without a window through the game's own code: the
// real property tables, character and tile animations and pictures (the
// monsters' contacts are tested on the pictures' shapes) from a data
// folder, on the headless backend, a level started by the game's start of a
// level and run by the main loop's logic tick, and the player steered
// either by a recording (auto-play, or the demo) or by held keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cave/level_set.h"
#include "cave/recorder.h"

namespace playthrough {

// Installs the headless machine and loads what the cave needs from the data
// folder (ending with "/"). False, with the reason, when a file is missing.
bool SetUp(const std::string& dataFolder, std::string* why);
// Releases the cave, the player, the sets and the inhabitants.
void TearDown();

// How a level is played: a level of the playing set, a lesson, or the demo.
enum class TMode { game, tutorial, demo };

// Starts level `index` (0-based) of the set in the mode as the menus start
// one, with the random generator seeded just before, and plays through its
// intro (fire once its text is shown) to the first tick of play. The set
// becomes the mode's set.
void StartLevel(const TLevelSet& set, int index, TMode mode, uint32_t seed);
// Hands the recording to the player: auto-play in a game or lesson, the demo
// recording in the demo.
void CueRecording(const TGameRecorder& recording, TMode mode);

// One tick of the main loop's logic.
void Tick();

// Where a level stands.
struct TState {
  bool completed = false;  // the player has walked into the open exit
  int death = 0;           // deathNone, deathKilled or deathTimeOut
  int x = 0, y = 0;        // the player's cell
  int time = 0;            // seconds left on the level clock
  int tasks = 0;           // tasks left
  int gems = 0;            // gems left
};
TState State();
// The running cave as rows of source characters, the player as '@',
// pulsators as '&' and monsters as 'M'; for reports.
std::string Picture();

// The result of a recording played from the start of a level: the state
// when the level was completed, the player died, or the recording ran out
// (with two seconds of standing after its end).
struct TOutcome {
  TState state;
  int ticks = 0;
};
TOutcome PlayRecording(const TLevelSet& set, int index, TMode mode, uint32_t seed,
                       const TGameRecorder& recording);

// Reads a recording file (the demo file's format) into a recorder; false
// when it cannot be read.
bool ReadRecording(const std::string& path, TGameRecorder& recording);
// The file image of a recording, up to and with its end mark.
std::vector<uint8_t> RecordingBytes(const TGameRecorder& recording);

}  // namespace playthrough
