// Earth and gloop are drawn from signed distances (positive inside the
// material, in pixels), so that the quarter frames of neighbouring cells meet
// without a seam. Shared with the static tiles of map64.
#pragma once

#include "canvas.h"

namespace art {

// Distance into the rounded region {u >= a, v >= a} whose corner has radius r.
double InsideRoundedCorner(double u, double v, double a, double r);
// Distance outside the region {u <= a, v <= a} whose corner has radius r.
double OutsideRoundedNotch(double u, double v, double a, double r);

// The soil colour at a point of a cell (period 64), before edge shading.
TColour SoilAt(double x, double y);
// Lit material at signed distance `sd` with the outward edge direction
// (nx, ny): a rim bevel that catches the light, a dark outline at the edge.
TColour ShadeEdge(TColour base, double sd, double nx, double ny, double bevel, double strength);
// Gloop colour at a point of a quarter frame, at signed distance `sd` (its
// mottle repeats every 32 pixels, as the frames do).
TColour GloopAt(double x, double y, double sd, double nx, double ny);

}  // namespace art
