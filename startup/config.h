// The configuration file "config.ini" in the per-user product folder: the
// display, sound and pointer settings and the last profile, read once at
// start-up and written once at a normal quit.
#pragma once

// Reads the file and applies every value in its range. After a run that did
// not end normally the saved display mode, full-screen choice and renderer
// give way to fixed defaults. May switch the current profile.
void LoadConfig();
// Writes the file by replace-by-rename, then the keyboard-layout choice and
// the profiles; each of the three saves stands on its own.
void SaveConfig();
