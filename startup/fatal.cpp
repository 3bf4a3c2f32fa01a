/*
 * Reports a fatal error, closing the graphics before the message box appears.
 */
#include "startup/fatal.h"

#include "platform/display.h"
#include "platform/system.h"

void FatalError(const std::string& text, bool showPointer) {
  plat::EndGraphics();
  if (showPointer) plat::ShowMouse();
  plat::MessageBox(GAME_TITLE, text);
  plat::End(FATAL_EXIT_STATUS);
}
