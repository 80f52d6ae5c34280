#pragma once
// The walkable geometry of a scene: every static solid collider enabled in an active object of
// the scene, on a walkable layer, as a box in world space (spheres and capsules by their boxes).
#include "engine/navigation/geometry.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class Engine;
class Scene;

navigation::Geometry CollectSceneGeometry(const Engine& engine, const Scene& scene, LayerMask walkableLayers);

}  // namespace engine
