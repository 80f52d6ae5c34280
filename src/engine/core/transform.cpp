/*
 * Converts between Euler angles, directions and quaternions, and derives a node's world placement
 * from its local one. Local position, rotation and scale are the stored source; refresh combines
 * them with the parent's world values and caches the result. The world setters convert back to
 * local values and then call moved, which markChildren also calls on each child.
 */
#include "engine/core/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
  // EulerFromQuat relies on this order.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {
// Brings an angle into 0 up to 360: -90 becomes 270, and -0.0001 becomes 0.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9995f) d = 0;  // keep 360 - epsilon from printing as 360
  return d;
}
}  // namespace

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major (m[column][row]).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // In this rotation order m[2][1] is -sin(x). Near 90 degrees of pitch cos(x) nears 0, leaving
  // the usual atan2 arguments too small to separate yaw from roll.
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: roll folds into yaw
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

// Builds right, up and forward axes as matrix columns. A forward of almost no length gives the
// identity rotation.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);  // forward parallel to up
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

// Scale acts first, then rotation, then translation: with scale 2, yaw 90 and position (5, 0, 0),
// the point (1, 0, 0) lands at (5, 0, -2).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::refresh() const {
  const Node* parent = owner_.parent();
  if (parent) {
    const World& up = parent->transform().world();
    world_.matrix = up.matrix * localMatrix();
    world_.rotation = up.rotation * localRotation_;
    world_.position = glm::vec3(up.matrix * glm::vec4(localPosition_, 1));
    // Multiplied per axis without regard to rotation; skew from a rotated, unevenly scaled parent
    // shows only in the matrix.
    world_.scale = up.scale * localScale_;
  } else {
    world_.matrix = localMatrix();
    world_.rotation = localRotation_;
    world_.position = localPosition_;
    world_.scale = localScale_;
  }
  dirty_ = false;
  // The inverse is costly, so it is only marked stale here and computed when worldToLocal next
  // needs it.
  inverseDirty_ = true;
  ++stamp_;
}

void Transform::markChildren() {
  for (Node* child : owner_.children()) child->transform().moved();
}

const glm::mat4& Transform::worldToLocal() const {
  const World& w = world();
  if (inverseDirty_) {
    inverse_ = glm::inverse(w.matrix);
    inverseDirty_ = false;
  }
  return inverse_;
}

void Transform::setPosition(const glm::vec3& p) {
  const Node* parent = owner_.parent();
  localPosition_ = parent ? parent->transform().InverseTransformPoint(p) : p;
  moved();
}

void Transform::setRotation(const glm::quat& q) {
  const Node* parent = owner_.parent();
  // Removes the parent's rotation: under a parent yawed 90, a world yaw of 120 is stored as 30.
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * q : q);
  moved();
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  setRotation(LookRotation(target - position(), worldUp));
}

}  // namespace engine
