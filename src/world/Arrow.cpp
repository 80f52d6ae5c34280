#include "world/Arrow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "engine/render/render.h"

namespace game {

KEL_DEFINE_TYPE(Arrow)
void Arrow::Reflect(engine::TypeBuilder<Arrow>& r) { r.KEL_FIELD(Target).KEL_FIELD(pos); }

void Arrow::OnBegin() {
  Agent = Get<engine::PathAgent>();
  pointer_ = node().FindChild("Pointer");
}

namespace {

constexpr const char* kAnchorPath = "Hands/ArrowAnchor";
constexpr float kCornerBehind = 0.25f;  // a route corner this close to her feet is already reached

// Where the drawn arrow stands in the view: at her waist, this far to her side, and never nearer
// the camera (along its look) than the least depth, so the first-person cart view shows it ahead.
constexpr float kWaist = 1.0f;
constexpr float kBeside = 0.85f;
constexpr float kLeastDepth = 1.8f;
constexpr float kMostBelow = 0.2f;     // of the depth: about 11 degrees under the middle of the view
constexpr float kWidestAside = 0.45f;  // of the depth: about 24 degrees off the middle of the view
// Its size follows its distance to the camera within these limits, at 1 a little beyond the usual follow distance.
constexpr float kUsualDistance = 3.2f;
constexpr float kLeastScale = 0.7f, kMostScale = 1.6f;
// How far it leans out of the ground plane into the view's plane, so it never shows end-on.
constexpr float kLean = 0.6f, kMostLean = 0.9f;
// Squeezed between solids it stands at least this far from her middle (her body's half width
// and some), this far off the solid; with no room for that on either side, over her head.
constexpr float kLeastBeside = 0.5f, kWallRoom = 0.05f, kOverHead = 2.3f;
// However steeply the camera looks (risen over her against a wall it looks almost straight down),
// the arrow stays this far inside the picture: of the view's half height and half width.
constexpr float kWithinHeight = 0.7f, kWithinWidth = 0.7f;
// With no other place in sight, it stands this far along the line from the camera to her chest.
constexpr float kOnSightLine = 0.6f;
// A ray stepping past her body starts again this far beyond where it met her.
constexpr float kStepPast = 0.02f;
// Which side it stands on follows the way it points, with some slack so it does not flap.
constexpr float kSideSwap = 0.3f;

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The character that carries the anchor: the arrow floats at head height, but the route starts at
// her feet. Planned from the floating point, the start would snap to whichever floor lies nearest
// the head, which under the upper storey is the floor above her.
const engine::Node* Carrier(const engine::Node* anchor) {
  while (anchor->parent()) anchor = anchor->parent();
  return anchor;
}

// The anchor the arrow rides on now: its own, or, while the character carrying it is hidden (the
// shopping levels play the shop's mother), the same anchor on the character shown.
const engine::Node* RidingAnchor(const engine::Node* anchor) {
  if (!anchor || anchor->shownInTree()) return anchor;
  if (const engine::Engine* e = engine::Engine::current())
    if (const engine::Node* player = e->FindTagged("Player"))
      if (const engine::Node* own = player->FindChild(kAnchorPath)) return own;
  return anchor;
}

// Nothing but her between the camera and the spot: her own body is no wall, and faded out close to
// the camera it hides nothing.
bool seenFrom(glm::vec3 eye, glm::vec3 spot, const engine::Node* her) {
  const glm::vec3 gap = spot - eye;
  const float length = glm::length(gap);
  if (length < 1e-3f) return true;
  const glm::vec3 way = gap / length;
  float travelled = 0;
  // Past her own parts, a few at most: her capsule, what she carries.
  for (int step = 0; step < 4; ++step) {
    engine::Physics::RayHit hit;
    if (!engine::Physics::CastRay(eye + way * travelled, way, length - travelled, engine::LayerMask::kEverything, &hit))
      return true;
    const engine::Node* n = hit.collider ? &hit.collider->node() : nullptr;
    while (n && n != her) n = n->parent();
    if (!n) return false;
    travelled += hit.distance + kStepPast;
    if (travelled >= length) return true;
  }
  return false;
}

}  // namespace

void PointArrowAt(engine::Node* node) { engine::FindComponent<Arrow>()->Target = node; }

void Arrow::OnFrame() {
  const engine::Node* anchorNow = RidingAnchor(pos);
  if (Agent && Target) {
    const glm::vec3 goal = Target->transform().position();
    // The route every frame, so it follows a target that moves; the polygons it crosses are kept
    // while she stays on the same one and the target stands still.
    glm::vec3 corner{0};
    bool planned = false;
    if (anchorNow) {
      const glm::vec3 feet = Carrier(anchorNow)->transform().position();
      const engine::NavRoute& route = route_.plan(feet, goal);
      for (const glm::vec3& c : route.corners)
        if (Flat(c, feet) > kCornerBehind) {
          corner = c;
          planned = true;
          break;
        }
      if (!planned && !route.corners.empty()) {
        corner = route.corners.back();
        planned = true;
      }
    }
    if (!planned) {
      Agent->SetDestination(goal);
      corner = Agent->steeringTarget();
    }
    // Face the next corner level with the arrow: it floats at head height while the route lies on
    // the floor, and a tilted arrow reads as "down" rather than "that way".
    const glm::vec3 here = transform().position();
    corner.y = here.y;
    // Turned already, from here to this corner, and nothing has turned it since: facing it again
    // would give the very same rotation.
    const bool facing =
        looked_ && corner == lookedAt_ && here == lookedFrom_ && transform().rotation() == lookedRotation_;
    if (!facing && glm::distance(corner, here) > 1e-4f) {
      transform().LookAt(corner);
      looked_ = true;
      lookedAt_ = corner;
      lookedFrom_ = here;
      lookedRotation_ = transform().rotation();
    }
  }
  if (anchorNow) {
    const glm::vec3 here = transform().position();
    const glm::vec3 anchor = anchorNow->transform().position();
    const glm::vec3 gap = anchor - here;
    const float length = glm::length(gap);
    if (length >= 1e-5f)
      transform().setPosition(length <= kCatchUpPerFrame ? anchor : here + gap / length * kCatchUpPerFrame);
  }
}

// After the camera has moved for this frame, so the arrow stands where the frame shows it.
void Arrow::OnLateFrame() { poseForTheView(); }

// Placed by her feet and the level look, the spot can lie off the picture when the camera looks
// steeply down or stands right over her: drawn back into it across the view, at the same depth.
glm::vec3 Arrow::keepInView(const engine::Camera& cam, glm::vec3 spot) {
  const engine::Transform& view = cam.transform();
  const glm::vec3 eye = view.position();
  const glm::vec3 fwd = view.forward(), up = view.up(), side = view.right();
  const glm::vec3 gap = spot - eye;
  const float depth = std::max(glm::dot(gap, fwd), kLeastDepth);
  const float halfHeight = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * cam.aspect();
  // Room for its own half length (scaled) on either side of its middle.
  const float room = kPointerHalfLength * std::clamp(depth / kUsualDistance, kLeastScale, kMostScale) / depth;
  const float most_up = std::max(0.f, halfHeight * kWithinHeight - room);
  const float most_side = std::max(0.f, halfWidth * kWithinWidth - room);
  const float y = std::clamp(glm::dot(gap, up) / depth, -most_up, most_up);
  const float x = std::clamp(glm::dot(gap, side) / depth, -most_side, most_side);
  return eye + (fwd + up * y + side * x) * depth;
}

// Between shelves or walls on both sides: on the side with more room, drawn in as far as it must
// to stay out of the solid, if that still leaves it clear of her; none when neither side has room.
std::optional<glm::vec3> Arrow::nearerBeside(glm::vec3 chest, glm::vec3 one, glm::vec3 other) {
  float best = 0;
  std::optional<glm::vec3> found;
  for (const glm::vec3& spot : {one, other}) {
    const glm::vec3 gap = spot - chest;
    const float length = glm::length(gap);
    if (length < 1e-3f) continue;
    engine::Physics::RayHit hit;
    const float free =
        engine::Physics::CastRay(chest, gap / length, length + kPointerHalfLength, engine::LayerMask::kEverything, &hit)
            ? hit.distance - kPointerHalfLength - kWallRoom
            : length;
    if (free >= kLeastBeside && free > best) {
      best = free;
      found = chest + gap / length * free;
    }
  }
  return found;
}

// Seen from behind and above her, an arrow over her head pointing away shows as a disc, hides
// behind the countdown or covers her; at a fixed spot in the view beside her, leaning towards the
// camera, it shows its length whichever way it points.
void Arrow::poseForTheView() {
  if (!pointer_) return;
  // Posed for the camera the frame is drawn from: a cut-scene's view shows it beside her too,
  // not where it would stand for the follow camera.
  const engine::Camera* cam = engine::Camera::drawing();
  const engine::Node* anchorNow = RidingAnchor(pos);
  if (!anchorNow || !cam || cam->orthographic) {
    pointer_->transform().setLocalPosition(glm::vec3(0));
    pointer_->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    pointer_->transform().setLocalScale(glm::vec3(1));
    return;
  }
  const engine::Node* carrier = Carrier(anchorNow);
  const glm::vec3 feet = carrier->transform().position();
  const glm::vec3 eye = cam->transform().position();
  glm::vec3 look = cam->transform().forward();
  look.y = 0;
  look = glm::length(look) > 1e-4f ? glm::normalize(look) : glm::vec3(0, 0, 1);
  const glm::vec3 right(look.z, 0, -look.x);
  glm::vec3 way = transform().forward();
  way.y = 0;
  way = glm::length(way) > 1e-4f ? glm::normalize(way) : look;

  const float across = glm::dot(way, right);
  if (across > kSideSwap)
    side_ = 1;
  else if (across < -kSideSwap)
    side_ = -1;

  const float depth = std::max(glm::dot(feet - eye, look), kLeastDepth);
  // At her waist, but never far below the middle of the view, where a short cart view would lose it.
  const glm::vec3 sight = cam->transform().forward();
  const float flat = glm::length(glm::vec2(sight.x, sight.z));
  const float middle = eye.y + (flat > 1e-3f ? sight.y / flat : 0.f) * depth;  // the view's middle at that depth
  const float height = std::max(feet.y + kWaist, middle - depth * kMostBelow);
  const glm::vec3 centre = glm::vec3(eye.x, height, eye.z) + look * depth;
  // Beside her on the free side: where a wall or shelf stands there, the other side, else over her head.
  const glm::vec3 chest = glm::vec3(feet.x, centre.y, feet.z);
  auto clear = [&](glm::vec3 spot) {
    const glm::vec3 gap = spot - chest;
    const float reach = glm::length(gap) + kPointerHalfLength;
    return reach < 1e-3f || !engine::Physics::CastRay(chest, glm::normalize(gap), reach);
  };
  // Pointing across the view it reaches out sideways: half its length further off, so its tail
  // stays clear of her.
  // Close to the camera (the cart view) the side of the view is near: keep well inside it.
  const float beside = std::min(kBeside + kPointerHalfLength * std::abs(across), depth * kWidestAside);
  glm::vec3 spot = centre + right * (side_ * beside);
  if (!clear(spot)) {
    const glm::vec3 other = centre - right * (side_ * beside);
    if (clear(other))
      spot = other;
    else if (const auto nearer = nearerBeside(chest, spot, other))
      spot = *nearer;
    else
      spot = glm::vec3(feet.x, feet.y + kOverHead, feet.z);
  }
  spot = keepInView(*cam, spot);
  // Clear of the solids about her, it can still stand behind one from the camera: risen over her
  // at a wall or looking through a doorway past its jamb, the wall hides the side it stands on.
  // Then the other side, drawn in towards her, over her head, or on the line of sight to her.
  if (!seenFrom(eye, spot, carrier)) {
    const glm::vec3 mirrored = keepInView(*cam, centre - right * (side_ * beside));
    const glm::vec3 candidates[] = {
        mirrored,
        keepInView(*cam, glm::mix(chest, spot, 0.5f)),
        keepInView(*cam, glm::vec3(feet.x, feet.y + kOverHead, feet.z)),
        glm::mix(eye, chest, kOnSightLine),
    };
    const glm::vec3 ahead = cam->transform().forward();
    for (const glm::vec3& c : candidates)
      // Never nearer the camera than it may stand: close up it would fill the view.
      if (glm::dot(c - eye, ahead) >= kLeastDepth * 0.99f && clear(c) && seenFrom(eye, c, carrier)) {
        spot = c;
        break;
      }
  }

  // Leaning into the picture's plane, the way the stick would be pushed: to the side on screen
  // for a way to the side, up the screen for a way ahead, down for a way back. The ground
  // direction alone would read upside down over her head, where ahead runs down the screen.
  const glm::vec3 screenUp = cam->transform().up(), screenRight = cam->transform().right();
  const glm::vec3 pushed = screenRight * glm::dot(way, right) + screenUp * glm::dot(way, look);
  glm::vec3 shown = way;
  // A way back would bring its tip at the camera, out past the bottom of the screen: it leans
  // further into the picture the more it points back.
  const float lean = glm::mix(kLean, kMostLean, std::max(0.f, -glm::dot(way, look)));
  if (glm::length(pushed) > 1e-4f) shown = glm::normalize(glm::mix(way, glm::normalize(pushed), lean));
  const float scale = std::clamp(glm::distance(spot, eye) / kUsualDistance, kLeastScale, kMostScale);

  engine::Transform& t = pointer_->transform();
  t.setPosition(spot);
  t.LookAt(spot + shown, std::abs(shown.y) > 0.99f ? look : glm::vec3(0, 1, 0));
  t.setLocalScale(glm::vec3(scale));
}

}  // namespace game
