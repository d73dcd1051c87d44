// Fires the scene's confetti effects one after another, 0.5 s apart after a 0.2 s pause,
// with a haptic tick for each. Every effect starts inactive.
#pragma once

#include "host/game_object.h"
#include "host/routine.h"

#include <vector>

namespace Halvorn {

class ConfettiManager final : public host::Component {
 public:
  static constexpr float kStartDelay = 0.2f;
  static constexpr float kInterval = 0.5f;

  static ConfettiManager* Instance();

  // --- set by the scene content: the effects in firing order ----------------------------
  std::vector<host::Ref<host::GameObject>> Confettis;

  void StartConfetti();
  // Stops a running sequence and deactivates every effect.
  void ResetConfettis();
  bool IsPlaying() const { return m_playing; }

  void Awake() override;
  void Start() override { ResetConfettis(); }
  void OnDestroy() override;

 private:
  host::Routine Fire(std::vector<host::Ref<host::GameObject>> confettis);
  bool m_playing = false;
};

}  // namespace Halvorn
