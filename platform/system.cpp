/*
 * Gives the program free functions for system services, most of which forward to the object from
 * Backend(), so that callers need not know which backend runs. Error output and the memory count
 * go straight to the C library instead.
 */
#include "platform/system.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

namespace plat {

uint32_t Millisecs() {
  return Backend().Millisecs();
}

void Delay(int ms) {
  // Zero and negative delays return at once without reaching the backend.
  if (ms > 0) Backend().Delay(ms);
}

void PollSystem() {
  Backend().PollEvents();
}

bool AppSuspended() {
  // Polling first makes the answer include events that were still waiting.
  Backend().PollEvents();
  return Backend().Suspended();
}

bool AppTerminate() {
  Backend().PollEvents();
  return Backend().TerminateRequested();
}

void MessageBox(const std::string& title, const std::string& text) {
  if (GetEnv("QUARMOTH_MESSAGEBOX") == "stderr") {
    ErrorOutput(title + ": " + text);
    return;
  }
  Backend().MessageBox(title, text);
}

void ErrorOutput(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

void End(int status) {
  Backend().End(status);
  std::abort();  // a backend's End never returns
}

size_t MemoryAllocated() {
  struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps separately are counted only in hblkhd, so the heap figure alone
  // would miss them.
  return info.uordblks + info.hblkhd;
}

std::string GetEnv(const std::string& name) {
  return Backend().GetEnv(name);
}

}  // namespace plat
