// Plays a song into a stereo loop: every note rendered and placed, with
// notes that ring past the end wrapped round to the start, then echo and
// room added over the loop in its steady state.
#pragma once

#include "score.h"
#include "space.h"

namespace snd {

// Renders the song's loop, its peak at `peakDb` dBFS. The result is
// exactly `song.beats` beats long and joins its own start seamlessly.
TStereo RenderSong(const TSong& song, float peakDb);

}  // namespace snd
