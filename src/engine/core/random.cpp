/*
 * Draws integers and floats from one process-wide 64-bit Mersenne Twister, seeded from the steady
 * clock on first use until InitState reseeds it.
 */
#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace engine::Random {
namespace {
std::mt19937_64& generator() {
  static std::mt19937_64 g(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return g;
}
}  // namespace

void InitState(uint64_t seed) { generator().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator());
}

}  // namespace engine::Random
