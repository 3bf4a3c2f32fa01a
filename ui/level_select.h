// The starting-level select: a numbered button for every level of levelSet
// the current profile may start on (those it completed and the one after),
// a plain number for every later level, "Start on 1" and "Back"; or a
// message box saying why no game can start. The front end calls
// CreateLevelSelectDialogue as it enters STATE_LEVEL_SELECT and
// CheckLevelSelectScreen once per tick until a level is chosen.
#pragma once

// Opens the refusal box or the dialogue. Result 0.
int CreateLevelSelectDialogue();
// The chosen level counted from 1, or 0 while none is chosen and after
// going back to the play menu (STATE_START_MENU, the backdrop fading out
// and the background cave running again).
int CheckLevelSelectScreen();
