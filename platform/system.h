// System services: the millisecond clock, delays, system events, the
// application's suspended and terminate flags, the modal message box, the
// error output, ending the program and memory in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

uint32_t Millisecs();
void Delay(int ms);
// Takes in the waiting system events (input, focus, window close).
void PollSystem();
// True while the application is in the background (focus lost, minimised).
bool AppSuspended();
// True once the user asked to close the window or SIGTERM arrived.
bool AppTerminate();
// A modal message box with one button. When QUARMOTH_MESSAGEBOX=stderr is
// set in the environment (unattended runs) the text goes to the error output
// instead, so nothing waits for a click.
void MessageBox(const std::string& title, const std::string& text);
void ErrorOutput(const std::string& text);  // one line on the error output
// Ends the program with the status. Headless, this throws TProgramEnded.
[[noreturn]] void End(int status);
struct TProgramEnded {
  int status;
};
// The game's way out when the connection to the display is lost (the X
// server ended): called once, and expected to end the program; the drawing
// surface is gone by then and closing it does nothing.
void SetDisplayLostHandler(void (*handler)());
bool DisplayLost();
// Bytes the program has allocated.
size_t MemoryAllocated();
std::string GetEnv(const std::string& name);  // "" when unset

}  // namespace plat
