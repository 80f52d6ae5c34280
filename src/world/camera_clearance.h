#pragma once
// What a camera near the player may see and where it may stand: the follow camera picks its place
// with these, and the camera report measures a run by the same questions.
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"

namespace game {

// The radius of a ball around a camera that holds its whole near plane with a little to spare:
// while the ball touches nothing solid, no wall can cut into the picture.
float CameraBallRadius(const engine::Camera& camera);

// Her head, chest and hips for a character whose feet are at its origin.
struct FigurePoints {
  glm::vec3 at[3];
};
FigurePoints FigureOf(const engine::Node& her);

// True when every point can be seen from `eye`: the first solid each ray meets is her own body
// (the points lie inside it) or nothing at all before the point.
bool InSight(glm::vec3 eye, std::span<const glm::vec3> points, const engine::Node* her, std::uint32_t mask);

// How far from `from` along `dir` (unit), up to `wanted`, a ball of `radius` can go without
// touching anything solid and with every point still in sight from its centre.
float ClearReach(glm::vec3 from, glm::vec3 dir, float wanted, float radius, std::span<const glm::vec3> points,
                 const engine::Node* her, std::uint32_t mask);

// The distance from `point` to the surface of her capsule: negative inside it. Without a capsule,
// infinity.
float GapToCapsule(const engine::Node& her, glm::vec3 point);

}  // namespace game
