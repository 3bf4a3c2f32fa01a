// Loading every picture and bitmap font of the game into the globals of
// media/assets.h, with their handles and the glyph widths of the fonts.
#pragma once

#include <span>

#include "platform/image.h"

// Loads all images from pathGameData + "Gfx/". The first load (reload 0)
// hides the pointer in full screen, plays the intro after the title and
// intro pictures and advances the loading bar after each later file; a
// reload (after a change of display mode) does neither. A missing font ends
// the program with "Failed to load fonts", a missing sheet or picture (after
// every one has been tried) with "Failed to load graphics". The title and
// intro pictures may be missing. Returns 0.
int LoadMedia(int reload);

// The width of each glyph of a font: from the cell's left edge to just past
// its rightmost column holding a pixel with alpha, 0 for an empty cell.
// Entry 0, the space, gets spaceWidth. One entry per frame, at most.
void MeasureGlyphWidths(const plat::TImage& font, std::span<int> widths, int spaceWidth);
