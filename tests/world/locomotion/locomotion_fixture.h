#pragma once
// Small scenes for the locomotion tests: a floor, the player character with everything the main
// game gives her (input, controller, body, capsule, animation states) and the follow camera, plus
// whatever a test adds (walls, ramps).
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/animation.h"
#include "engine/physics/physics.h"
#include "support/game_fixture.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonController.h"
#include "world/ThirdPersonInput.h"

namespace locomotion_test {

using json = nlohmann::json;

inline json Box(const std::string& name, glm::vec3 pos, glm::vec3 size, glm::vec3 rot = glm::vec3(0), bool active = true) {
  json o = {{"name", name},
            {"position", {pos.x, pos.y, pos.z}},
            {"rotation", {rot.x, rot.y, rot.z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}})}};
  if (!active) o["active"] = false;
  return o;
}

// A ramp rising at `degrees` towards +z whose top face meets the floor at z = `foot`.
inline json Ramp(const std::string& name, float degrees, float foot, float length = 8) {
  const float a = glm::radians(degrees);
  const float thick = 0.2f;
  // Centre of the slab: half its length up the slope from the foot, half its thickness below.
  const glm::vec3 along{0, std::sin(a), std::cos(a)};
  const glm::vec3 normal{0, std::cos(a), -std::sin(a)};
  const glm::vec3 centre = glm::vec3(0, 0, foot) + along * (length / 2) - normal * (thick / 2);
  return Box(name, centre, {3, thick, length}, {-degrees, 0, 0});
}

inline json Player(glm::vec3 pos = glm::vec3(0), float yaw = 0) {
  json params = json::array();
  for (const char* f : {"InputHorizontal", "InputVertical", "InputMagnitude", "GroundDistance"})
    params.push_back({{"name", f}, {"type", "Float"}});
  for (const char* b : {"IsStrafing", "IsSprinting", "IsGrounded"}) params.push_back({{"name", b}, {"type", "Bool"}});
  json states = json::array();
  for (const char* s : {"Free Locomotion", "Jump", "JumpMove", "pickbabyidle", "work"})
    states.push_back({{"name", s}, {"loop", true}});
  return {{"name", "Player"},
          {"tag", "Player"},
          {"position", {pos.x, pos.y, pos.z}},
          {"rotation", {0, yaw, 0}},
          {"components",
           json::array({{{"type", "ThirdPersonInput"}},
                        {{"type", "ThirdPersonController"}},
                        {{"type", "PhysicsBody"}, {"mass", 60}, {"freezeRotation", true}},
                        {{"type", "CapsuleCollider"}, {"center", {0, 0.85, 0}}, {"radius", 0.28}, {"height", 1.7}},
                        {{"type", "Animator"}, {"controller", {{"parameters", params}, {"states", states}}}}})}};
}

inline json FollowCamera() {
  return {{"name", "CameraRig"},
          {"tag", "MainCamera"},
          {"components", json::array({{{"type", "Camera"}, {"nearClipPlane", 0.08}},
                                      {{"type", "ThirdPersonCamera"}, {"target", "Player"}}})}};
}

class LocomotionFixture : public testing_support::GameFixture {
 protected:
  // Loads floor + player (+ camera) + `extra`, and runs the first frame (every OnBegin).
  void build(const json& extra = json::array(), bool withCamera = true, const json& player = Player()) {
    json objects = json::array({Box("Floor", {0, -0.1f, 0}, {60, 0.2f, 60}), player});
    if (withCamera) objects.push_back(FollowCamera());
    for (auto& o : extra) objects.push_back(o);
    ASSERT_TRUE(eng.LoadSceneText(json{{"objects", objects}}.dump(), "locomotion.json", "locomotion"));
    frames(1);
    input = eng.FindComponent<game::ThirdPersonInput>();
    cc = eng.FindComponent<game::ThirdPersonController>();
    camera = eng.FindComponent<game::ThirdPersonCamera>();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(cc, nullptr);
  }
  void stick(float x, float y) {
    input->X = x;
    input->Y = y;
  }
  engine::Transform& body() { return input->transform(); }
  glm::vec3 position() { return body().position(); }
  glm::vec3 velocity() { return cc->_rigidbody->velocity(); }
  float flatSpeed() {
    const glm::vec3 v = velocity();
    return std::hypot(v.x, v.z);
  }
  // Heading in degrees, 0 along +z, 90 along +x.
  float heading() {
    const glm::vec3 f = body().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  game::ThirdPersonInput* input = nullptr;
  game::ThirdPersonController* cc = nullptr;
  game::ThirdPersonCamera* camera = nullptr;
};

}  // namespace locomotion_test
