#pragma once
// Position, rotation and scale of an object relative to its parent. Euler angles are degrees,
// applied as z, then x, then y (roll, pitch, yaw); +z is forward, +x right, +y up.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Node;

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);  // each angle in [0, 360)

class Transform {
 public:
  explicit Transform(Node& owner) : owner_(owner) {}

  Node& node() const { return owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    moved();
  }
  void setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    moved();
  }
  void setLocalEulerAngles(const glm::vec3& e) {
    localRotation_ = QuatFromEuler(e);
    moved();
  }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    moved();
  }

  glm::vec3 position() const { return world().position; }
  glm::quat rotation() const { return world().rotation; }
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  glm::vec3 lossyScale() const { return world().scale; }
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  void setEulerAngles(const glm::vec3& e) { setRotation(QuatFromEuler(e)); }
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
  }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  const glm::mat4& localToWorld() const { return world().matrix; }
  const glm::mat4& worldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1)); }
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1)); }
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

  // Turns so that forward points at `target`.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  // Changes whenever the world pose may have changed since it was last read: compare it with the
  // value seen then to learn whether the object (or a parent) moved, turned or was rescaled.
  unsigned long worldStamp() const {
    world();
    return stamp_;
  }
  // The object moved to another parent: its world pose, and its children's, is worked out anew.
  void parentChanged() { moved(); }

 private:
  // The world pose, worked out from the parent's when first asked after a change and kept until
  // this object or a parent changes again. Each value is computed exactly as it would be from the
  // parent's on every call, so caching changes no result.
  struct World {
    glm::mat4 matrix{1};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 position{0};
    glm::vec3 scale{1};
  };
  const World& world() const {
    if (dirty_) refresh();
    return world_;
  }
  void refresh() const;
  // A dirty transform's children are always dirty too (a child is worked out from its parent), so
  // marking stops at the first one that already is.
  void moved() {
    if (dirty_) return;
    dirty_ = true;
    markChildren();
  }
  void markChildren();

  Node& owner_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  mutable World world_;
  mutable glm::mat4 inverse_{1};
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable unsigned long stamp_ = 0;
};

// A rotation whose forward is `forward` and whose up leans towards `up`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace engine
