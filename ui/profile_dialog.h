// The profile manager: a list of the profile names with Load, Create,
// Rename, Delete and Done, asking and refusing through the message and
// text-entry boxes. The front end calls CreateProfileDialogue when it enters
// STATE_PROFILES and CheckProfileDialogue once per tick while it stays there;
// leaving returns to the play menu in STATE_START_MENU.
#pragma once

// Opens the dialogue with no row selected. Result 0.
int CreateProfileDialogue();
// One tick of the dialogue and of the box open over it. Result 0.
int CheckProfileDialogue();
