// One level-end briefcase: a projectile collector and a deadly obstacle in one. Hits add the
// projectile's level-end value until Capacity is reached; the full case switches its collider
// off (projectiles and the runner pass through), drops a money pickup worth MoneyReward 0.4 s
// later and is switched off 0.8 s after the fill. Until then running into it knocks the runner
// back and kills it, which passes the level. LevelEndCollectorBriefCaseView animates it.
#pragma once

#include "game/gameplay/collects_projectile.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/object.h"
#include "host/physics.h"
#include "host/timer.h"

#include <string>

namespace Halvorn {

class MoneyPickup;
class Obstacle;

class LevelEndProjectileCollector final : public host::Component, public ICollectsProjectile {
 public:
  static constexpr float kFilledAnimationDuration = 0.75f;
  static constexpr float kMoneyPickupDelay = 0.4f;
  static constexpr float kDeactivateDelay = 0.8f;

  // Prefab name of the money pickup dropped when the case fills.
  std::string MoneyPickupPrefab;
  // Projectiles' worth that fill the case, at least 1; set per row when the rows are built.
  int Capacity = 5;
  // Money of the dropped pickup; set per row when the rows are built.
  int MoneyReward = 5;

  int Current() const { return m_Current; }
  bool IsFull() const { return m_Filled; }
  // The pickup this case dropped since its last restore, while it exists.
  MoneyPickup* DroppedPickup() const { return m_Pickup.Get(); }

  // (projectile position, look index, animation duration), after every counted hit.
  host::Event<host::Vector3, int, float> ProjectileCollectedAnimation;
  // (animation duration), when the case becomes full.
  host::Event<float> CollectorFilledAnimationWithDuration;
  host::Event<> ViewShouldRestore;

  void OnProjectileHit(const host::Vector3& projectilePosition, int projectilePrefabIndex,
                       int projectileLevelEndValue, bool& shouldDestroyProjectile) override;
  // Empty, active, collider on and deadly again; pending timers cancelled and the pickup it
  // dropped removed.
  void Restore();
  // Drops the pickup under the case's parent at the case's pose. Null when the prefab is
  // missing or has no MoneyPickup.
  MoneyPickup* CreateMoneyPickup();

  void Awake() override;

 private:
  host::Ref<Obstacle> m_Obstacle;
  host::Ref<host::Collider> m_Collider;
  host::Ref<MoneyPickup> m_Pickup;
  host::TimerHandle m_DeactivateTimer;
  host::TimerHandle m_PickupTimer;
  int m_Current = 0;
  bool m_Filled = false;
};

}  // namespace Halvorn
