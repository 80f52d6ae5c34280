#pragma once
// The small steps every chore is made of: show, hide, place and animate scene objects.
#include <string>

#include <glm/vec3.hpp>

#include "engine/engine.h"

namespace game {

// An object put somewhere: world position and Euler rotation in degrees (or its position only).
struct Placement {
  engine::Node* object = nullptr;
  glm::vec3 position{0};
  glm::vec3 rotation{0};
  bool keepRotation = false;
  static void ReflectRecord(engine::RecordBuilder<Placement>& r);
};

// A clip an object plays.
struct ClipCue {
  engine::Node* object = nullptr;
  std::string clip;
  static void ReflectRecord(engine::RecordBuilder<ClipCue>& r);
};

// Plays the named clip on the object's clip player.
void PlayClip(engine::Node* object, const std::string& clip);
// Plays the clip player's default clip.
void PlayDefaultClip(engine::Node* object);
// Sets an integer parameter of the object's animation-state controller.
void SetAnimatorInt(engine::Node* object, const std::string& parameter, int value);
// World position and Euler rotation in degrees.
void Place(engine::Node* object, const glm::vec3& position, const glm::vec3& eulerDegrees);
void Place(const Placement& p);
void SetText(engine::Text* label, const std::string& text);

// Lets go of the stick: the input component's axes back to 0.
void StopStick();

// The level being played, as saved under "selected".
int SelectedLevel();
// Plays a named sound effect through the sound player.
void PlaySound(const std::string& name);

}  // namespace game
