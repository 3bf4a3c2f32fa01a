// The desktop's mode and the display, sound and pointer settings that the
// configuration file keeps from one run to the next.
#pragma once

#include <array>
#include <string>

// The desktop's mode, read once at start-up.
extern int deskWidth;
extern int deskHeight;
extern int deskDepth;
extern int deskHertz;
extern float deskAspect;  // deskWidth / deskHeight

// Settings, with their start values in ResetSettings.
extern int fullscreen;     // 1 full screen, 0 window
extern int autoResize;     // fit a full screen to the desktop's aspect once
extern int vSync;          // the page flip waits for the vertical blank
extern int customCursors;  // the game's own pointer in full screen
extern float HUDalpha;     // 0..1
extern int showDust;       // the cave's dust layer
extern float fxVolume;     // 0..1
extern float musicVolume;  // 0..1
extern int musicCache;     // written to the file, never read back
extern int musicSeq;       // written to the file, never read back

// Renderers: the names, the chosen one and which are present.
constexpr int GFX_DRIVERS = 2;
extern const std::array<std::string, GFX_DRIVERS> gfxDrivers;
extern int gfxDriver;  // index into gfxDrivers
extern int openGL;     // 1 when the OpenGL 2D driver is available
extern int directX;    // stays 0: this platform has no second renderer

// Puts every setting above back to its start value (fullscreen and
// autoResize to 0; start-up then chooses them from the desktop).
void ResetSettings();
