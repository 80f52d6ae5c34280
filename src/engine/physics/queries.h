#pragma once
// Questions asked of the 3D physics world: ray and sphere casts, sphere overlaps. They see bodies
// as of the last physics step (plus colliders that joined since), skip triggers unless asked, and
// never report the body they start in (a ground probe cast from inside the player's capsule looks
// past it). Bad arguments (a zero direction, a negative radius, non-finite numbers) log an error
// and count as no hit.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/layer_mask.h"

namespace engine {

class Collider;

// The hit type lives here, as Physics::RayHit: engine::RayHit is the UI's pointer hit.
namespace Physics {

struct RayHit {
  glm::vec3 point{0.f};   // on the surface of what was hit
  glm::vec3 normal{0.f};  // of that surface, facing the caster
  float distance = 0.f;   // how far the ray, or the sphere's centre, travelled
  Collider* collider = nullptr;
};

enum class QueryTriggers { Ignore, Collide };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The first solid collider along the ray within maxDistance on the layers of `layerMask`.
bool CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
             std::uint32_t layerMask = LayerMask::kEverything, RayHit* hit = nullptr,
             QueryTriggers triggers = QueryTriggers::Ignore);
// CastRay for each of a few rays from one origin (a camera's corners), in one go: hits[i] is what
// CastRay(origin, directions[i], …) would find, or nothing. At most 8 rays. The rays pass through
// `passThrough` (a collider whose meeting the caller works out itself: a round body's exact test
// is the costly one).
void CastRays(glm::vec3 origin, std::span<const glm::vec3> directions, float maxDistance, std::uint32_t layerMask,
              std::span<std::optional<RayHit>> hits, QueryTriggers triggers = QueryTriggers::Ignore,
              const Collider* passThrough = nullptr);
// The first collider a sphere of `radius` touches moving from `origin` along `direction`.
bool CastSphere(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance = kInfinity,
                std::uint32_t layerMask = LayerMask::kEverything, RayHit* hit = nullptr,
                QueryTriggers triggers = QueryTriggers::Ignore);
// Colliders touching the sphere, in the order they joined the world's list of bodies.
std::vector<Collider*> SphereOverlap(glm::vec3 centre, float radius, std::uint32_t layerMask = LayerMask::kEverything,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
bool SphereTouches(glm::vec3 centre, float radius, std::uint32_t layerMask = LayerMask::kEverything,
                   QueryTriggers triggers = QueryTriggers::Ignore);

glm::vec3 gravity();
void setGravity(glm::vec3 g);  // default (0, -9.81, 0)

}  // namespace Physics
}  // namespace engine
