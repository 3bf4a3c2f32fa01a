// The solution recorder and checker of the level-set tool.
//
//   record <set.txt> <level> <moves> <out.dat> [--seed N] [--check A-B] [--mode M]
//   play   <set.txt> <level> <in.dat> [--seeds A-B] [--mode M]
//
// record plays the moves script on level <level> (1-based) of the set with
// the random generator seeded N (default 1), as a user holding the keys
// would, records the attempt with the game's recorder and writes the
// recording; then it plays the recording back with the seeds A..B (default
// N..N) and reports each. An attempt that does not complete the level (the
// player dies, a step stays blocked or the moves end first) is written as
// well, up to where it ended, and record fails: such a recording shows a way
// that must not finish a level. play only plays a recording back. The mode is
// game (default), tutorial or demo; a demo is recorded as a game and played
// back as the demo.
//
// A moves script holds words separated by spaces or lines; '#' starts a
// comment to the end of the line:
//   R  L  U  D     one step (held until it can be taken), or Rn for n steps
//   @x,y           a walk to the cell by a shortest way through cells open
//                  to the player, found again before each step; it avoids
//                  skulls, arrows, transporters, pads, blockades and the exit
//                  unless the cell is the one walked to
//   wN             wait: the step under way ends, then N updates standing
//                  (200 updates a second)
// A recording always starts with a standing update, since the first entry
// of a recording cannot hold a step.
#pragma once

#include <string>
#include <vector>

// The whole file as text; false when it cannot be read.
bool ReadText(const std::string& path, std::string& text);

int RecordCommand(const std::vector<std::string>& args);
int PlayCommand(const std::vector<std::string>& args);
