/*
 * Rejects unusable physics input by throwing with the field's name in the message. The small
 * checks for finite, positive, direction and layer values are the pieces from which the material
 * and whole-body checks are built. None of them changes its argument; only the rotation check
 * hands back a corrected value.
 */
#include "engine/physics/validate.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

namespace engine::physics {
namespace {

[[noreturn]] void fail(std::string_view what, std::string_view problem) {
  throw std::invalid_argument("physics: " + std::string(what) + " " + std::string(problem));
}

}  // namespace

void requireFinite(float value, std::string_view what) {
  if (!std::isfinite(value)) fail(what, "must be a finite number");
}

void requireFinite(glm::vec2 value, std::string_view what) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) fail(what, "must be finite");
}

void requireFinite(glm::vec3 value, std::string_view what) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
    fail(what, "must be finite");
  }
}

void requirePositive(float value, std::string_view what) {
  // The finite test also catches NaN, for which `value <= 0` is false.
  if (!std::isfinite(value) || value <= 0.f) fail(what, "must be a finite number above 0");
}

glm::quat requireRotation(glm::quat value, std::string_view what) {
  const float len = std::sqrt(value.w * value.w + value.x * value.x + value.y * value.y + value.z * value.z);
  // The length is tested instead of the four parts: one NaN or infinity spoils it, and so do
  // finite parts near 1e20, whose squares overflow a float.
  if (!std::isfinite(len)) fail(what, "must be finite");
  if (len < 1e-6f) fail(what, "must not be a zero quaternion");
  // Any usable length is accepted and scaled to 1: (2, 0, 0, 0) becomes (1, 0, 0, 0).
  return value / len;
}

void requireDirection(glm::vec3 value, std::string_view what) {
  // Needed before the length test, which a NaN vector would pass.
  requireFinite(value, what);
  if (glm::length(value) < 1e-6f) fail(what, "must not be a zero vector");
}

void requireLayer(int layer, std::string_view what) {
  if (layer < 0 || layer >= kLayerCount) fail(what, "must be a layer number from 0 to 31");
}

void validateMaterial(const Material& material) {
  requireFinite(material.staticFriction, "material.staticFriction");
  requireFinite(material.dynamicFriction, "material.dynamicFriction");
  if (material.staticFriction < 0.f) fail("material.staticFriction", "must not be negative");
  if (material.dynamicFriction < 0.f) fail("material.dynamicFriction", "must not be negative");
}

void validateBodyDesc(const BodyDesc& desc) {
  requireFinite(desc.position, "position");
  // Only a check here, as the normalised result is dropped; `World::add` calls it again to get the
  // unit rotation.
  requireRotation(desc.rotation, "rotation");
  requireFinite(desc.scale, "scale");
  // The absolute value lets negative scales through: -1 passes, 0 does not.
  if (std::abs(desc.scale.x) < 1e-6f || std::abs(desc.scale.y) < 1e-6f || std::abs(desc.scale.z) < 1e-6f) {
    fail("scale", "must not have a zero component");
  }
  requireLayer(desc.layer, "layer");
  validateMaterial(desc.material);
  requireFinite(desc.shape.center, "shape.center");
  // Only the sizes that the shape's kind uses are checked, so a sphere with odd halfExtents is
  // accepted.
  switch (desc.shape.kind) {
    case Shape::Kind::Box:
      requirePositive(desc.shape.halfExtents.x, "shape.halfExtents.x");
      requirePositive(desc.shape.halfExtents.y, "shape.halfExtents.y");
      requirePositive(desc.shape.halfExtents.z, "shape.halfExtents.z");
      break;
    case Shape::Kind::Sphere: requirePositive(desc.shape.radius, "shape.radius"); break;
    case Shape::Kind::Capsule:
      requirePositive(desc.shape.radius, "shape.radius");
      requireFinite(desc.shape.height, "shape.height");
      if (desc.shape.height < 0.f) fail("shape.height", "must not be negative");
      break;
  }
  if (desc.kind == BodyKind::Dynamic) requirePositive(desc.mass, "mass of a dynamic body");
}

}  // namespace engine::physics
