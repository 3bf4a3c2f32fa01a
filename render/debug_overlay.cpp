// The debug overlay of F11: the frame rate, memory, the tick batch and the
// times of logic and drawing, the audio driver and the game recorder's
// position, in the built-in font, shadowed so that it reads on any
// background.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cave/recorder.h"
#include "loop/loop.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "render/frame.h"

namespace {

std::vector<std::pair<int, std::string>> DebugLines(uint32_t renderStart) {
  const uint32_t now = plat::Millisecs();
  std::vector<std::pair<int, std::string>> lines = {
      {20, "FPS: " + std::to_string(FPS)},
      {35, "Mem: " + std::to_string(plat::MemoryAllocated() / 1024) + "K (" +
               std::to_string(maxMem / 1024) + "K)"},
      {50, "Cyc: " + std::to_string(logicCycles)},
      {65, "Log: " + std::to_string(logicTime) + "ms"},
      {80, "Ren: " + std::to_string(now - renderStart) + "ms"},
      {95, "Tot: " + std::to_string(now - uint32_t(logicStartTime)) + "ms"},
      {110, "Aud: " + plat::AudioDriverName()},
  };
  if (bufferGame) {
    lines.push_back({155, "Idx: " + std::to_string(bufferGame->index)});
    lines.push_back({170, "Cnt: " + std::to_string(bufferGame->count)});
    lines.push_back({185, "LIx: " + std::to_string(bufferGame->lastIndex)});
  }
  return lines;
}

}  // namespace

void DrawDebugOverlay(uint32_t renderStart) {
  const auto lines = DebugLines(renderStart);
  plat::SetColor(0, 0, 0);
  for (const auto& [y, text] : lines) plat::DrawText(text, 1.0f, float(y + 1));
  plat::SetColor(255, 255, 255);
  for (const auto& [y, text] : lines) plat::DrawText(text, 0.0f, float(y));
}
