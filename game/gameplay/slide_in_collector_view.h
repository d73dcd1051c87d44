// A body with slots: each projectile comes in front of its slot, slides in along the slot's
// forward axis and the body takes a punch.
#pragma once

#include "game/gameplay/projectile_collector_view.h"
#include "host/object.h"
#include "host/tween.h"

#include <vector>

namespace Halvorn {

class SlideInCollectorView final : public ProjectileCollectorView {
 public:
  static constexpr float kTotalShares = 0.35f;
  // How far in front of its slot a projectile lines up before sliding in.
  static constexpr float kApproachDistance = 1.25f;

  // Slots in filling order; at least one.
  std::vector<host::Ref<host::Transform>> CoinPoints;
  host::Ref<host::Transform> Body;
  int NextIndex = 0;

  void ForceCompleteAnimation() override;
  void AnimateProjectileCollection(host::GameObject& projectile, float animationDuration,
                                   std::function<void()> onComplete) override;
  void SetActive(bool isActive) override;
  void Restore() override;
  void OnDestroy() override;

 private:
  host::Sequence m_TweenSequence;
};

}  // namespace Halvorn
