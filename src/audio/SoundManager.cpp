#include "audio/SoundManager.h"

namespace game {

engine::Ref<SoundManager> SoundManager::instance;

KEL_DEFINE_TYPE(SoundManager)
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& r) { r.KEL_METHOD(playsoundcall); }

void SoundManager::OnCreate() { engine::SingleInstance<SoundManager>::OnCreated(*this, instance); }
void SoundManager::OnBegin() { engine::KeepAcrossScenes(&node()); }
void SoundManager::OnRemoved() { engine::SingleInstance<SoundManager>::OnDestroyed(*this, instance); }

void SoundManager::playsoundcall(const std::string& name) {
  engine::SoundSource* out = output();
  // Loaded on every call: the clip is whatever the resource folder holds now.
  out->setClip(engine::LoadSoundClip("SFX/" + name));
  out->Play();
}

}  // namespace game
