/*
 * Defines the desktop and settings variables and restores the settings' start values.
 */
#include "startup/settings.h"

int deskWidth = 0;
int deskHeight = 0;
int deskDepth = 0;
int deskHertz = 0;
float deskAspect = 0;

int fullscreen = 0;
int autoResize = 0;
int vSync = 1;
int customCursors = 1;
float HUDalpha = 0.7f;
int showDust = 1;
float fxVolume = 0.7f;
float musicVolume = 0.4f;
int musicCache = 0;
int musicSeq = 0;

const std::array<std::string, GFX_DRIVERS> gfxDrivers = {"OpenGL", "Direct X"};
int gfxDriver = 0;
int openGL = 0;
int directX = 0;

// Desktop values, openGL and directX are left alone. Each start value is repeated at its
// definition, so change both together.
void ResetSettings() {
  fullscreen = 0;
  autoResize = 0;
  vSync = 1;
  customCursors = 1;
  HUDalpha = 0.7f;
  showDust = 1;
  fxVolume = 0.7f;
  musicVolume = 0.4f;
  musicCache = 0;
  musicSeq = 0;
  gfxDriver = 0;
}
