#pragma once
// How walkable geometry is turned into a navigation mesh. Lengths are metres, angles degrees.

namespace engine::navigation {

enum class Partition {
  // Best polygons (few, well shaped) at a modest cost; the default for rooms and corridors.
  Watershed,
  // Fastest, but tends to produce long thin polygons that make paths hug walls.
  Monotone,
};

struct BuildSettings {
  // Voxel size of the rasterisation. Smaller follows walls more closely but costs time and memory.
  float cellSize = 0.1f;
  float cellHeight = 0.05f;

  // The agent the mesh is built for: it needs agentHeight of clearance, stays agentRadius away from
  // walls, steps up ledges no higher than agentMaxClimb and walks slopes up to agentMaxSlopeDeg.
  float agentHeight = 1.8f;
  float agentRadius = 0.3f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlopeDeg = 45.0f;

  // Walkable islands smaller than this are dropped (table tops, window sills); regions smaller than
  // mergeRegionArea are merged into their neighbours so the mesh has fewer, larger polygons.
  float minRegionArea = 0.5f;
  float mergeRegionArea = 4.0f;

  // Polygon outlines: longest edge along walls, and how far an outline may stray from the voxels.
  float maxEdgeLength = 12.0f;
  float maxEdgeError = 1.3f;

  // Detail mesh that restores the true surface height (ramps, stairs) inside each polygon.
  float detailSampleDistance = 0.6f;
  float detailSampleMaxError = 0.05f;

  Partition partition = Partition::Watershed;
};

}  // namespace engine::navigation
