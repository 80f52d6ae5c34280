/*
 * Answers ray, sphere and overlap queries by passing them to the current engine's physics world
 * and turning the body ids that come back into colliders. The physics system is looked up first;
 * the world's query then runs inside a try block, and a standard exception thrown there is logged
 * under the query's name and becomes an empty answer. A body for which `colliderOf` gives null
 * counts as no hit.
 */
#include "engine/physics/queries.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine::Physics {
namespace {

PhysicsSystem& system() { return Engine::current()->system<PhysicsSystem>(); }

// `hit` may be null when the caller only wants yes or no. It is written on success alone, so after
// a miss it keeps its old contents.
bool toHit(PhysicsSystem& s, const std::optional<physics::Hit>& found, RayHit* hit) {
  if (!found) return false;
  Collider* collider = s.colliderOf(found->body);
  if (!collider) return false;
  if (hit) *hit = RayHit{found->point, found->normal, found->distance, collider};
  return true;
}

void refuse(const char* query, const std::exception& e) {
  Log::Error(std::string("Physics.") + query + ": " + e.what());
}

}  // namespace

bool CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask, RayHit* hit,
             QueryTriggers triggers) {
  PhysicsSystem& s = system();
  try {
    return toHit(s, s.world().raycast(origin, direction, maxDistance, layerMask, triggers == QueryTriggers::Collide),
                 hit);
  } catch (const std::exception& e) {
    refuse("CastRay", e);
    return false;
  }
}

void CastRays(glm::vec3 origin, std::span<const glm::vec3> directions, float maxDistance, std::uint32_t layerMask,
              std::span<std::optional<RayHit>> hits, QueryTriggers triggers, const Collider* passThrough) {
  PhysicsSystem& s = system();
  // Emptied before the arguments are checked, so a refused call cannot leave hits from an earlier
  // one behind.
  std::fill(hits.begin(), hits.end(), std::nullopt);
  constexpr size_t kMostRays = physics::World::kMostRaysInAFan;
  std::optional<physics::Hit> found[kMostRays];
  try {
    // This must come before the fan cast, which gets a span of `directions.size()` slots over the
    // fixed array `found`.
    if (hits.size() != directions.size() || directions.size() > kMostRays)
      throw std::invalid_argument("one hit for each ray, and at most 8 rays");
    s.world().raycastFan(origin, directions, maxDistance, layerMask, {found, directions.size()},
                         triggers == QueryTriggers::Collide, passThrough ? s.bodyOf(*passThrough) : physics::kNoBody);
  } catch (const std::exception& e) {
    refuse("CastRays", e);
    return;
  }
  for (size_t i = 0; i < directions.size(); ++i) {
    RayHit hit;
    // A miss leaves its own slot empty, so indices stay aligned: if ray 1 of 3 misses, hits[2]
    // still belongs to directions[2].
    if (toHit(s, found[i], &hit)) hits[i] = hit;
  }
}

bool CastSphere(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                RayHit* hit, QueryTriggers triggers) {
  PhysicsSystem& s = system();
  try {
    return toHit(
        s, s.world().sphereCast(origin, radius, direction, maxDistance, layerMask, triggers == QueryTriggers::Collide),
        hit);
  } catch (const std::exception& e) {
    refuse("CastSphere", e);
    return false;
  }
}

std::vector<Collider*> SphereOverlap(glm::vec3 centre, float radius, std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem& s = system();
  std::vector<Collider*> out;
  try {
    for (physics::BodyId id : s.world().overlapSphere(centre, radius, layerMask, triggers == QueryTriggers::Collide))
      if (Collider* c = s.colliderOf(id)) out.push_back(c);
  } catch (const std::exception& e) {
    refuse("SphereOverlap", e);
  }
  return out;
}

bool SphereTouches(glm::vec3 centre, float radius, std::uint32_t layerMask, QueryTriggers triggers) {
  return !SphereOverlap(centre, radius, layerMask, triggers).empty();
}

glm::vec3 gravity() { return system().world().gravity(); }

void setGravity(glm::vec3 g) {
  try {
    // The world checks the vector before storing it, so a rejected one leaves the old gravity in
    // force.
    system().world().setGravity(g);
  } catch (const std::exception& e) {
    refuse("setGravity", e);
  }
}

}  // namespace engine::Physics
