#include "engine/navigation/navmesh_settings.h"

#include "engine/core/engine.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

KEL_DEFINE_TYPE(NavMeshSettings)
void NavMeshSettings::Reflect(TypeBuilder<NavMeshSettings>& r) {
  r.field("walkableLayers", &NavMeshSettings::walkableLayers)
      .field("cellSize", &NavMeshSettings::cellSize)
      .field("cellHeight", &NavMeshSettings::cellHeight)
      .field("agentHeight", &NavMeshSettings::agentHeight)
      .field("agentRadius", &NavMeshSettings::agentRadius)
      .field("agentMaxClimb", &NavMeshSettings::agentMaxClimb)
      .field("agentMaxSlope", &NavMeshSettings::agentMaxSlope)
      .field("minRegionArea", &NavMeshSettings::minRegionArea)
      .field("mergeRegionArea", &NavMeshSettings::mergeRegionArea)
      .field("maxEdgeLength", &NavMeshSettings::maxEdgeLength)
      .field("maxEdgeError", &NavMeshSettings::maxEdgeError)
      .field("detailSampleDistance", &NavMeshSettings::detailSampleDistance)
      .field("detailSampleMaxError", &NavMeshSettings::detailSampleMaxError)
      .field("partition", &NavMeshSettings::partition);
}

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
