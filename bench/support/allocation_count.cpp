#include "allocation_count.h"

#include <DetourAlloc.h>

#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

// One count per thread: a frame runs on the main thread, and one counter shared by every thread made
// the scene reader's threads queue on its cache line (loads ran three times slower in benchmarks).
thread_local long t_allocations = 0;

void* Take(std::size_t size) {
  ++t_allocations;
  return std::malloc(size == 0 ? 1 : size);
}

void* TakeAligned(std::size_t size, std::size_t alignment) {
  ++t_allocations;
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

// Both libraries default to malloc and free, so blocks taken before these hooks are set (static
// initialisers of the libraries) are still freed correctly.
void* PhysicsTake(std::size_t size) { return Take(size); }
void PhysicsGive(void* p) { std::free(p); }
void* NavigationTake(std::size_t size, dtAllocHint) { return Take(size); }
void NavigationGive(void* p) { std::free(p); }

const bool g_hooked = [] {
  btAlignedAllocSetCustom(PhysicsTake, PhysicsGive);
  dtAllocSetCustom(NavigationTake, NavigationGive);
  return true;
}();

}  // namespace

namespace bench_support {
long AllocationCount() { return t_allocations; }
}  // namespace bench_support

void* operator new(std::size_t size) {
  if (void* p = Take(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = TakeAligned(size, static_cast<std::size_t>(alignment))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
