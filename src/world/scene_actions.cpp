/*
 * Carries out the small scene operations the chores share by passing each to the engine component,
 * saved key or sound player that holds the state. Nothing is cached here: components are looked up
 * and the level number is read on every call.
 */
#include "world/scene_actions.h"

#include "audio/SoundManager.h"
#include "engine/animation/animation.h"
#include "platform/prefs/prefs.h"
#include "world/ThirdPersonInput.h"

namespace game {

void Placement::ReflectRecord(engine::RecordBuilder<Placement>& r) {
  r.KEL_FIELD(object).KEL_FIELD(position).KEL_FIELD(rotation).KEL_FIELD(keepRotation);
}

void ClipCue::ReflectRecord(engine::RecordBuilder<ClipCue>& r) { r.KEL_FIELD(object).KEL_FIELD(clip); }

// With keepRotation set, the record's rotation is ignored; otherwise the three-argument overload
// below sets both.
void Place(const Placement& p) {
  if (p.keepRotation)
    p.object->transform().setPosition(p.position);
  else
    Place(p.object, p.position, p.rotation);
}

// The object itself must carry an engine::Animation.
void PlayClip(engine::Node* object, const std::string& clip) { object->Get<engine::Animation>()->Play(clip); }

void PlayDefaultClip(engine::Node* object) { object->Get<engine::Animation>()->Play(); }

void SetAnimatorInt(engine::Node* object, const std::string& parameter, int value) {
  object->Get<engine::Animator>()->SetInteger(parameter, value);
}

void Place(engine::Node* object, const glm::vec3& position, const glm::vec3& eulerDegrees) {
  object->transform().setPositionAndRotation(position, engine::QuatFromEuler(eulerDegrees));
}

void SetText(engine::Text* label, const std::string& text) { label->text = text; }

// Does nothing in a scene without a ThirdPersonInput.
void StopStick() {
  if (auto* input = engine::FindComponent<ThirdPersonInput>()) {
    input->X = 0;
    input->Y = 0;
  }
}

int SelectedLevel() { return platform::SavedKeys::GetInt("selected"); }

void PlaySound(const std::string& name) { SoundManager::instance->playsoundcall(name); }

}  // namespace game
