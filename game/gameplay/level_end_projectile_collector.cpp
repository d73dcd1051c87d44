#include "game/gameplay/level_end_projectile_collector.h"

#include "game/frame/observables_hub.h"
#include "game/gameplay/money_pickup.h"
#include "game/gameplay/obstacle.h"
#include "host/log.h"
#include "host/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Halvorn {

namespace {

// How long one collected look takes to fly into the case at this fire rate; a rate that is not
// a positive number counts as one shot a second.
float CollectAnimationDuration(float fireRate) {
  const float rate = std::isfinite(fireRate) && fireRate > 0.f ? fireRate : 1.f;
  return 1.f / rate * 0.6f * 0.6f;
}

}  // namespace

void LevelEndProjectileCollector::Awake() {
  m_Obstacle = GetComponent<Obstacle>();
  m_Collider = GetComponent<host::Collider>();
  if (!m_Obstacle) host::Log::Error("LevelEndProjectileCollector needs an Obstacle on its object");
  if (!m_Collider) host::Log::Error("LevelEndProjectileCollector needs a collider on its object");
}

void LevelEndProjectileCollector::OnProjectileHit(const host::Vector3& projectilePosition, int projectilePrefabIndex,
                                                  int projectileLevelEndValue, bool& shouldDestroyProjectile) {
  // A full case takes nothing more: it fills once per restore, drops one pickup and stays
  // as it is until the rows are restored. The projectile flies on.
  if (m_Filled) return;

  const int capacity = std::max(1, Capacity);
  shouldDestroyProjectile = m_Current < capacity;
  // Every hit counts at least one, so no projectile can leave a case that never fills.
  const std::int64_t value = std::max(1, projectileLevelEndValue);
  m_Current = static_cast<int>(std::min<std::int64_t>(capacity, static_cast<std::int64_t>(m_Current) + value));
  const float duration = CollectAnimationDuration(ObservablesHub::Instance().PlayerFireRate().Value());

  host::Ref<LevelEndProjectileCollector> self(this);
  if (m_Current >= capacity) {
    m_Current = capacity;
    m_Filled = true;
    // No more ray hits and no more contact with the runner.
    if (auto* c = m_Collider.Get()) c->SetEnabled(false);
    CollectorFilledAnimationWithDuration.Invoke(kFilledAnimationDuration);
    if (!self) return;
    m_DeactivateTimer = host::Timers::After(this, kDeactivateDelay, [self] {
      if (auto* me = self.Get()) {
        me->m_DeactivateTimer = {};
        me->GetGameObject().SetActive(false);
      }
    });
    m_PickupTimer = host::Timers::After(this, kMoneyPickupDelay, [self] {
      if (auto* me = self.Get()) {
        me->m_PickupTimer = {};
        me->CreateMoneyPickup();
      }
    });
  }
  ProjectileCollectedAnimation.Invoke(projectilePosition, projectilePrefabIndex, duration);
}

void LevelEndProjectileCollector::Restore() {
  // A fill shortly before the restore must not hide the case or drop a pickup afterwards.
  host::Timers::Cancel(m_DeactivateTimer);
  host::Timers::Cancel(m_PickupTimer);
  // A pickup left lying would be collected again in the next level that reuses these rows.
  if (MoneyPickup* pickup = m_Pickup.Get()) host::Destroy(&pickup->GetGameObject());
  m_Pickup = nullptr;

  host::Ref<LevelEndProjectileCollector> self(this);
  GetGameObject().SetActive(true);
  if (!self) return;
  if (auto* c = m_Collider.Get()) c->SetEnabled(true);
  m_Current = 0;
  m_Filled = false;
  ViewShouldRestore.Invoke();
  if (!self) return;
  if (auto* o = m_Obstacle.Get()) o->SetObstacleData(0, true, true);
}

MoneyPickup* LevelEndProjectileCollector::CreateMoneyPickup() {
  const host::Prefab* prefab = host::Prefabs::Find(MoneyPickupPrefab);
  if (!prefab) {
    host::Log::Error("LevelEndProjectileCollector: no money pickup template named \"" + MoneyPickupPrefab + "\"");
    return nullptr;
  }
  host::Transform& self = GetTransform();
  const host::Vector3 position = self.Position();
  const host::Quaternion rotation = self.Rotation();
  host::GameObject* object = host::Instantiate(*prefab, self.Parent());
  MoneyPickup* pickup = object ? object->GetComponent<MoneyPickup>() : nullptr;
  if (!pickup) {
    host::Log::Error("The money pickup template has no MoneyPickup");
    if (object) host::Destroy(object);
    return nullptr;
  }
  host::Transform& t = object->GetTransform();
  t.SetPositionAndRotation(position, rotation);
  t.SetLocalScale(host::Vector3(1.f));
  pickup->Amount = MoneyReward;
  m_Pickup = pickup;
  return pickup;
}

}  // namespace Halvorn
