/*
 * Makes one pass over the engine's components and turns each collider that passes the filters into
 * an oriented world box, collected in one geometry value for a navigation build.
 */
#include "engine/navigation/scene_geometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace engine {

navigation::Geometry CollectSceneGeometry(const Engine& engine, const Scene& scene, LayerMask walkableLayers) {
  navigation::Geometry geometry;
  for (Component* comp : engine.components()) {
    if (!comp || !comp->type().isA(Collider::StaticType()) || !comp->isShownAndEnabled()) continue;
    const auto& c = static_cast<const Collider&>(*comp);
    const Node& o = c.node();
    if (o.scene() != &scene || c.isTrigger || !walkableLayers.contains(o.layer) || c.attachedBody()) continue;
    const Transform& t = o.transform();
    // Scale stays out of this matrix because `half` already carries it, while TransformPoint
    // applies it to the centre. No capsule turn is needed either, as the half extents are in the
    // object's own axes.
    const glm::mat4 placed = glm::translate(glm::mat4(1.f), t.TransformPoint(c.center)) * glm::mat4_cast(t.rotation());
    const glm::vec3 half = c.scaledHalfExtents(glm::abs(t.lossyScale()));
    // A flat or broken box has no surface to walk on; the physics module reports it already.
    if (!(half.x > 0.f && half.y > 0.f && half.z > 0.f)) continue;
    geometry.addBox(placed, half);
  }
  return geometry;
}

}  // namespace engine
