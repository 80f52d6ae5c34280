#include "audio/SoundManager.h"

namespace game {

engine::Ref<SoundManager> SoundManager::instance;

KEL_DEFINE_TYPE(SoundManager)
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& r) { r.method("playsoundcall", &SoundManager::playsoundcall); }

void SoundManager::Awake() { engine::SingleInstance<SoundManager>::OnCreated(*this, instance); }
void SoundManager::Start() { engine::DontDestroyOnLoad(&gameObject()); }
void SoundManager::OnDestroy() { engine::SingleInstance<SoundManager>::OnDestroyed(*this, instance); }

void SoundManager::playsoundcall(std::string name) {
  engine::AudioSource* out = output();
  // Loaded on every call: the clip is whatever the resource folder holds now.
  out->setClip(engine::LoadAudioClip("SFX/" + name));
  out->Play();
}

}  // namespace game
