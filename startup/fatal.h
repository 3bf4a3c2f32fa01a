// The program's fatal exits during start-up and media loading.
#pragma once

#include <string>

inline constexpr const char* GAME_TITLE = "Quarmoth";
// The exit status of every fatal route but the key-map one.
constexpr int FATAL_EXIT_STATUS = 1;

// Closes the graphics, shows the pointer (unless told not to: the
// character animation table fails that way), shows the message box with the
// text and ends the program with FATAL_EXIT_STATUS. The log stays as it is,
// so the next start sees the marker.
[[noreturn]] void FatalError(const std::string& text, bool showPointer = true);
