#pragma once
// Game clocks. Scaled time drives gameplay, waits, scheduled calls and animation; unscaled time
// keeps running while the game is paused (time scale 0).
namespace engine {

struct Clock {
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall must not run dozens of physics steps

  float time = 0;  // scaled seconds since start
  float realTime = 0;
  float deltaTime = 0;  // scaled; equals fixedDeltaTime inside fixed steps
  float realDeltaTime = 0;
  float fixedTime = 0;
  long frameCount = 0;
  // The same clocks in double precision: waits compare against these so that a wait of 0.1 s
  // at 60 frames per second ends after exactly 6 frames, however long the game has run.
  double preciseTime = 0;
  double preciseUnscaledTime = 0;
  bool inFixedStep = false;
};

// Game code reads the clock of the running engine through these.
namespace Time {
float deltaTime();
float realDeltaTime();
float fixedDeltaTime();
float time();
float realTime();
float timeScale();
void setTimeScale(float scale);
long frameCount();
}  // namespace Time

}  // namespace engine
