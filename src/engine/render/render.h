#pragma once
// What a renderer needs to draw a scene: cameras, shapes with colours, lights. Headless runs use
// the cameras for screen-to-world conversion only; the desktop edition draws the rest.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
};

class Camera : public Component {
  KEL_COMPONENT(Camera, Component)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float depth = 0;             // higher draws later (on top)
  glm::vec4 backgroundColor{0.55f, 0.75f, 0.95f, 1};

  // The active camera tagged "MainCamera", or null.
  static Camera* main();
  // The camera the frame is drawn from: of the active cameras, the one of greatest depth, the
  // first listed of equals (a cut-scene's camera over the follow camera); null when none is.
  static Camera* drawing();

  float aspect() const;
  glm::mat4 viewMatrix() const;        // world → camera; camera looks along its +z
  glm::mat4 projectionMatrix() const;  // camera → clip space (x right, y up, depth 0..1 front to back)
  // Screen pixels (origin bottom left) with z = distance from the camera → world, and back.
  glm::vec3 ScreenToWorld(const glm::vec3& screen) const;
  glm::vec3 WorldToScreen(const glm::vec3& world) const;
  Ray ScreenRay(const glm::vec2& screen) const;
  // The four corners of the near clip plane for a camera placed at `position` with `rotation`.
  void NearPlaneCorners(const glm::vec3& position, const glm::quat& rotation, float margin, glm::vec3 out[4]) const;
};

enum class Shape { Box, Sphere, Capsule, Cylinder, Cone, Plane };

// A coloured primitive scaled by its object's transform; `size` is the unscaled extent.
class MeshRenderer : public Component {
  KEL_COMPONENT(MeshRenderer, Component)
 public:
  Shape shape = Shape::Box;
  glm::vec3 size{1, 1, 1};
  glm::vec3 offset{0, 0, 0};
  glm::vec4 color{0.8f, 0.8f, 0.8f, 1};
  float emission = 0;  // 0..1: how much it glows regardless of light (markers, screens)
  bool castShadows = true;
  // 0..1, multiplies the colour's alpha as it is drawn: game code fades a part out (a figure the
  // camera comes too close to) without losing the colour the scene gave it.
  float fade = 1;
};

enum class LightType { Directional, Point };

class Light : public Component {
  KEL_COMPONENT(Light, Component)
 public:
  LightType lightType = LightType::Directional;
  glm::vec3 color{1, 1, 1};
  float intensity = 1;
  float range = 10;
};

// A space that walls close except at its openings (a storey, a shop): a box square to the world
// axes, `size` across, centred on its object. Its walls, floors and slabs must be drawn opaque on
// every face of the box but where one of its object's children holds a SightOpening, and the box's
// faces should run inside them (through the middle of a wall), so that what lies wholly inside
// the box is seen from outside only through an opening, and what lies wholly outside it is seen
// from inside only through one.
class SightCell : public Component {
  KEL_COMPONENT(SightCell, Component)
 public:
  glm::vec3 size{1, 1, 1};
};

// A doorway or an open side or top of the SightCell on its parent: a rectangle square to the
// world axes, `size` across, centred on its object; its smallest extent is the axis it faces along.
class SightOpening : public Component {
  KEL_COMPONENT(SightOpening, Component)
 public:
  glm::vec3 size{1, 1, 0};
};

// What the scene's SightCells let an eye see: whether a box may be seen from it at all, as far as
// their walls say (the view's own bounds are the caller's business). Never false for a box any
// part of which shows: a cell whose boundary the eye is too near to be sure of is left out.
class SightCells {
 public:
  // Takes the scene's shown cells as seen from `eye`. `margin`: how far the camera's view starts
  // from the eye (its near plane's corners), so that an eye nearer than that to a cell's face,
  // or to an opening's plane, decides nothing.
  void prepare(const std::vector<Component*>& cells, const glm::vec3& eye, float margin);
  // The same without any cell: every box may be seen.
  void clear();
  bool mayBeSeen(const glm::vec3& lo, const glm::vec3& hi) const;

 private:
  enum class Eye : std::uint8_t { Inside, Outside };
  struct Cell {
    glm::vec3 lo, hi;
    Eye eye;
    bool seesAll;  // the eye stands in one of its openings
    std::uint32_t firstOpening, openingCount;
  };
  // The volume seen through an opening: the planes through the eye and its edges, and its own
  // plane (what is behind it counts), each with the inside where dot(normal, p) + d >= 0.
  struct Opening {
    std::array<glm::vec4, 5> planes;
  };
  static bool boxInside(const glm::vec4& plane, const glm::vec3& lo, const glm::vec3& hi);
  bool throughAnOpening(const Cell& cell, const glm::vec3& lo, const glm::vec3& hi) const;

  std::vector<Cell> cells_;
  std::vector<Opening> openings_;
};

}  // namespace engine
