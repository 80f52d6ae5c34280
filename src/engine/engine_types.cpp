/*
 * Calls StaticType() on a fixed list of engine component types, the first time RegisterEngineTypes
 * runs, and throws the results away: the calls are made for their effect, not their value.
 */
#include "engine/engine_types.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace engine {

void RegisterEngineTypes() {
  // The static's initialiser runs the lambda once, even if several threads arrive together; later
  // calls skip both loops.
  static const bool once = [] {
    // Building the braced list is what makes the calls; the loop body only keeps the variable from
    // counting as unused.
    for (const TypeInfo* t :
         {&Component::StaticType(), &LayoutRect::StaticType(), &Canvas::StaticType(), &Graphic::StaticType(),
          &Image::StaticType(), &Text::StaticType(), &Button::StaticType(), &SoundSource::StaticType(),
          &Camera::StaticType(), &MeshRenderer::StaticType(), &Light::StaticType(), &SightCell::StaticType(),
          &SightOpening::StaticType(), &Animator::StaticType(), &Animation::StaticType()})
      (void)t;
    // Physics and navigation.
    for (const TypeInfo* t : {&Collider::StaticType(), &BoxCollider::StaticType(), &SphereCollider::StaticType(),
                              &CapsuleCollider::StaticType(), &PhysicsBody::StaticType(), &Collider2D::StaticType(),
                              &BoxCollider2D::StaticType(), &CircleCollider2D::StaticType(), &PathAgent::StaticType(),
                              &NavMeshSettings::StaticType()})
      (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace engine
