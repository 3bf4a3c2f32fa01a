// The game's one random generator, MT19937, shared by every draw and by the
// file scramblers, which re-seed it.
#pragma once

#include <cstdint>

// Seeds with the 32-bit pattern of `seed`.
void SeedRand(int32_t seed);
// The next 32-bit output; an unseeded generator starts as if seeded with 5489.
uint32_t Rand32();
// 0..n-1: one draw modulo n, both unsigned. n of 0 gives 0 and draws nothing.
int RandMax(int n);
// lo..hi, both included: lo + one draw modulo (hi - lo + 1), unsigned.
int RandRange(int lo, int hi);
