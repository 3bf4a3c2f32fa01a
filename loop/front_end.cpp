// The front end's share of a tick while the front end is shown: the mouse
// sample, then the handler of the current state. The states' handlers come
// with the menus and dialogs; until then the front end only samples the
// mouse.
#include "loop/loop.h"

void UpdateFrontEnd() {
  GetMouse();
}
