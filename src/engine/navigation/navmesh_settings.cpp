/*
 * Exposes the component's fields to reflection and copies them into the BuildSettings that a mesh
 * build takes. Enabling the component also asks the engine for its NavigationSystem.
 */
#include "engine/navigation/navmesh_settings.h"

#include "engine/core/engine.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

KEL_DEFINE_TYPE(NavMeshSettings)
void NavMeshSettings::Reflect(TypeBuilder<NavMeshSettings>& r) {
  r.KEL_FIELD(walkableLayers)
      .KEL_FIELD(cellSize)
      .KEL_FIELD(cellHeight)
      .KEL_FIELD(agentHeight)
      .KEL_FIELD(agentRadius)
      .KEL_FIELD(agentMaxClimb)
      .KEL_FIELD(agentMaxSlope)
      .KEL_FIELD(minRegionArea)
      .KEL_FIELD(mergeRegionArea)
      .KEL_FIELD(maxEdgeLength)
      .KEL_FIELD(maxEdgeError)
      .KEL_FIELD(detailSampleDistance)
      .KEL_FIELD(detailSampleMaxError)
      .KEL_FIELD(partition);
}

// Copies without checking; buildTile later refuses bad values through checkSettings.
// walkableLayers is not part of the result, so whoever needs the layers must read them from the
// component. A new setting needs a line here as well as in Reflect, or the build keeps the
// BuildSettings default.
navigation::BuildSettings NavMeshSettings::buildSettings() const {
  navigation::BuildSettings s;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.agentHeight = agentHeight;
  s.agentRadius = agentRadius;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlopeDeg = agentMaxSlope;
  s.minRegionArea = minRegionArea;
  s.mergeRegionArea = mergeRegionArea;
  s.maxEdgeLength = maxEdgeLength;
  s.maxEdgeError = maxEdgeError;
  s.detailSampleDistance = detailSampleDistance;
  s.detailSampleMaxError = detailSampleMaxError;
  s.partition = partition;
  return s;
}

// A scene that carries settings wants navigation even if nothing else asks for it yet.
void NavMeshSettings::OnEnabled() { (void)Engine::current()->system<NavigationSystem>(); }

}  // namespace engine
