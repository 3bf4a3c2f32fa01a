// The level-set fuzz targets try each input as the file it is and,
// scrambled first, as the plain content of one, so that the fuzzer's
// choices reach the level records through the unscrambling.
#pragma once

#include <cstdint>
#include <vector>

#include "cave/level_set.h"

template <class TTry>
void TryAsFileAndAsContent(const uint8_t* data, size_t size, TTry&& tryBytes) {
  std::vector<uint8_t> bytes(data, data + size);
  tryBytes(bytes);
  if (size > size_t(NUM_LEVELS_OFFSET)) {
    plat::TBank bank;
    bank.Bytes() = std::move(bytes);
    Encode(bank, bank.PeekByte(NUM_LEVELS_OFFSET), int(size));
    tryBytes(bank.Bytes());
  }
}
