#include "cave/random.h"

#include <random>

namespace {

// Default construction is the reference generator seeded with 5489, which
// is what a draw before any seeding must give.
std::mt19937 generator;

}  // namespace

void SeedRand(int32_t seed) {
  generator.seed(static_cast<uint32_t>(seed));
}

uint32_t Rand32() {
  return static_cast<uint32_t>(generator());
}

int RandMax(int n) {
  if (n == 0) return 0;
  return static_cast<int>(Rand32() % static_cast<uint32_t>(n));
}

int RandRange(int lo, int hi) {
  const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
  const uint32_t draw = Rand32();
  // A span of 0 is the whole 32-bit range: every draw is in it.
  const uint32_t offset = span == 0 ? draw : draw % span;
  return static_cast<int>(static_cast<uint32_t>(lo) + offset);
}
