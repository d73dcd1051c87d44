// A multi-gate across the road: n sub-gates side by side (lane 0 towards -x), each with an
// unlock requirement and a reward in years from the game settings. The conveyor raises its
// counter (EvoYears) with each collector it delivers; every sub-gate whose requirement the
// counter reaches is unlocked. The runner entering it is paid the reward of its lane when that
// sub-gate is unlocked; either way the multi-gate is then consumed. Every projectile that
// reaches it is swallowed. See docs/collectors.md.
#pragma once

#include "game/gameplay/collects_projectile.h"
#include "game/levels/level_object.h"
#include "host/game_object.h"
#include "host/object.h"

#include <optional>
#include <vector>

namespace Halvorn {

class EvoMultiGateView;

// Marks the multi-gate in level data ("EvoMultiGateData"); no fields.
class EvoMultiGateData final : public LevelObjectSerialization {
 public:
  const host::FieldTable& Fields() const override;
  const char* TypeName() const override { return "EvoMultiGateData"; }
};

class EvoMultiGate final : public host::Component, public ICollectsProjectile, public ILevelObjectEvents {
 public:
  static constexpr const char* kLengthMismatch = "GateUnlockLevelRequirements and GateEvoRewards must be the same length";

  bool Consumed() const { return m_Consumed; }
  int EvoYears() const { return m_EvoYears; }
  void SetEvoYears(int evoYears) { m_EvoYears = evoYears; }

  host::Ref<EvoMultiGateView> View;

  const std::vector<int>& GateUnlockLevelRequirements() const { return m_GateUnlockLevelRequirements; }
  const std::vector<int>& GateEvoRewards() const { return m_GateEvoRewards; }

  // Shows the counter newEvoYears on the view (progress and unlocked count); stores nothing.
  void AnimateEvoChange(int newEvoYears);
  // Slider progress for a counter: 0, 0.33, 0.66, 1 at 0 and the first three requirements,
  // linear between, 1 beyond. With fewer than three requirements Interpolate refuses (logged) and
  // gives 0.
  static float Progress(int evoYears, const std::vector<int>& requirements);
  // The number of requirements at most evoYears.
  static int UnlockedCount(int evoYears, const std::vector<int>& requirements);
  // The lane at offset x across a gate of width w with n lanes; none outside (-w/2, w/2) or
  // without lanes.
  static std::optional<int> Lane(float x, float w, int n);

  void LevelObjectsReady(Level& level, LevelObject& levelObject) override;
  void OnProjectileHit(const host::Vector3& projectilePosition, int projectilePrefabIndex,
                       int projectileLevelEndValue, bool& shouldDestroyProjectile) override;
  void OnTriggerEnter(host::Collider& other) override;
  void Awake() override;

 private:
  bool m_Consumed = false;
  int m_EvoYears = 0;
  std::vector<int> m_GateUnlockLevelRequirements;
  std::vector<int> m_GateEvoRewards;
};

}  // namespace Halvorn
