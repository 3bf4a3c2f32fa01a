// libFuzzer target for the level-set reader. Each input is read twice: as
// it stands, and as the plain content of a file (scrambled first, so that
// the reader unscrambles it back and the fuzzer's choices reach the level
// records). Neither may read or write out of bounds, and a set that is
// accepted must write back to a file that is accepted again unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cave/level_set.h"
#include "level_set_inputs.h"

// The scrambler re-seeds the random generator from the clock; the fuzz
// build has no backend, so the clock stands still.
namespace plat {
uint32_t Millisecs() {
  return 0;
}
}  // namespace plat

namespace {

void ReadAndRewrite(std::vector<uint8_t> bytes) {
  std::unique_ptr<TLevelSet> set = TLevelSet::FromBytes(std::move(bytes), nullptr);
  if (!set) return;
  const std::vector<uint8_t> written = set->ToBytes();
  if (written.empty()) std::abort();
  std::unique_ptr<TLevelSet> again = TLevelSet::FromBytes(written, nullptr);
  if (!again || again->ToBytes() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TryAsFileAndAsContent(data, size,
                        [](const std::vector<uint8_t>& bytes) { ReadAndRewrite(bytes); });
  return 0;
}
