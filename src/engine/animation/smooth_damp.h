#pragma once
// A critically damped spring towards a target (the closed-form approximation from Game
// Programming Gems 4, 1.10): no overshoot, and the result barely depends on how the time is cut
// into steps, so damped parameters behave alike at 30 and at 120 frames per second.
namespace engine::anim {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine::anim
