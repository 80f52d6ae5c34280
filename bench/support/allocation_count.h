#pragma once
// Heap allocations made by the benchmark program: every operator new, and what the physics and
// navigation libraries take through their own allocation hooks. Linked into each benchmark that
// uses the game in play (see CMakeLists.txt), so one frame's allocations can be counted.
namespace bench_support {

// Allocations since the program started.
long AllocationCount();

}  // namespace bench_support
