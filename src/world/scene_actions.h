#pragma once
// The small steps every chore is made of: show, hide, place and animate scene objects.
#include <string>

#include <glm/vec3.hpp>

#include "engine/engine.h"

namespace game {

// Plays the named clip on the object's clip player.
void PlayClip(engine::Node* object, const std::string& clip);
// Plays the clip player's default clip.
void PlayDefaultClip(engine::Node* object);
// Sets an integer parameter of the object's animation-state controller.
void SetAnimatorInt(engine::Node* object, const std::string& parameter, int value);
// World position and Euler rotation in degrees.
void Place(engine::Node* object, const glm::vec3& position, const glm::vec3& eulerDegrees);
void SetText(engine::Text* label, const std::string& text);

// The level being played, as saved under "selected".
int SelectedLevel();
// Plays a named sound effect through the sound player.
void PlaySound(const std::string& name);

}  // namespace game
