#include "world/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "world/camera_clearance.h"
#include "world/clamp01.h"

namespace game {

namespace {

const glm::vec3 kUp{0, 1, 0};


// The most the camera rises above its height to look over her when walls or shelves press in.
constexpr float kMaxLift = 1.1f;
constexpr float kLiftSteps = 4;  // the rises tried: kMaxLift / kLiftSteps apart
// What a metre of rise costs, against a metre more between the camera and her.
constexpr float kLiftCost = 0.1f;
// The place aimed for keeps this much more room than the ball needs, so the camera eases towards
// it before a wall comes near enough to push it.
constexpr float kAimSpare = 0.3f;
// Bounded rates of change (per second): out and up eased, in only as fast as a wall forces it.
constexpr float kOutSpeed = 2.5f;
constexpr float kInSpeed = 4.0f;
constexpr float kLiftSpeed = 1.6f;
constexpr float kPressedLiftSpeed = 6.0f;
// Her figure fades between these gaps from the camera to her capsule (about her shoulder's
// breadth), and is gone nearer than the last.
constexpr float kFadeFrom = 0.45f;
constexpr float kFadeGone = 0.12f;
// Without a camera component, a ball about a default near plane's size.
constexpr float kDefaultBall = 0.25f;

// Euler angles come back in 0 … 360; a pitch reads better as -180 … 180 (a nose-up -10, not 350).
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Risen over her with a wall at its back, the camera would look straight down on her head and show
// nothing but floor. It looks down at most this steeply (or as steeply as the pad's own pitch
// asks), which keeps her head at the foot of the picture and the way ahead above it.
constexpr float kSteepestLook = 70.0f;

glm::vec3 KeepAView(glm::vec3 view, glm::vec3 heading, float steepest) {
  const float length = glm::length(view);
  if (length < 1e-5f) return view;
  const float down = glm::degrees(std::asin(std::clamp(-view.y / length, -1.0f, 1.0f)));
  if (down <= steepest) return view;
  // Straight above her the view has no heading of its own: the look-at node's is the one she walks by.
  glm::vec3 flat{view.x, 0, view.z};
  if (glm::length(flat) < 1e-3f * length) flat = {heading.x, 0, heading.z};
  if (glm::length(flat) < 1e-6f) return view;
  const float a = glm::radians(steepest);
  return (glm::normalize(flat) * std::cos(a) - kUp * std::sin(a)) * length;
}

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
      engine::Log::Error("ThirdPersonCamera: pitch limits cross (" + std::to_string(min) + " > " + std::to_string(max) +
                         "); holding the upper limit");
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
  lift = 0;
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

float ThirdPersonCamera::BallRadius() const { return _camera ? CameraBallRadius(*_camera) : kDefaultBall; }

void ThirdPersonCamera::CollectFigure() {
  for (engine::MeshRenderer* r : figure_) r->fade = 1;
  figure_.clear();
  figureOf_ = currentTarget;
  figureFade = 1;
  if (!currentTarget) return;
  // What she carries hangs under "Hands" and stays drawn: in the cart's view the cart is the
  // picture's subject.
  auto gather = [&](auto& self, engine::Node* n) -> void {
    if (n->name == "Hands") return;
    for (engine::MeshRenderer* r : n->GetAll<engine::MeshRenderer>()) figure_.push_back(r);
    for (engine::Node* c : n->children()) self(self, c);
  };
  for (engine::Node* c : currentTarget->children()) gather(gather, c);
}

void ThirdPersonCamera::FadeFigure(const glm::vec3& cameraAt) {
  const float gap = GapToCapsule(*currentTarget, cameraAt);
  const float fade = std::isfinite(gap) ? Clamp01((gap - kFadeGone) / (kFadeFrom - kFadeGone)) : 1.0f;
  if (std::abs(fade - figureFade) < 1e-3f) return;
  figureFade = fade;
  for (engine::MeshRenderer* r : figure_) r->fade = fade;
}

void ThirdPersonCamera::FollowView(const glm::vec3& camDir, float dt) {
  const std::uint32_t mask = cullingLayer;
  const float ball = BallRadius();
  const FigurePoints her = FigureOf(*currentTarget);
  // The ceiling over her bounds the rise.
  float maxLift = kMaxLift;
  engine::Physics::RayHit ceiling;
  if (engine::Physics::CastSphere(desired_cPos, ball, kUp, kMaxLift, mask, &ceiling))
    maxLift = std::max(0.0f, ceiling.distance - 0.02f);
  auto reachAt = [&](float rise) {
    return ClearReach(desired_cPos + kUp * rise, camDir, defaultDistance, ball, her.at, currentTarget, mask);
  };
  // Where to aim: the rise that keeps the camera farthest from her, a rise costing a little, so
  // that against a wall it climbs and looks down over her rather than closing in. Nothing
  // pressing at no rise (the usual case) settles it at once.
  auto worth = [&](float rise, float reach) {
    const float away = glm::length(kUp * rise + camDir * reach);
    // Staying near the rise it has keeps it from wavering between two of equal worth.
    const float stay = std::abs(rise - lift) < kMaxLift / kLiftSteps * 0.5f ? 0.05f : 0.0f;
    return std::min(away, defaultDistance) - kLiftCost * rise + stay;
  };
  float aimLift = 0, aimReach = reachAt(0);
  const float lowReach = aimReach;
  if (aimReach < defaultDistance - 1e-3f && maxLift > 0) {
    float best = worth(0, aimReach);
    for (int i = 1; i <= kLiftSteps; ++i) {
      const float rise = std::min(maxLift, kMaxLift * static_cast<float>(i) / kLiftSteps);
      const float reach = reachAt(rise);
      if (const float w = worth(rise, reach); w > best) {
        best = w;
        aimLift = rise;
        aimReach = reach;
      }
      if (reach >= defaultDistance - 1e-3f || rise >= maxLift) break;
    }
  }
  // Up and down eased; under a ceiling at once. Pressed into her, it climbs out quickly: rising
  // is what keeps her in view there.
  const float pressed = GapToCapsule(*currentTarget, transform().position()) < kFadeFrom ? kPressedLiftSpeed : kLiftSpeed;
  lift += std::clamp(aimLift - lift, -kLiftSpeed * dt, pressed * dt);
  lift = std::clamp(lift, 0.0f, maxLift);
  const float hardReach = lift == 0 ? lowReach : reachAt(lift);
  // The distance aimed at keeps a little room, so a wall coming nearer is met by easing in.
  const float aimDistance = aimReach >= defaultDistance - 1e-3f ? defaultDistance : std::max(0.0f, aimReach - kAimSpare);
  float step = aimDistance - distance;
  if (step > 0)
    step = std::min(step * Clamp01(smoothFollow * dt), kOutSpeed * dt);
  else
    step = std::max(step, -kInSpeed * dt);
  // Immediate only as far as a solid or the loss of her from sight forces it.
  distance = std::clamp(distance + step, 0.0f, hardReach);
}

void ThirdPersonCamera::CartView(const glm::vec3& camDir, float dt) {
  // The view stands `-defaultDistance` ahead of the pivot; a shelf or a wall ahead draws it back
  // towards her, never behind her middle.
  const float ahead = -defaultDistance;
  const glm::vec3 fwd = -camDir;
  float reach = ahead;
  engine::Physics::RayHit hit;
  if (engine::Physics::CastSphere(desired_cPos, BallRadius(), fwd, ahead, cullingLayer, &hit))
    reach = std::max(0.0f, hit.distance);
  const float aim = reach >= ahead - 1e-3f ? ahead : std::max(0.0f, reach - kAimSpare * 0.25f);
  float at = -distance;
  float step = aim - at;
  step = step > 0 ? std::min(step * Clamp01(smoothFollow * dt), kOutSpeed * dt) : std::max(step, -kInSpeed * dt);
  at = std::clamp(at + step, 0.0f, reach);
  distance = -at;
  lift = 0;
}

void ThirdPersonCamera::CameraMovement() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& look = targetLookAt->transform();
  engine::Transform& self = transform();
  if (currentTarget != figureOf_) CollectFigure();

  // The look-at node turns towards the pad's angles first, so the place and the view agree.
  const glm::quat wanted = engine::QuatFromEuler({mouseY, mouseX, 0});
  look.setRotation(glm::slerp(look.rotation(), wanted, Clamp01(smoothCameraRotation * dt)));
  // Behind the look-at node (forward is -1), shifted sideways by rightOffset.
  glm::vec3 camDir = look.forward() * forward + look.right() * rightOffset;
  camDir = glm::length(camDir) > 1e-6f ? glm::normalize(camDir) : -look.forward();
  // The pivots: the target's feet, and the height above them.
  currentTargetPos = currentTarget->transform().position() + kUp * offSetPlayerPivot;
  desired_cPos = currentTargetPos + kUp * height;

  if (defaultDistance > 0)
    FollowView(camDir, dt);
  else
    CartView(camDir, dt);
  cullingDistance = glm::mix(cullingDistance, distance, Clamp01(dt));
  currentHeight = height + lift;
  current_cPos = desired_cPos + kUp * lift;

  look.setPosition(current_cPos);
  self.setPosition(current_cPos + camDir * distance);
  // It looks 2 units past the pivot; pressed in close or risen over her it looks down towards her.
  const glm::vec3 ahead = desired_cPos + look.forward() * 2.0f;
  const glm::vec3 chest = FigureOf(*currentTarget).at[1];
  const float pressedIn = defaultDistance > 0 ? Clamp01(lift / kMaxLift + 1 - distance / defaultDistance) : 0;
  lookPoint = glm::mix(ahead, chest, pressedIn * 0.8f);
  lookPoint += look.right() * glm::dot(camDir * distance, look.right());
  const glm::vec3 view = KeepAView(lookPoint - self.position(), look.forward(), std::max(kSteepestLook, mouseY));
  if (glm::length(view) > 1e-5f) self.setRotation(engine::LookRotation(view));
  FadeFigure(self.position());
}

}  // namespace game
