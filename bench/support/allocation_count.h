#pragma once
// Heap allocations made by the benchmark program's threads, each counted on its own: every operator new, and what the physics and
// navigation libraries take through their own allocation hooks. Linked into each benchmark that
// uses the game in play (see CMakeLists.txt), so one frame's allocations can be counted.
namespace bench_support {

// Allocations the calling thread has made since it started.
long AllocationCount();

}  // namespace bench_support
