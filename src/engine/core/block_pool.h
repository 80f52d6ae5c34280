#pragma once
// Memory for the objects and components scenes make by the thousand and free all at once. Blocks
// are carved one after another from large slabs, and a slab whose blocks are all freed is taken
// again from its start. A scene's objects so lie side by side in the order they were built (a
// tear-down walking them reads memory in order, as a prefetcher likes), and the next scene is built
// into the slabs the one before it left: no sweep of the allocator's bins, which a scene of tens of
// thousands of objects would have filled. Memory never goes back to the system; it serves the next
// load. In sanitizer builds every block comes from the heap, so that the sanitizers see each one.
#include <cstddef>

namespace engine::BlockPool {

void* Take(std::size_t size);
// False where every block comes from the heap (sanitizer builds).
bool Pooling();
void Give(void* block, std::size_t size) noexcept;

}  // namespace engine::BlockPool
