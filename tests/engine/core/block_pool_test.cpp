// The pool scenes' objects and components come from: blocks as aligned as the heap's, none
// overlapping another that is still taken, of any size (larger ones straight from the heap), and
// safe to give back in any order, over and over, as scene after scene comes and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

struct Taken {
  unsigned char* at;
  size_t size;
  unsigned char mark;
};

TEST(BlockPool, BlocksAreAlignedApartAndKeepWhatTheyHoldTillGivenBack) {
  std::mt19937 random(5);
  const size_t sizes[] = {1, 8, 16, 17, 200, 472, 1000, 1024, 1025, 5000};
  std::vector<Taken> taken;
  for (int round = 0; round < 6; ++round) {
    // A scene's worth taken (and filled), then most of it given back in a shuffled order.
    for (int i = 0; i < 4000; ++i) {
      const size_t size = sizes[random() % std::size(sizes)];
      auto* at = static_cast<unsigned char*>(BlockPool::Take(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % 16, 0u) << size;
      const auto mark = static_cast<unsigned char>(random());
      std::memset(at, mark, size);
      taken.push_back({at, size, mark});
    }
    std::shuffle(taken.begin(), taken.end(), random);
    const size_t keep = taken.size() / 10;  // a few live on (objects kept across scenes)
    for (size_t i = keep; i < taken.size(); ++i) {
      for (size_t b = 0; b < taken[i].size; ++b) ASSERT_EQ(taken[i].at[b], taken[i].mark) << "overwritten while taken";
      BlockPool::Give(taken[i].at, taken[i].size);
    }
    taken.resize(keep);
  }
  std::sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.at < b.at; });
  for (size_t i = 1; i < taken.size(); ++i) EXPECT_LE(taken[i - 1].at + taken[i - 1].size, taken[i].at) << "overlap";
  for (const Taken& t : taken) {
    for (size_t b = 0; b < t.size; ++b) ASSERT_EQ(t.at[b], t.mark);
    BlockPool::Give(t.at, t.size);
  }
}

TEST(BlockPool, ScenesLoadedOverAndOverReuseTheirMemory) {
  if (!BlockPool::Pooling()) GTEST_SKIP() << "every block comes from the heap in this build";
  // Objects made and destroyed scene after scene: what the scenes before left is built into again,
  // so hundreds of loads keep to the few slabs one or two scenes need.
  Engine eng;
  std::vector<std::uintptr_t> slabs;
  for (int scene = 0; scene < 400; ++scene) {
    ASSERT_TRUE(eng.LoadSceneText(R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C"}]}]})",
                                  "pool.json", "pool"));
    const Node* a = eng.FindPath("A");
    ASSERT_NE(a, nullptr);
    slabs.push_back(reinterpret_cast<std::uintptr_t>(a) >> 16);  // by 64 kB region
  }
  std::sort(slabs.begin(), slabs.end());
  slabs.erase(std::unique(slabs.begin(), slabs.end()), slabs.end());
  EXPECT_LE(slabs.size(), 4u);
}

}  // namespace
}  // namespace engine
