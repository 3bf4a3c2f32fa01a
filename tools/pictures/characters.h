// The characters, shared by their sheets, the map markers, the task icons and
// the title pictures. Each draws into a 64 x 64 cell at its origin.
#pragma once

#include "canvas.h"

namespace art {

// Nubb facing the viewer, standing.
void DrawNubbPortrait(cairo_t* cr);
// A hatched monster facing the viewer, eyes painted in.
void DrawMonsterPortrait(cairo_t* cr);
// A pulsator at full size, `pulse` 0..1 through its beat.
void DrawPulsator(cairo_t* cr, double pulse);

}  // namespace art
