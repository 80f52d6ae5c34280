#pragma once
// A fingerprint of everything a navigation mesh is made from: the geometry's vertices and
// triangles, every build setting and the version of the build pipeline. Two inputs with the same
// key give the same mesh, so a mesh made earlier (this run, or baked into a file) can stand in
// for a build.
#include <cstddef>
#include <cstdint>

#include "engine/navigation/build_settings.h"
#include "engine/navigation/geometry.h"

namespace engine::navigation {

std::uint64_t MeshKey(const Geometry& geometry, const BuildSettings& settings);

// A fast 64-bit checksum of a block of bytes (not a cryptographic one: it finds damage and
// changes, not forgery).
std::uint64_t Checksum(const void* data, std::size_t size, std::uint64_t seed = 0);

}  // namespace engine::navigation
