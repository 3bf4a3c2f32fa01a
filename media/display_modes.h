// The table of display modes the game accepts, built once at start-up from
// the platform's list, the screen mode in use, and the rules that choose
// among the modes.
#pragma once

#include <array>
#include <string>
#include <vector>

// Columns of a mode row.
enum : int { MODE_WIDTH = 0, MODE_HEIGHT = 1, MODE_DEPTH = 2, MODE_HERTZ = 3 };
using TModeRow = std::array<int, 4>;

// One row per mode the platform lists (at least one); only the first
// gfxCntModes rows hold modes, ascending by width, height, depth and rate.
extern std::vector<TModeRow> gfxModes;
extern int gfxCntModes;
extern int gfxCurMode;  // the selected row, -1 for none

// The mode in which the screen is open or is to be opened.
extern int scrWidth;
extern int scrHeight;
extern int scrDepth;
extern int scrHertz;

// Fills and sorts the table from the platform's modes (width 1024 or more,
// height 720 to 1200, rate 60 or more or 0, no duplicates), logging each
// stored mode; a table left empty gets the desktop's mode as its one row.
// Then chooses the starting mode into gfxCurMode and the screen values and
// logs it. Needs the desktop values and fullscreen. Returns 0.
int StoreGraphicsModes();
// The first row whose width, height and depth equal the arguments and whose
// rate equals `rate` or is 0; -1 when none does.
int FindGraphicsMode(int width, int height, int depth, int rate);
// Chooses a mode from the desktop into the screen values: row 0's size in a
// window, the desktop's mode in full screen up to 1200 high, else the row
// nearest the desktop's aspect. Returns its row, or -1 when not stored.
int FindAspect();
// The stored row nearest to a mode: the smallest difference of width plus
// height, then the same depth, then the nearest rate, the first row on a
// tie; -1 only for an empty table. It stands in for a mode the table lacks.
int NearestGraphicsMode(int width, int height, int depth, int rate);
// "1024x768x32 @ 60hz", as the log shows a mode.
std::string ModeText(int width, int height, int depth, int hertz);
