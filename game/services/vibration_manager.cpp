/*
 * Forwards haptic requests to the host, dropping level, frequency, pattern and preset calls while
 * the player's setting is off. One registered instance serves the callers: Awake claims the slot,
 * Instance fills it on demand and OnDestroy frees it. Item playback first writes the given
 * settings into the shared item and then calls its Play.
 */
#include "game/services/vibration_manager.h"

#include "game/frame/registry.h"
#include "host/haptics.h"
#include "host/log.h"

namespace Halvorn {

namespace {
// A weak handle inside a function, so it is created on first use and reads as empty once the
// instance is destroyed.
host::Ref<VibrationManager>& Registered() {
  static host::Ref<VibrationManager> r;
  return r;
}
bool VibrationOn() { return Registry::VibrationEnabled(); }
}  // namespace

VibrationManager* VibrationManager::Instance() {
  if (!Registered()) {
    auto* go = host::GameObject::Create("VibrationManager");
    auto* v = go->AddComponent<VibrationManager>();
    // Awake may already have registered the new component; this covers the case where it has not
    // run yet.
    if (!Registered()) Registered() = v;
  }
  return Registered().Get();
}

// Does not create an instance, so the result can be null.
VibrationManager* VibrationManager::TryInstance() { return Registered().Get(); }

void VibrationManager::Awake() {
  if (!Registered())
    Registered() = this;
  else if (Registered().Get() != this)
    host::Destroy(&GetGameObject());
  host::DontDestroyOnLoad(&GetGameObject());
}

void VibrationManager::OnDestroy() {
  // Only the registered instance clears the slot; a duplicate destroyed by Awake leaves the real
  // one in place.
  if (Registered().Get() == this) Registered().Reset();
}

void VibrationManager::UpdateLevel(float level) {
  if (VibrationOn()) host::HapticController::SetClipLevel(level);
}

void VibrationManager::UpdateFrequency(float frequency) {
  if (VibrationOn()) host::HapticController::SetClipFrequencyShift(frequency);
}

void VibrationManager::PlayConstant(float frequency, float level) {
  // The host takes level first and frequency second, the reverse of this method's parameters.
  if (VibrationOn()) host::Haptics::PlayConstant(level, frequency, ConstantTime);
}

void VibrationManager::PlayEmphasis(bool loop, float frequency, float level) {
  if (VibrationOn()) host::Haptics::PlayEmphasis(level, frequency, loop);
}

void VibrationManager::HapticConfetti() {
  if (!VibrationOn()) return;
  host::Haptics::PlayPreset(HapticPreset::Success);
  if (m_DebugEnabled) host::Log::Info("HapticConfetti-Success");
}

void VibrationManager::HapticCollect() {
  if (!VibrationOn()) return;
  host::Haptics::PlayPreset(HapticPreset::LightImpact);
  if (m_DebugEnabled) host::Log::Info("HapticCollect-LightImpact");
}

void VibrationManager::HapticLevelPass() {
  if (!VibrationOn()) return;
  host::Haptics::PlayPreset(HapticPreset::HeavyImpact);
  if (m_DebugEnabled) host::Log::Info("HapticLevelPass-HeavyImpact");
}

// The settings are stored before Play, so playback starts with them, and they stay in the item for
// later plays.
void VibrationManager::PlayHapticItem(const std::shared_ptr<HapticItem>& item, bool loop, float frequency, float level) {
  if (!item) return;
  item->SetHapticLevel(level);
  item->Loop = loop;
  item->SetHapticFrequencyShift(frequency);
  item->Play();
}

void VibrationManager::PlayHapticItem(const std::shared_ptr<HapticItem>& item, bool loop) {
  if (!item) return;
  item->Loop = loop;
  item->Play();
}

void VibrationManager::PlayHapticItem(const std::shared_ptr<HapticItem>& item) {
  if (item) item->Play();
}

// Works with vibration switched off too, so a haptic started earlier can still be ended.
void VibrationManager::StopPlaying() { host::HapticController::Stop(); }

}  // namespace Halvorn
