// The end of the program when the screen cannot be opened or a font, image
// or sound the game needs cannot be loaded.
#pragma once

#include <string>

// Ends the program by the fatal route with the message. After start-up (a
// change of display mode, a reload of the sounds) the configuration and the
// profiles are saved first, so that a failed change never costs the player
// the settings and progress of the run.
[[noreturn]] void MediaFailure(const std::string& text, bool afterStartUp);
