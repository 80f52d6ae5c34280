#pragma once
// The game's one random source. Seeded once per run; headless runs pass a seed so every run of a
// script draws the same numbers.
#include <cstdint>

namespace engine::Random {

void InitState(uint64_t seed);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);

}  // namespace engine::Random
