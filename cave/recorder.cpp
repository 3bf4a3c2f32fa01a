#include "cave/recorder.h"

#include <vector>

#include "cave/player.h"
#include "loop/input.h"
#include "platform/files.h"
#include "startup/controls.h"
#include "startup/paths.h"

std::unique_ptr<TGameRecorder> bufferGame;
std::unique_ptr<TGameRecorder> bufferDemo;

namespace {

// Replays run at normal speed over their last entries before the death.
constexpr int SLOW_DOWN_ENTRIES = 30;

int CodeOf(int horizontal, int vertical) {
  int code = REC_NONE;
  if (vertical < 0) code += REC_UP;
  if (vertical > 0) code += REC_DOWN;
  if (horizontal < 0) code += REC_LEFT;
  if (horizontal > 0) code += REC_RIGHT;
  return code;
}

}  // namespace

std::unique_ptr<TGameRecorder> TGameRecorder::Init(int load) {
  auto recorder = std::make_unique<TGameRecorder>();
  if (load) recorder->LoadDemo(pathLevelsBackup + DEMO_FILE);
  return recorder;
}

void TGameRecorder::LoadDemo(const std::string& path) {
  std::unique_ptr<plat::TReadStream> in;
  if (plat::FileType(path) == plat::FILETYPE_FILE) in = plat::TReadStream::Open(path);
  if (!in) {
    buffer[0] = REC_END;  // an empty demo: the player never moves
    return;
  }
  // No more records than fit with an end mark after them; the rest of a
  // longer file is never read, and a partial record at its end is dropped.
  plat::TBank bank(size_t(SIZE - 1) * DEMO_RECORD_SIZE);
  bank.Resize(in->ReadBytes(bank.Bytes().data(), bank.Size()));
  const size_t records = bank.Size() / DEMO_RECORD_SIZE;
  for (size_t i = 0; i < records; ++i) {
    const size_t at = i * DEMO_RECORD_SIZE;
    buffer[i] = uint8_t(bank.PeekByte(at));
    bufferCount[i] = bank.PeekInt(at + 1);
    if (buffer[i] == REC_END) return;
  }
  // A recording that ends without its mark stops where its records do,
  // instead of playing on through the empty rest of the buffer.
  buffer[records] = REC_END;
}

void TGameRecorder::Reset() {
  index = 0;
  count = 0;
  buffer[0] = REC_NONE;
  bufferCount[0] = 0;
}

void TGameRecorder::Record(int horizontal, int vertical) {
  if (index >= SIZE) return;  // full
  const int code = CodeOf(horizontal, vertical);
  if (code == buffer[index]) {
    ++count;
    return;
  }
  bufferCount[index] = count;
  if (index + 1 >= SIZE - 1) {
    // The last entry stays for the end mark: the recording stops here, and
    // a replay of it ends at this point.
    index = SIZE;
    return;
  }
  ++index;
  buffer[index] = uint8_t(code);
  count = 1;
}

void TGameRecorder::MarkEnd() {
  if (index <= SIZE - 2) {
    lastIndex = index;
    bufferCount[index] = count;
    ++index;
  } else {
    // A full recording, or one played on to its last entry: the entry
    // before the last keeps its run and the last becomes the end mark.
    lastIndex = SIZE - 2;
    index = SIZE - 1;
  }
  buffer[index] = REC_END;
}

void TGameRecorder::Cue() {
  index = 0;
  count = 0;
  if (autoPlay != 0 && player) player->isAuto = 1;
}

void TGameRecorder::Get(float& horizontal, float& vertical, int& autoFlag) {
  if (index >= SIZE) {
    horizontal = 0;
    vertical = 0;
    autoFlag = 0;
    autoSpeed = 1;
    FlushAll();
    return;
  }
  const int code = buffer[index];
  if (code == REC_END) {
    autoFlag = 0;
    autoSpeed = 1;
    FlushAll();
  } else {
    if (code & REC_UP) {
      vertical = -1.0f;
    } else if (code & REC_DOWN) {
      vertical = 1.0f;
    }
    if (code & REC_LEFT) {
      horizontal = -1.0f;
    } else if (code & REC_RIGHT) {
      horizontal = 1.0f;
    }
  }
  ++count;
  if (autoFlag != 0 && count >= bufferCount[index]) {
    count = 0;
    ++index;
  } else if (autoFlag == 0) {
    // The end mark becomes an empty entry, where recording goes on.
    count = 0;
    buffer[index] = REC_NONE;
  }
  if (lastIndex != 0 && index >= lastIndex - SLOW_DOWN_ENTRIES) autoSpeed = 1;
}

void TGameRecorder::SetSpeed(int speed) {
  autoSpeed = index < lastIndex - SLOW_DOWN_ENTRIES ? speed : 1;
}
