#include "engine/core/block_pool.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace engine::BlockPool {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 16;         // every block aligned as the heap's own
constexpr std::size_t kLargest = 1024;    // larger blocks come from the heap
constexpr std::size_t kSlab = 64 * 1024;  // aligned to its size, so a block finds its slab

// At the start of each slab. A block may be freed on another thread than the one that took it,
// so what both may touch is atomic.
struct Slab {
  std::atomic<std::size_t> live{0};  // blocks taken and not yet given back
  std::atomic<bool> carving{false};  // some thread is carving blocks from it
  std::atomic<bool> spare{false};    // on a thread's list of empty slabs
  Slab* nextSpare = nullptr;
};
constexpr std::size_t kHead = (sizeof(Slab) + kStep - 1) / kStep * kStep;

struct Carver {
  Slab* slab = nullptr;
  char* at = nullptr;  // where the next block starts
  char* end = nullptr;
  Slab* spares = nullptr;
};

Carver& carver() {
  thread_local Carver mine;
  return mine;
}

std::size_t rounded(std::size_t size) { return (size + kStep - 1) / kStep * kStep; }

Slab* slabOf(void* block) {
  return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(static_cast<std::uintptr_t>(kSlab) - 1));
}

void keepSpare(Carver& c, Slab* s) {
  if (s->spare.exchange(true)) return;  // another thread kept it already
  s->nextSpare = c.spares;
  c.spares = s;
}

void startSlab(Carver& c) {
  Slab* s = c.spares;
  if (s) {
    c.spares = s->nextSpare;
    s->spare.store(false);
  } else {
    s = new (::operator new(kSlab, std::align_val_t(kSlab))) Slab;
  }
  s->carving.store(true);
  c.slab = s;
  c.at = reinterpret_cast<char*>(s) + kHead;
  c.end = reinterpret_cast<char*>(s) + kSlab;
}

}  // namespace

bool Pooling() { return kPooled; }

void* Take(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
  Carver& c = carver();
  const std::size_t n = rounded(size);
  if (c.slab && c.slab->live.load(std::memory_order_relaxed) == 0) c.at = reinterpret_cast<char*>(c.slab) + kHead;
  if (!c.slab || static_cast<std::size_t>(c.end - c.at) < n) {
    if (Slab* old = c.slab) {
      old->carving.store(false);
      if (old->live.load() == 0) keepSpare(c, old);
    }
    startSlab(c);
  }
  void* block = c.at;
  c.at += n;
  c.slab->live.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  Slab* s = slabOf(block);
  // The last block of a slab no thread carves from: the slab is empty, to be carved again.
  if (s->live.fetch_sub(1) == 1 && !s->carving.load()) keepSpare(carver(), s);
}

}  // namespace engine::BlockPool
