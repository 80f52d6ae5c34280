#pragma once
// Input checks shared by both worlds. Every failure throws std::invalid_argument naming the
// offending field, before anything has been changed, so a bad call loses nothing.

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/types.h"

namespace engine::physics {

void requireFinite(float value, std::string_view what);
void requireFinite(glm::vec2 value, std::string_view what);
void requireFinite(glm::vec3 value, std::string_view what);
void requirePositive(float value, std::string_view what);
// Returns the rotation normalised; rejects non-finite or zero-length quaternions.
glm::quat requireRotation(glm::quat value, std::string_view what);
void requireDirection(glm::vec3 value, std::string_view what);
void requireLayer(int layer, std::string_view what);
void validateMaterial(const Material& material);
void validateBodyDesc(const BodyDesc& desc);

}  // namespace engine::physics
