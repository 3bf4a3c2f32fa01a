// The colours of the front end's widgets, shared by the menus, the
// dialogues and the boxes that the front end draws round its screens.
#pragma once

#include "render/colour.h"

// The box round a menu, a dialogue or a screen's panel, drawn at BOX_ALPHA;
// a dialogue that waits behind another has its box dimmed.
constexpr TColour BOX_LIT{255, 128, 128};
constexpr TColour BOX_DIMMED{127, 64, 64};
constexpr float BOX_ALPHA = 0.8f;
// A button or other part: under the pointer, plain, and in a dialogue that
// waits behind another.
constexpr TColour PART_LIT{50, 200, 100};
constexpr TColour PART_PLAIN{100, 100, 150};
constexpr TColour PART_DIMMED{50, 50, 75};
// The pictures on the parts of a dialogue that waits behind another.
constexpr TColour OVERLAY_DIMMED{64, 64, 64};
