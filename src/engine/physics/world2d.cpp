/*
 * Keeps volumes in a map ordered by id; each step places the enabled ones in world space, tests
 * every pair and hands the overlapping pairs to the trigger tracker, which takeTriggerEvents
 * empties. Adding, moving or re-enabling a volume only edits the map, so overlaps stay as last
 * measured until step runs. Removing or disabling one also makes the tracker forget its id at
 * once.
 */
#include "engine/physics/world2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/overlap2d.h"
#include "engine/physics/validate.h"

namespace engine::physics {
namespace {

void validate(const Body2DDesc& desc) {
  requireFinite(desc.position, "position");
  requireFinite(desc.angle, "angle");
  requireFinite(desc.scale, "scale");
  // Tests the magnitude, so a negative scale passes and mirrors the volume.
  if (std::abs(desc.scale.x) < 1e-6f || std::abs(desc.scale.y) < 1e-6f) {
    throw std::invalid_argument("physics: scale must not have a zero component");
  }
  requireFinite(desc.shape.center, "shape.center");
  if (desc.shape.kind == Shape2D::Kind::Box) {
    requirePositive(desc.shape.halfExtents.x, "shape.halfExtents.x");
    requirePositive(desc.shape.halfExtents.y, "shape.halfExtents.y");
  } else {
    requirePositive(desc.shape.radius, "shape.radius");
  }
}

PlacedShape2D place(const Body2DDesc& desc) {
  const glm::vec2 axisX{std::cos(desc.angle), std::sin(desc.angle)};
  const glm::vec2 axisY{-axisX.y, axisX.x};
  // The offset keeps the scale's sign while the extents take its magnitude: at angle 0, position
  // (5, 0), centre (1, 0) and scale (-2, 1) the shape lands at (3, 0), and half extents of 0.5
  // become (1, 0.5).
  const glm::vec2 offset = desc.shape.center * desc.scale;
  const glm::vec2 scale = glm::abs(desc.scale);
  PlacedShape2D placed;
  placed.circle = desc.shape.kind == Shape2D::Kind::Circle;
  placed.centre = desc.position + axisX * offset.x + axisY * offset.y;
  placed.axisX = axisX;
  placed.halfExtents = desc.shape.halfExtents * scale;
  // A circle stays a circle under uneven scale, sized by the larger factor: radius 0.5 at scale
  // (1, 3) gives 1.5.
  placed.radius = desc.shape.radius * std::max(scale.x, scale.y);
  return placed;
}

}  // namespace

const World2D::Volume& World2D::find(BodyId id) const {
  auto it = volumes_.find(id);
  if (it == volumes_.end()) {
    throw std::out_of_range("physics: no 2D volume with id " + std::to_string(id));
  }
  return it->second;
}

World2D::Volume& World2D::find(BodyId id) { return const_cast<Volume&>(std::as_const(*this).find(id)); }

BodyId World2D::add(const Body2DDesc& desc) {
  validate(desc);
  // Ids only count up, so a removed volume's id is not handed out again.
  const BodyId id = nextId_++;
  volumes_.emplace(id, Volume{desc, true});
  return id;
}

bool World2D::remove(BodyId id) {
  if (volumes_.erase(id) == 0) return false;
  triggers_.forget(id);
  return true;
}

bool World2D::contains(BodyId id) const { return volumes_.count(id) != 0; }

void World2D::setEnabled(BodyId id, bool enabled) {
  Volume& volume = find(id);
  volume.enabled = enabled;
  if (!enabled) triggers_.forget(id);
}

bool World2D::enabled(BodyId id) const { return find(id).enabled; }

void World2D::setPose(BodyId id, glm::vec2 position, float angle) {
  requireFinite(position, "position");
  requireFinite(angle, "angle");
  Volume& volume = find(id);
  volume.desc.position = position;
  volume.desc.angle = angle;
}

glm::vec2 World2D::position(BodyId id) const { return find(id).desc.position; }
float World2D::angle(BodyId id) const { return find(id).desc.angle; }

void World2D::step() {
  std::vector<std::pair<BodyId, PlacedShape2D>> placed;
  for (const auto& [id, volume] : volumes_) {
    if (volume.enabled) placed.emplace_back(id, place(volume.desc));
  }
  // A screen holds a few dozen pieces at most; all pairs is cheaper than any broadphase.
  std::vector<TriggerTracker::Pair> pairs;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // The map yields ascending ids, so starting at i + 1 meets each pair once with the lower id
    // first.
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (overlaps(placed[i].second, placed[j].second)) {
        pairs.emplace_back(placed[i].first, placed[j].first);
      }
    }
  }
  triggers_.update(pairs);
}

std::vector<TriggerEvent> World2D::takeTriggerEvents() { return triggers_.take(); }

}  // namespace engine::physics
