// The overview map's drawing helper.
#pragma once

// A one-pixel outline covering exactly w x h pixels from (x, y), in the
// current colour and from the current origin: four lines, each with its end
// pixel.
int DrawOutline(int x, int y, int w, int h);
