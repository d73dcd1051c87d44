/*
 * Spawns a copy of the prefab at a fixed frame interval and hands it straight to the view, without
 * a collector or a completion callback.
 */
#include "game/gameplay/projectile_collector_test.h"

#include "game/gameplay/rotary_coin_collector_view.h"
#include "host/resources.h"
#include "host/time.h"

namespace Halvorn {

void ProjectileCollectorTest::Update() {
  // An interval below 1 would divide by zero.
  if (ShootInterval < 1 || !CollectorView) return;
  // With an interval of 10 it fires on frames 9, 19, 29.
  if (host::Time::FrameCount() % ShootInterval != ShootInterval - 1) return;
  const host::Prefab* prefab = host::Prefabs::Find(CoinPrefab);
  if (!prefab) return;
  host::GameObject* coin = host::Instantiate(*prefab);
  coin->GetTransform().SetPosition(host::Vector3(0.f, 0.f, 1.f));
  CollectorView->AnimateProjectileCollection(*coin, kDuration, nullptr);
}

}  // namespace Halvorn
