// The game's haptics facade: named presets for game moments and parametric patterns, gated by
// the player's vibration setting, and ungated playback of haptic items.
//
// A persistent self-creating singleton on the scene object "VibrationManager" (same rules as
// Analytics).
#pragma once

#include "game/services/haptic_item.h"
#include "host/game_object.h"

#include <memory>

namespace Halvorn {

class VibrationManager final : public host::Component {
 public:
  // Duration of every constant pattern, seconds.
  static constexpr float ConstantTime = 100.f;

  static VibrationManager* Instance();
  static VibrationManager* TryInstance();

  // Gated by Registry::VibrationEnabled at the moment of the call.
  void UpdateLevel(float level);
  void UpdateFrequency(float frequency);
  void PlayConstant(float frequency, float level);
  void PlayEmphasis(bool loop, float frequency, float level);
  void HapticConfetti();
  void HapticCollect();
  void HapticLevelPass();

  // Not gated.
  void PlayHapticItem(const std::shared_ptr<HapticItem>& item, bool loop, float frequency, float level);
  void PlayHapticItem(const std::shared_ptr<HapticItem>& item, bool loop);
  void PlayHapticItem(const std::shared_ptr<HapticItem>& item);
  void StopPlaying();

  bool DebugEnabled() const { return m_DebugEnabled; }
  void SetDebugEnabled(bool on) { m_DebugEnabled = on; }

  void Awake() override;
  void OnDestroy() override;

 private:
  bool m_DebugEnabled = false;
};

}  // namespace Halvorn
