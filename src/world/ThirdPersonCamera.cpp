#include "world/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"

namespace game {

namespace {

const glm::vec3 kUp{0, 1, 0};

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The camera as a ball a little wider than its near plane: nothing solid may come inside it, or
// the near plane would cut into it and show its inside.
constexpr float kCameraRadius = 0.32f;
// Her hips: a shelf board or a table top between the camera and her middle hides her as surely
// as a wall between the camera and the pivot does.
constexpr float kHipHeight = 0.75f;
// Closer than this the camera would sit in the back of her head; it rises over her instead.
constexpr float kMinDistance = 0.7f;
constexpr float kCloseUpLift = 0.7f;

// Euler angles come back in 0 … 360; a pitch reads better as -180 … 180 (a nose-up -10, not 350).
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

KEL_DEFINE_TYPE(ThirdPersonCamera)

void ThirdPersonCamera::Reflect(engine::TypeBuilder<ThirdPersonCamera>& r) {
  r.KEL_FIELD(target)
      .KEL_FIELD(smoothCameraRotation)
      .KEL_FIELD(cullingLayer)
      .KEL_FIELD(lockCamera)
      .KEL_FIELD(rightOffset)
      .KEL_FIELD(defaultDistance)
      .KEL_FIELD(height)
      .KEL_FIELD(smoothFollow)
      .KEL_FIELD(xMouseSensitivity)
      .KEL_FIELD(yMouseSensitivity)
      .KEL_FIELD(yMinLimit)
      .KEL_FIELD(yMaxLimit)
      .KEL_FIELD(indexList)
      .KEL_FIELD(indexLookPoint)
      .KEL_FIELD(offSetPlayerPivot)
      .KEL_FIELD(currentStateName)
      .KEL_FIELD(currentTarget)
      .KEL_FIELD(movementSpeed)
      .KEL_FIELD(distance)
      .KEL_FIELD(checkHeightRadius)
      .KEL_FIELD(clipPlaneMargin)
      .KEL_FIELD(forward)
      .KEL_FIELD(xMinLimit)
      .KEL_FIELD(xMaxLimit)
      .KEL_FIELD(cullingHeight)
      .KEL_FIELD(cullingMinDist);
}

float ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  // Limits that cross (a lower limit above the upper one) leave no range to clamp into; the upper
  // limit is the one a later step set on purpose, so it holds, and the scene is told once.
  if (min > max) {
    static bool told = false;
    if (!told) {
      told = true;
      engine::Log::Error("ThirdPersonCamera: pitch limits cross (" + std::to_string(min) + " > " +
                         std::to_string(max) + "); holding the upper limit");
    }
    return max;
  }
  return std::clamp(angle, min, max);
}

void ThirdPersonCamera::OnBegin() { Init(); }

void ThirdPersonCamera::Init() {
  if (!currentTarget) currentTarget = target;
  if (!currentTarget) return;
  _camera = Get<engine::Camera>();
  const engine::Transform& t = currentTarget->transform();
  // One look-at node for the camera's whole life: a re-target moves it instead of leaving the
  // previous one behind in the scene.
  if (!targetLookAt || targetLookAt->isDestroyed()) targetLookAt = engine::engine().CreateObject("targetLookAt");
  targetLookAt->transform().setPositionAndRotation(t.position(), t.rotation());
  currentTargetPos = t.position() + kUp * offSetPlayerPivot;
  const glm::vec3 angles = t.eulerAngles();
  mouseY = SignedAngle(angles.x);
  mouseX = angles.y;
  distance = defaultDistance;
  currentHeight = height;
}

void ThirdPersonCamera::SetMainTarget(engine::Node* newTarget) {
  target = newTarget;
  currentTarget = newTarget;
  Init();
}

void ThirdPersonCamera::SetTarget(engine::Node* newTarget) { currentTarget = newTarget ? newTarget : target; }

void ThirdPersonCamera::RotateCamera(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;  // a broken axis must not poison the view for good
  mouseX += x * xMouseSensitivity;
  mouseY -= y * yMouseSensitivity;
  movementSpeed = {x, -y};
  if (!lockCamera) {
    mouseY = ClampAngle(mouseY, yMinLimit, yMaxLimit);
    mouseX = ClampAngle(mouseX, xMinLimit, xMaxLimit);
  } else if (currentTarget) {
    engine::Node* root = currentTarget;
    while (root->parent()) root = root->parent();
    const glm::vec3 local = root->transform().localEulerAngles();
    mouseY = SignedAngle(local.x);
    mouseX = local.y;
  }
}

void ThirdPersonCamera::OnStep() {
  if (!currentTarget || !targetLookAt || targetLookAt->isDestroyed()) return;
  CameraMovement();
}

bool ThirdPersonCamera::CullingRayCast(const glm::vec3& from, const glm::vec3 (&corners)[4], float maxDistance,
                                        float* hitDistance) {
  if (!(maxDistance > 0)) return false;
  glm::vec3 directions[4];
  size_t rays = 0;
  for (const glm::vec3& corner : corners) {
    const glm::vec3 towards = corner - from;
    const float len = glm::length(towards);
    if (len >= 1e-6f) directions[rays++] = towards / len;
  }
  std::optional<engine::Physics::RayHit> hits[4];
  engine::Physics::CastRays(from, {directions, rays}, maxDistance, cullingLayer, {hits, rays});
  bool hit = false;
  float nearest = maxDistance;
  for (size_t i = 0; i < rays; ++i) {
    if (hits[i] && (!hit || hits[i]->distance < nearest)) {
      nearest = hits[i]->distance;
      hit = true;
    }
  }
  if (hit) {
    cullingDistance = nearest;
    *hitDistance = nearest;
  }
  return hit;
}

float ThirdPersonCamera::ClearDistance(const glm::vec3& pivot, const glm::vec3& dir, float wanted) const {
  const glm::vec3 hips = currentTargetPos + kUp * kHipHeight;
  // The ball's path is the same line for every distance tried: once cast the whole way, a shorter
  // try is blocked when it reaches past that hit and free when it stops short of it. Only a try
  // within a few millimetres of the hit (where a cast's own tolerance could decide) is cast again.
  constexpr float kUnsure = 2e-3f;
  std::optional<float> ballStopsAt;  // where the whole-way cast met something; unset: not cast yet
  auto ballBlocked = [&](float d) {
    if (ballStopsAt && (*ballStopsAt > d + kUnsure || *ballStopsAt < d - kUnsure)) return *ballStopsAt < d;
    engine::Physics::RayHit hit;
    const bool blocked = engine::Physics::CastSphere(pivot, kCameraRadius, dir, d, cullingLayer, &hit);
    if (!ballStopsAt) ballStopsAt = blocked ? hit.distance : std::numeric_limits<float>::infinity();
    return blocked;
  };
  auto clear = [&](float d) {
    // Both casts start inside her capsule, which they look past.
    if (ballBlocked(d)) return false;
    const glm::vec3 toCamera = pivot + dir * d - hips;
    const float length = glm::length(toCamera);
    return length < 1e-4f || !engine::Physics::CastRay(hips, toCamera / length, length, cullingLayer);
  };
  if (wanted <= kMinDistance || clear(wanted)) return wanted;
  // Between the closest the camera may come and where it is blocked: a few halvings find the
  // edge to within a couple of centimetres.
  float lo = kMinDistance, hi = wanted;
  for (int i = 0; i < 7; ++i) {
    const float mid = 0.5f * (lo + hi);
    (clear(mid) ? lo : hi) = mid;
  }
  return lo;
}

void ThirdPersonCamera::CameraMovement() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& look = targetLookAt->transform();
  engine::Transform& self = transform();

  // 1. Ease back out to the chosen distance; the culling distance trails it.
  distance = glm::mix(distance, defaultDistance, Clamp01(smoothFollow * dt));
  cullingDistance = glm::mix(cullingDistance, distance, Clamp01(dt));
  // 2. Behind the look-at node (forward is -1), shifted sideways by rightOffset.
  glm::vec3 camDir = look.forward() * forward + look.right() * rightOffset;
  camDir = glm::length(camDir) > 1e-6f ? glm::normalize(camDir) : -look.forward();
  // 3. The pivots: the target's feet, and the heights above them.
  currentTargetPos = currentTarget->transform().position() + kUp * offSetPlayerPivot;
  current_cPos = currentTargetPos + kUp * currentHeight;
  desired_cPos = currentTargetPos + kUp * height;
  // 4. Where the near clip plane's corners would be for both camera places.
  glm::vec3 planePoints[4];
  glm::vec3 oldPoints[4];
  const glm::vec3 currentCam = current_cPos + camDir * distance;
  const glm::vec3 desiredCam = desired_cPos + camDir * distance;
  if (_camera) {
    _camera->NearPlaneCorners(currentCam, self.rotation(), clipPlaneMargin, planePoints);
    _camera->NearPlaneCorners(desiredCam, self.rotation(), clipPlaneMargin, oldPoints);
  } else {
    std::fill(std::begin(planePoints), std::end(planePoints), currentCam);
    std::fill(std::begin(oldPoints), std::end(oldPoints), desiredCam);
  }
  // 5. A low ceiling over the character lowers the height the camera may drop to.
  engine::Physics::RayHit ceiling;
  if (engine::Physics::CastSphere(currentTargetPos, checkHeightRadius, kUp, cullingHeight + 0.2f, cullingLayer, &ceiling)) {
    const float span = cullingHeight - height;
    if (std::abs(span) > 1e-6f)
      cullingHeight = glm::mix(height, cullingHeight, Clamp01((ceiling.distance - 0.2f - height) / span));
  }
  // 6. Something between the desired place and the pivot: pull in, and drop lower the closer it is.
  float hitDistance = 0;
  const float firstReach = distance + 0.2f;
  const bool firstHit = CullingRayCast(desired_cPos, oldPoints, firstReach, &hitDistance);
  // Nearer than this, step 6's rays met nothing.
  const float firstClear = firstHit ? hitDistance : firstReach;
  if (firstHit) {
    distance = hitDistance - 0.2f;
    if (distance < defaultDistance) {
      const float t = cullingMinDist != 0 ? Clamp01((hitDistance - cullingMinDist) / cullingMinDist) : 1.0f;
      currentHeight = glm::mix(cullingHeight, height, t);
      current_cPos = currentTargetPos + kUp * currentHeight;
    }
  } else {
    currentHeight = height;
  }
  // 7. Still blocked from the current place: sit at the nearest obstacle. When the current place
  // is the desired one, these are step 6's rays again, and one no longer than its clear stretch
  // meets nothing; they are not cast twice.
  const bool sameRays = current_cPos == desired_cPos &&
                        std::equal(std::begin(planePoints), std::end(planePoints), std::begin(oldPoints));
  if (!(sameRays && distance < firstClear) && CullingRayCast(current_cPos, planePoints, distance, &hitDistance))
    distance = std::clamp(cullingDistance, 0.0f, std::max(0.0f, defaultDistance));
  // 7b. Everything solid counts, and all of her must stay in sight: the camera comes in until
  // the ball around it is free and her hips are in view too, but never into her head; close up
  // it rises to look over her. A view set closer than that on purpose (the cart's, in front of
  // the pivot) is left as chosen.
  if (defaultDistance > kMinDistance) {
    distance = ClearDistance(current_cPos, camDir, std::max(distance, kMinDistance));
    const float closeness = Clamp01((defaultDistance - distance) / (defaultDistance - kMinDistance));
    current_cPos += kUp * (kCloseUpLift * closeness * closeness);
  }
  // 8. The look-at node turns towards the pad's angles.
  look.setPosition(current_cPos);
  const glm::quat wanted = engine::QuatFromEuler({mouseY, mouseX, 0});
  look.setRotation(glm::slerp(look.rotation(), wanted, Clamp01(smoothCameraRotation * dt)));
  // 9. The camera itself, looking 2 units past the pivot.
  self.setPosition(current_cPos + camDir * distance);
  lookPoint = current_cPos + look.forward() * 2.0f;
  lookPoint += look.right() * glm::dot(camDir * distance, look.right());
  const glm::vec3 view = lookPoint - self.position();
  if (glm::length(view) > 1e-5f) self.setRotation(engine::LookRotation(view));
}

}  // namespace game
