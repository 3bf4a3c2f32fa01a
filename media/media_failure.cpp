/*
 * Saves the configuration if asked, then passes the message to FatalError.
 */
#include "media/media_failure.h"

#include "startup/config.h"
#include "startup/fatal.h"

void MediaFailure(const std::string& text, bool afterStartUp) {
  if (afterStartUp) SaveConfig();
  FatalError(text);
}
