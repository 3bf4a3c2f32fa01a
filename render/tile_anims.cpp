#include "render/tile_anims.h"

#include <algorithm>

#include "cave/map_codes.h"
#include "media/assets.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "startup/config_paras.h"
#include "startup/fatal.h"
#include "startup/log.h"
#include "startup/paths.h"

std::vector<std::unique_ptr<TAnim>> TAnim::animList;
TAnim* tileAnims[NUM_TILE_ANIMS];

namespace {

constexpr int MAX_TILE_FRAMES = 125;  // with the code, delay and count: 128 values

// The animation of a table line, or none (logged) when the line is unusable:
// a code without a map code, or a frame count the line does not hold.
std::unique_ptr<TAnim> ParseLine(const std::string& line) {
  const int count = GetConfigParas(line);
  const int code = tempVars[0], frames = tempVars[2];
  if (count < 3 || code < 0 || code >= NUM_TILE_ANIMS || frames < 1 || frames > MAX_TILE_FRAMES ||
      count < 3 + frames) {
    WriteLog("  Not a usable tile animation");
    return nullptr;
  }
  auto anim = std::make_unique<TAnim>();
  anim->obj = code;
  anim->frame = 0;
  anim->frameDelay = tempVars[1];
  anim->numFrames = frames;
  anim->frameTime = anim->frameDelay;
  anim->anim.assign(tempVars + 3, tempVars + 3 + frames);
  return anim;
}

}  // namespace

bool ReadTileAnims(const std::string& path) {
  std::fill(std::begin(tileAnims), std::end(tileAnims), nullptr);
  TAnim::animList.clear();
  WriteLog("Reading tile animation data...");
  std::unique_ptr<plat::TReadStream> in = plat::TReadStream::Open(path);
  if (!in) {
    WriteLog("  Failed to open tile animation file");
    return false;
  }
  // An empty file still gives one (empty) line.
  do {
    const std::string line = in->ReadLine();
    WriteLog("  " + line);
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    // A bad row refuses the table, as a missing one does.
    std::unique_ptr<TAnim> anim = ParseLine(line);
    if (!anim) return false;
    // A later line for the same code replaces the earlier one.
    tileAnims[anim->obj] = anim.get();
    TAnim::animList.push_back(std::move(anim));
  } while (!in->Eof());
  in.reset();
  if (!tileAnims[GLOOP] || !tileAnims[PAD_TARGET]) {
    WriteLog("  The gloop or pad-target animation is missing");
    return false;
  }
  WriteLog("  Done");
  return true;
}

void TAnim::Init() {
  if (ReadTileAnims(pathGameData + "Gfx/tileData.ini")) return;
  DropLogFile();
  // As for the character animations, the pointer stays as it was.
  FatalError("Failed to initialise tile animations", false);
}

void TAnim::Update() {
  for (const auto& a : animList) {
    // A delay of 0 or less never counts down: the first frame stays.
    if (a->frameDelay <= 0) continue;
    if (--a->frameTime > 0) continue;
    a->frameTime = a->frameDelay;
    if (++a->frame >= a->numFrames) a->frame = 0;
  }
}

void TAnim::Draw(int x, int y) {
  if (anim.empty()) return;
  plat::DrawImage(imgAnimTiles, float(x), float(y), anim[frame]);
}
