#include "app/headless/camera_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "app/headless/script_runner.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "platform/fader/fader.h"
#include "platform/prefs/prefs.h"
#include "world/Arrow.h"
#include "world/ThirdPersonCamera.h"
#include "world/camera_clearance.h"

namespace app {

namespace {

using nlohmann::json;
namespace Physics = engine::Physics;

// The arrow reads when its picture is this share of the screen's height: not a dot, not a wall.
constexpr float kReadableFrom = 0.02f;
constexpr float kReadableUpTo = 0.35f;
// The marker at the screen's edge that points to a target off screen stands in for the arrow.
constexpr const char* kEdgeMarker = "Canvas/HUD/EdgeMarker";
constexpr const char* kControls = "Canvas/Controls";
constexpr const char* kCart = "Hands/CartInHand";
// A point this small stands in for the camera in the test of being inside a solid.
constexpr float kPoint = 0.005f;
// A ray stepping past her body starts again this far beyond where it met her.
constexpr float kStepPast = 0.02f;

struct Tally {
  long frames = 0;
  long bodyVisible = 0;
  long clearOfSolids = 0;
  long outsideHer = 0;
  long guidance = 0;
  long figureHidden = 0;
  long cartView = 0;
  long steady = 0;
};

struct Report {
  bool on = false;
  std::map<int, Tally> levels;
  // Where the camera stood from her in the last frame counted, to find jumps; unset after a gap.
  bool hadLast = false;
  const engine::Node* lastHer = nullptr;
  glm::vec3 lastOffset{0};
};

// A change of the camera's place relative to her larger than this from one frame to the next is
// a jump a player sees (she walks 2 m/s: 3 cm a frame).
constexpr float kJump = 0.25f;

bool IsHers(const engine::Collider* c, const engine::Node* her) {
  for (const engine::Node* n = c ? &c->node() : nullptr; n; n = n->parent())
    if (n == her) return true;
  return false;
}

// Her figure faded out: none of her own parts (what she carries aside) is drawn.
bool FigureHidden(const engine::Node& her) {
  for (const engine::Node* part : her.children()) {
    if (part->name == "Hands" || !part->shownInTree()) continue;
    if (auto* r = part->Get<engine::MeshRenderer>(); r && r->enabled() && r->color.a * r->fade > 0.003f) return false;
  }
  return true;
}

bool OnScreen(const engine::Camera& camera, glm::vec3 world) {
  const glm::vec3 s = camera.WorldToScreen(world);
  return s.z > camera.nearClipPlane && s.x >= 0 && s.y >= 0 && s.x <= engine::Screen::width() &&
         s.y <= engine::Screen::height();
}

// Inside a solid other than her, or a solid cutting the near plane between the camera and its
// corners or along its edges.
bool ClearOfSolids(const engine::Camera& camera, const engine::Node* her) {
  const engine::Transform& t = camera.transform();
  const glm::vec3 eye = t.position();
  for (engine::Collider* c : Physics::SphereOverlap(eye, kPoint))
    if (!IsHers(c, her)) return false;
  glm::vec3 corners[4];
  camera.NearPlaneCorners(eye, t.rotation(), 0, corners);
  auto blocked = [&](glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    Physics::RayHit hit;
    return len > 1e-5f && Physics::CastRay(from, d / len, len, engine::LayerMask::kEverything, &hit) &&
           !IsHers(hit.collider, her);
  };
  for (int i = 0; i < 4; ++i)
    if (blocked(eye, corners[i]) || blocked(corners[i], corners[(i + 1) % 4])) return false;
  return true;
}

bool OutsideHer(const engine::Camera& camera, const engine::Node& her) {
  const engine::Transform& t = camera.transform();
  glm::vec3 corners[4];
  camera.NearPlaneCorners(t.position(), t.rotation(), 0, corners);
  if (game::GapToCapsule(her, t.position()) <= 0) return false;
  if (game::GapToCapsule(her, t.position() + t.forward() * camera.nearClipPlane) <= 0) return false;
  for (const glm::vec3& c : corners)
    if (game::GapToCapsule(her, c) <= 0) return false;
  return true;
}

// Nothing between the eye and the point but, while her figure is faded out, her own body: faded
// out (the camera close to her) it hides nothing.
bool SeenPast(glm::vec3 eye, glm::vec3 to, const engine::Node* her, bool herHidden) {
  const glm::vec3 d = to - eye;
  const float len = glm::length(d);
  if (len <= 1e-4f) return false;
  const glm::vec3 way = d / len;
  float travelled = 0;
  for (int step = 0; step < 4; ++step) {  // her capsule and what she carries, a few at most
    Physics::RayHit hit;
    if (!Physics::CastRay(eye + way * travelled, way, len - travelled, engine::LayerMask::kEverything, &hit))
      return true;
    if (!herHidden || !IsHers(hit.collider, her)) return false;
    travelled += hit.distance + kStepPast;
    if (travelled >= len) return true;
  }
  return false;
}

// The arrow's parts as boxes on screen: readable when their whole picture is of a readable height,
// lies in front of the camera, shows at least partly on screen, and some part of it is in sight.
bool ArrowReads(const engine::Camera& camera, engine::Engine& eng, const engine::Node* her, bool herHidden) {
  game::Arrow* arrow = eng.FindComponent<game::Arrow>();
  if (!arrow) return false;
  std::vector<engine::MeshRenderer*> parts;
  std::vector<engine::Node*> queue{&arrow->node()};
  for (size_t i = 0; i < queue.size(); ++i) {
    if (!queue[i]->shownInTree()) continue;
    for (engine::MeshRenderer* r : queue[i]->GetAll<engine::MeshRenderer>())
      if (r->enabled() && r->color.a * r->fade > 0.05f) parts.push_back(r);
    queue.insert(queue.end(), queue[i]->children().begin(), queue[i]->children().end());
  }
  if (parts.empty()) return false;
  const glm::vec3 eye = camera.transform().position();
  glm::vec2 lo(1e9f), hi(-1e9f);
  bool inSight = false;
  for (engine::MeshRenderer* r : parts) {
    const engine::Transform& t = r->transform();
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 local =
          r->offset + r->size * glm::vec3(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f);
      const glm::vec3 s = camera.WorldToScreen(t.TransformPoint(local));
      if (s.z <= camera.nearClipPlane) return false;  // reaching past the camera: it fills the view
      lo = glm::min(lo, glm::vec2(s));
      hi = glm::max(hi, glm::vec2(s));
    }
    const glm::vec3 centre = t.TransformPoint(r->offset);
    if (!inSight && SeenPast(eye, centre, her, herHidden)) inSight = true;
  }
  const glm::vec2 screen = engine::Screen::size();
  const bool showsOnScreen = hi.x >= 0 && hi.y >= 0 && lo.x <= screen.x && lo.y <= screen.y;
  const float size = std::max(hi.x - lo.x, hi.y - lo.y) / screen.y;
  return showsOnScreen && inSight && size >= kReadableFrom && size <= kReadableUpTo;
}

void Sample(ScriptRunner& r, Report& report) {
  const bool had = report.hadLast;
  report.hadLast = false;
  engine::Engine& eng = r.engine();
  engine::Scene* scene = eng.activeScene();
  if (!scene || scene->name() != "main game" || platform::Fader::Fading()) return;
  engine::Node* controls = eng.FindPath(kControls);
  if (!controls || !controls->shownInTree()) return;
  auto* follow = eng.FindComponent<game::ThirdPersonCamera>();
  engine::Camera* camera = engine::Camera::main();
  if (!follow || !follow->currentTarget || !camera || !follow->currentTarget->shownInTree()) return;
  const engine::Node& her = *follow->currentTarget;
  Tally& tally = report.levels[platform::SavedKeys::GetInt("selected")];
  ++tally.frames;

  const glm::vec3 eye = camera->transform().position();
  const glm::vec3 offset = eye - her.transform().position();
  if (!had || report.lastHer != &her || glm::length(offset - report.lastOffset) <= kJump) ++tally.steady;
  report.hadLast = true;
  report.lastHer = &her;
  report.lastOffset = offset;
  engine::Node* cart = her.FindChild(kCart);
  const bool cartView = cart && cart->shownInTree();
  std::vector<glm::vec3> points;
  glm::vec3 middle;
  if (cartView) {
    // The cart's basket and what lies in it.
    std::vector<engine::Node*> queue{cart};
    for (size_t i = 0; i < queue.size(); ++i) {
      if (!queue[i]->shownInTree()) continue;
      // The tops: what a view from above the cart sees of it.
      if (auto* part = queue[i]->Get<engine::MeshRenderer>())
        points.push_back(part->transform().TransformPoint(part->offset + glm::vec3(0, part->size.y * 0.5f, 0)));
      queue.insert(queue.end(), queue[i]->children().begin(), queue[i]->children().end());
    }
    if (points.empty()) points.push_back(cart->transform().position());
    middle = points.front();
    if (engine::Node* basket = cart->FindChild("Basket"))
      if (auto* part = basket->Get<engine::MeshRenderer>())
        middle = part->transform().TransformPoint(part->offset + glm::vec3(0, part->size.y * 0.5f, 0));
    ++tally.cartView;
  } else {
    const game::FigurePoints figure = game::FigureOf(her);
    points.assign(std::begin(figure.at), std::end(figure.at));
    middle = figure.at[1];
  }
  if (game::InSight(eye, points, &her, engine::LayerMask::kEverything) && OnScreen(*camera, middle))
    ++tally.bodyVisible;
  if (ClearOfSolids(*camera, &her)) ++tally.clearOfSolids;
  const bool hidden = FigureHidden(her);
  if (hidden) ++tally.figureHidden;
  if (hidden || OutsideHer(*camera, her)) ++tally.outsideHer;
  engine::Node* marker = eng.FindPath(kEdgeMarker);
  if ((marker && marker->shownInTree()) || ArrowReads(*camera, eng, &her, hidden)) ++tally.guidance;
}

double Share(long part, long whole) {
  return whole > 0 ? std::round(10000.0 * static_cast<double>(part) / static_cast<double>(whole)) / 10000.0 : 0.0;
}

constexpr const char* kUsage = "camera report on|off|clear";

}  // namespace

void AddCameraReportVerbs(ScriptRunner& runner) {
  auto report = std::make_shared<Report>();
  runner.addVerb("camera", kUsage, [report](ScriptRunner&, const ScriptRunner::Args& a) {
    if (a.size() != 2 || a[0] != "report") throw ScriptError{std::string("usage: ") + kUsage};
    if (a[1] == "on")
      report->on = true;
    else if (a[1] == "off")
      report->on = false;
    else if (a[1] == "clear") {
      report->levels.clear();
      report->hadLast = false;
    } else
      throw ScriptError{std::string("usage: ") + kUsage};
  });
  runner.addFrameObserver([report, &runner] {
    if (report->on) Sample(runner, *report);
  });
  runner.addPrinter("camera", [report](ScriptRunner& r, const ScriptRunner::Args& a) {
    if (a.size() != 2 || a[1] != "report") throw ScriptError{"usage: print camera report"};
    if (report->levels.empty()) r.emit({{"cameraReport", "no frames with the player in control"}});
    for (const auto& [level, t] : report->levels)
      r.emit({{"level", level},
              {"frames", t.frames},
              {"bodyVisible", Share(t.bodyVisible, t.frames)},
              {"clearOfSolids", Share(t.clearOfSolids, t.frames)},
              {"outsideHer", Share(t.outsideHer, t.frames)},
              {"guidance", Share(t.guidance, t.frames)},
              {"steady", Share(t.steady, t.frames)},
              {"figureHidden", Share(t.figureHidden, t.frames)},
              {"cartView", Share(t.cartView, t.frames)}});
  });
}

}  // namespace app
