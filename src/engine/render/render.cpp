/*
 * Registers the camera, mesh renderer and light types with their reflected fields, and does the
 * camera's maths between world space and screen pixels. The two static lookups pick a camera from
 * the current engine's component list, so an engine must be current before they are called. The
 * conversions share one set of axes and the same lens fields: a pixel becomes a -1..1 view
 * coordinate, then a camera-space point, then a world point, and the way back reverses this. Rays
 * are built on the pixel-to-world step, so they follow any change made there.
 */
#include "engine/render/render.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/screen.h"

namespace engine {

KEL_DEFINE_TYPE(Camera)
KEL_DEFINE_TYPE(MeshRenderer)
KEL_DEFINE_TYPE(Light)

}  // namespace engine

KEL_ENUM_NAMES(engine::Shape, {"Box", engine::Shape::Box}, {"Sphere", engine::Shape::Sphere},
               {"Capsule", engine::Shape::Capsule}, {"Cylinder", engine::Shape::Cylinder},
               {"Cone", engine::Shape::Cone}, {"Plane", engine::Shape::Plane})
KEL_ENUM_NAMES(engine::LightType, {"Directional", engine::LightType::Directional}, {"Point", engine::LightType::Point})

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& r) {
  r.KEL_FIELD(fieldOfView)
      .KEL_FIELD(nearClipPlane)
      .KEL_FIELD(farClipPlane)
      .KEL_FIELD(orthographic)
      .KEL_FIELD(orthographicSize)
      .KEL_FIELD(depth)
      .KEL_FIELD(backgroundColor);
}

// `fade` is not among the reflected fields, so reflection does not see the value game code sets.
void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& r) {
  r.KEL_FIELD(shape).KEL_FIELD(size).KEL_FIELD(offset).KEL_FIELD(color).KEL_FIELD(emission).KEL_FIELD(castShadows);
}

void Light::Reflect(TypeBuilder<Light>& r) {
  r.KEL_FIELD(lightType).KEL_FIELD(color).KEL_FIELD(intensity).KEL_FIELD(range);
}

Camera* Camera::main() {
  // Asked several times a frame (the arrow, the edge marker, the renderers): the engine's kept list
  // of cameras answers without walking the tree. Only when two tagged cameras are live at once does
  // the tree decide, as the first found in it.
  Engine& engine = *Engine::current();
  Camera* found = nullptr;
  int live = 0;
  for (Component* c : engine.ComponentsOfType(Camera::StaticType())) {
    auto* camera = static_cast<Camera*>(c);
    if (camera->isDestroyed() || camera->node().tag != "MainCamera" || !camera->isShownAndEnabled()) continue;
    found = camera;
    ++live;
  }
  // With one live camera `found` is that camera, with none it is still null. With two it holds the
  // last one listed, which need not be the first in the tree.
  if (live <= 1) return found;
  for (Node* o : engine.FindAllTagged("MainCamera"))
    if (auto* c = o->Get<Camera>(); c && c->isShownAndEnabled()) return c;
  return nullptr;
}

Camera* Camera::drawing() {
  Camera* best = nullptr;
  for (Component* c : Engine::current()->ComponentsOfType(Camera::StaticType())) {
    auto* camera = static_cast<Camera*>(c);
    // The strict comparison keeps the earlier of equals: depths 0, 5, 5 give the second camera.
    if (!camera->isDestroyed() && camera->isShownAndEnabled() && (!best || camera->depth > best->depth)) best = camera;
  }
  return best;
}

float Camera::aspect() const { return Screen::width() / Screen::height(); }

glm::mat4 Camera::viewMatrix() const {
  // Camera space: +x right, +y up, +z forward (the direction the camera looks).
  glm::mat4 m = glm::mat4_cast(glm::inverse(transform().rotation()));
  // The translation is multiplied on the right, so a point is first moved relative to the camera
  // and then turned. The transform's scale plays no part.
  return glm::translate(m, -transform().position());
}

glm::mat4 Camera::projectionMatrix() const {
  // Left-handed, depth 0..1: a point at +z in front of the camera maps into the view.
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_ZO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_ZO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& screen) const {
  // On a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5, halfway from the centre to the
  // right edge.
  const glm::vec2 ndc = glm::vec2(screen) / Screen::size() * 2.0f - 1.0f;
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return transform().position() + transform().rotation() * glm::vec3(ndc.x * w, ndc.y * h, screen.z);
  }
  const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  // `screen.z` is depth along the camera's forward axis, not length along the slanted ray. At 60
  // degrees and depth 10 the view's half height is 0.577 * 10 = 5.77.
  const glm::vec3 local(ndc.x * t * aspect() * screen.z, ndc.y * t * screen.z, screen.z);
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
  const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1);
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const glm::vec2 ndc = orthographic ? glm::vec2(clip) : glm::vec2(clip) / (clip.w == 0 ? 1e-6f : clip.w);
  return {(ndc.x + 1) * 0.5f * Screen::width(), (ndc.y + 1) * 0.5f * Screen::height(), local.z};
}

Ray Camera::ScreenRay(const glm::vec2& screen) const {
  // Orthographic rays are parallel, so the pixel shifts the origin on the near plane and the
  // direction stays the same.
  if (orthographic) {
    const glm::vec3 p = ScreenToWorld({screen, nearClipPlane});
    return {p, transform().forward()};
  }
  // Any positive depth would give the same direction, since the result is normalized.
  const glm::vec3 p = ScreenToWorld({screen, 1});
  return {transform().position(), glm::normalize(p - transform().position())};
}

// Position and rotation come from the caller, so a pose can be tried without moving the camera.
void Camera::NearPlaneCorners(const glm::vec3& position, const glm::quat& rotation, float margin, glm::vec3 out[4]) const {
  const float z = nearClipPlane;
  const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f) * z + margin;
  const float halfW = halfH * aspect() + margin;
  const glm::vec3 f = rotation * glm::vec3(0, 0, 1), r = rotation * glm::vec3(1, 0, 0), u = rotation * glm::vec3(0, 1, 0);
  const glm::vec3 c = position + f * z;
  out[0] = c - r * halfW + u * halfH;  // upper left
  out[1] = c + r * halfW + u * halfH;  // upper right
  out[2] = c - r * halfW - u * halfH;  // lower left
  out[3] = c + r * halfW - u * halfH;  // lower right
}

}  // namespace engine
