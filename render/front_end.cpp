// The front end's layers of the frame. The state pictures, texts and
// widgets come with the menus and dialogs; until then the front end shows
// the cave behind it and the pointer.
#include "render/borders.h"
#include "render/frame.h"

void DrawFrontEnd() {
  DrawMouse();
}
