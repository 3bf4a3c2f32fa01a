// The loading screen shown while the media load at the first start: the
// title picture on its tiled background, a status line and a progress bar,
// with the footer that also closes every frame of the intro.
#pragma once

// Bar steps done; only UpdateLoadingBar changes it, so the bar runs once
// per start of the program.
extern float loadingProgress;
// Bar steps in all: 27 images and 20 sounds, one more with musicCache.
extern int filesToLoad;

// The maker's web address, shown in the footer.
inline constexpr const char* MAKER_ADDRESS = "www.korvane.example";

// With show not 0: one more step done, and a loading frame drawn and
// presented. With show 0 nothing happens. Returns 0.
int UpdateLoadingBar(int show, int caching);
// Draws and presents one complete loading frame. Returns 0.
int LoadingScreen(float progress, int caching);
// A one-pixel white frame round a black gap round the bar picture stretched
// over the inner area, the part beyond value / maximum shaded by translucent
// black. Leaves the colour white, the scale 1 and the alpha as it found it.
// Returns 0.
int ProgressBar(int x, int y, float w, float h, float value, float maximum);
// Draws the footer in black, puts the colour back to white and presents the
// frame with the default synchronisation of the screen's rate. Returns 0.
int DrawUrlVersion();
