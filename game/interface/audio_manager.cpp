/*
 * Registers one manager for the scene and plays its success sound when a source is assigned.
 */
#include "game/interface/audio_manager.h"

namespace Halvorn {

namespace {
host::Ref<AudioManager>& Registered() {
  static host::Ref<AudioManager> r;
  return r;
}
}  // namespace

AudioManager* AudioManager::Instance() { return Registered().Get(); }

void AudioManager::Awake() { Registered() = this; }

void AudioManager::OnDestroy() {
  // A newer instance may have registered meanwhile, and its entry must survive.
  if (Registered().Get() == this) Registered().Reset();
}

void AudioManager::PlaySuccessSound() {
  if (host::AudioSource* source = SuccessSound.Get()) source->Play();
}

}  // namespace Halvorn
