#pragma once
// Per-scene settings of the navigation build: one NavMeshSettings in a scene replaces the defaults
// of the mesh built when the scene becomes active. Lengths are metres, angles degrees.
#include "engine/core/component.h"
#include "engine/navigation/build_settings.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class NavMeshSettings : public Component {
  KEL_COMPONENT(NavMeshSettings, Component)
 public:
  // Static solid colliders on these layers are the walkable geometry; the canvas layer is not.
  LayerMask walkableLayers = LayerMask::Except({Layers::kUI});
  float cellSize = 0.1f;
  float cellHeight = 0.05f;
  float agentHeight = 1.8f;
  float agentRadius = 0.3f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float minRegionArea = 0.5f;
  float mergeRegionArea = 4.0f;
  float maxEdgeLength = 12.0f;
  float maxEdgeError = 1.3f;
  float detailSampleDistance = 0.6f;
  float detailSampleMaxError = 0.05f;
  navigation::Partition partition = navigation::Partition::Watershed;

  navigation::BuildSettings buildSettings() const;
  void OnEnabled() override;
};

}  // namespace engine

KEL_ENUM_NAMES(engine::navigation::Partition, {"Watershed", engine::navigation::Partition::Watershed},
               {"Monotone", engine::navigation::Partition::Monotone})
