// SDL scancodes to the virtual-key codes the game uses. Keys are named by
// their physical place: each scancode gives the code of the key in that
// place on a US keyboard, whatever layout the desktop uses; the game's own
// key maps give the names.
#pragma once

#include <SDL_scancode.h>

namespace plat {

// The virtual-key code (1..254) of the key, or 0 for a key the game has no
// code for.
int VirtualKeyFromScancode(SDL_Scancode scancode);

}  // namespace plat
