// A collector on the road. It takes projectiles of the kind the player fires now, counts them
// up to Capacity (7) and shows each flying into its current look. It is sent to the conveyor
// when full, when the runner enters it, or when the player's kind changes while it holds at
// least one: sending stops it taking anything and announces it through
// ObservablesHub::CollectorFilled. It learns the kind from ObservablesHub::EvoDays and the
// animation time from ObservablesHub::PlayerFireRate; it knows neither the player nor the
// conveyor. See docs/collectors.md.
#pragma once

#include "game/gameplay/collects_projectile.h"
#include "game/gameplay/projectile_type.h"
#include "game/levels/level_object.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/object.h"
#include "host/physics.h"

#include <functional>
#include <vector>

namespace Halvorn {

class ProjectileCollectorView;
class ProjectileView;

// Marks the collector in level data ("ProjectileCollectorData"); no fields.
class ProjectileCollectorData final : public LevelObjectSerialization {
 public:
  const host::FieldTable& Fields() const override;
  const char* TypeName() const override { return "ProjectileCollectorData"; }
};

class ProjectileCollector final : public host::Component, public ICollectsProjectile, public ILevelObjectEvents {
 public:
  static constexpr const char* kNoView = "view for ProjectileCollector not specified";
  static constexpr float kSecondsPerShot = 0.6f;

  int Current = 0;
  int Capacity() const { return m_Capacity; }
  void SetCapacity(int capacity) { m_Capacity = capacity; }
  // Set on the template; follows the player's kind and is kept from level to level.
  Halvorn::ProjectileType ProjectileType = Halvorn::ProjectileType::Coin;
  // One look per kind, by the kind's value; a kind past the end uses the last. At least one.
  std::vector<host::Ref<ProjectileCollectorView>> ViewsPerStage;
  ProjectileCollectorData* Data() const { return m_Data.Get(); }
  host::Ref<host::Rigidbody> Rb;

  // After each accepted projectile, Current already raised.
  host::Event<> ProjectileCollected;
  // At the end of level ready, after the views were restored.
  host::Event<> ViewsShouldRestore;

  // True while it stands on the road and takes projectiles and contact.
  bool IsActive() const { return m_IsActive; }
  int ViewIndex() const { return m_ViewIndex; }

  // The kind the player fires at that many days.
  static Halvorn::ProjectileType KindFromDays(float days);
  // Seconds a projectile takes into the view at that fire rate; 0 for a rate that is not a
  // positive number.
  static float CollectionDuration(float fireRate, float multiplier);

  void OnEvoDaysUpdated(float newEvoDays);
  void JumpToConveyor();
  void SetViewProjectileType(Halvorn::ProjectileType projectileType);
  void AnimateProjectileCollection(ProjectileView* newProjectileCollected, std::function<void()> onComplete,
                                   float animDurationMultiplier);
  void Restore();
  void RestoreCollectorViews();
  // Called by the conveyor on delivery: reset and hidden.
  void HandleDestroy();

  void OnProjectileHit(const host::Vector3& projectilePosition, int projectilePrefabIndex,
                       int projectileLevelEndValue, bool& shouldDestroyProjectile) override;
  void LevelObjectsReady(Level& level, LevelObject& levelObject) override;
  void LevelObjectsAboutUnload(Level& level, LevelObject& levelObject) override;

  void Awake() override;
  void OnTriggerEnter(host::Collider& other) override;
  void OnDestroy() override;

 private:
  ProjectileCollectorView* ShownView() const;

  int m_ViewIndex = 0;
  bool m_IsActive = true;
  int m_Capacity = 7;
  host::Ref<ProjectileCollectorData> m_Data;
  // Held from level ready to about-unload; dropped with the collector at the latest.
  host::Subscription m_EvoDaysSubscription;
};

}  // namespace Halvorn
