// Build cost of the navigation mesh for a two-storey 40 x 40 m house (paid at every scene load)
// and of one route across it (paid every frame by the guidance arrow).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/navigation/navmesh.h"
#include "house_fixture.h"

namespace {

using engine::navigation::BuildSettings;
using engine::navigation::NavMesh;
using engine::navigation::Partition;

void BM_BuildHouseMesh(benchmark::State& state) {
  const auto geometry = navtest::houseGeometry();
  BuildSettings settings;
  settings.partition = static_cast<Partition>(state.range(0));
  for (auto _ : state) {
    std::string error;
    auto mesh = NavMesh::build(geometry, settings, &error);
    if (!mesh) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(BM_BuildHouseMesh)
    ->ArgName("partition")
    ->Arg(static_cast<int>(Partition::Watershed))
    ->Arg(static_cast<int>(Partition::Monotone))
    ->Unit(benchmark::kMillisecond);

void BM_FindPathBetweenFloors(benchmark::State& state) {
  std::string error;
  const auto mesh = NavMesh::build(navtest::houseGeometry(), {}, &error);
  if (!mesh) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    auto path = mesh->findPath(navtest::kGroundWest, navtest::kUpperWest);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_FindPathBetweenFloors)->Unit(benchmark::kMicrosecond);

}  // namespace
