// A wheel whose rim slots turn to the top one after the other: each projectile flies out past
// its slot, turns to the slot's pose, settles in, the wheel shakes and turns the next slot up.
#pragma once

#include "game/gameplay/projectile_collector_view.h"
#include "game/gameplay/projectile_view.h"
#include "host/object.h"
#include "host/tween.h"

#include <vector>

namespace Halvorn {

class RotaryCoinCollectorView final : public ProjectileCollectorView {
 public:
  // Share of the animation time of each step: out, turn, in, shake, wheel turn.
  static constexpr float kTotalShares = 0.65f;

  // Slots on the rim in filling order; at least one.
  std::vector<host::Ref<host::Transform>> CoinPoints;
  host::Ref<host::Transform> Rotator;
  int NextIndex = 0;

  // The rotation of Rotator that brings slot index straight above the wheel's centre.
  host::Quaternion TargetRotationToRotateToIndex(int index) const;
  const std::vector<host::Ref<ProjectileView>>& CollectedProjectileViews() const { return m_CollectedProjectileViews; }

  void ForceCompleteAnimation() override;
  void AnimateProjectileCollection(host::GameObject& projectile, float animationDuration,
                                   std::function<void()> onComplete) override;
  void SetActive(bool isActive) override;
  void Restore() override;
  void OnDestroy() override;

 private:
  std::vector<host::Ref<ProjectileView>> m_CollectedProjectileViews;
  host::Sequence m_TweenSequence;
};

}  // namespace Halvorn
