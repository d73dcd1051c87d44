// A gate across the road. Shots raise its value by ValueChangeOnHit, or first chip away its
// barricade; the runner passing the open gate gets the value by the gate's kind, and the gate
// and every gate beside it are consumed, so of a row of gates only the one passed counts.
// While its barricade stands the gate's Obstacle knocks the runner back once.
//
// States in one level run: Barricaded (hit points left; shots remove one each, even when
// consumed), Open (shots raise the value; a pass applies it), Consumed (shots fly through).
#pragma once

#include "game/gameplay/collects_projectile.h"
#include "game/gameplay/gate_type.h"
#include "game/levels/level_object.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/object.h"

namespace Halvorn {

class Obstacle;
class PlayerCharacter;

// The gate's level data ("GateData").
class GateData final : public LevelObjectSerialization, public ILevelObjectEvents {
  HOST_FIELDS(GateData, GateType, Value, ValueChangeOnHit, m_BarricadeHitPointsMax, m_BarricadeType)

 public:
  ::Halvorn::GateType GateType = ::Halvorn::GateType::FireRate;
  // Changed by hits during play; written again from level data at the next placement.
  float Value = 10.f;
  float ValueChangeOnHit = 1.f;

  int BarricadeHitPointsMax() const { return m_BarricadeHitPointsMax; }
  GateBarricadeType BarricadeType() const { return m_BarricadeType; }
  void SetBarricade(int hitPointsMax, GateBarricadeType type) {
    m_BarricadeHitPointsMax = hitPointsMax;
    m_BarricadeType = type;
  }

  // Authoring-time refresh of the view.
  void LevelObjectsReadyEditor(Level& level, LevelObject& levelObject) override;
  void UpdateView();

 private:
  // 0 or less: no barricade.
  int m_BarricadeHitPointsMax = 0;
  GateBarricadeType m_BarricadeType = GateBarricadeType::Planks;
};

class Gate final : public host::Component, public ICollectsProjectile, public ILevelObjectEvents {
 public:
  // Half-extents of the box that finds the neighbours consumed with a passed gate.
  static constexpr float kNeighbourHalfWidth = 10.f;
  static constexpr float kNeighbourHalfHeight = 1.f;
  static constexpr float kNeighbourHalfDepth = 0.125f;
  // Evolution days the standing barricade's obstacle takes (it is disarmed by its knock-back).
  static constexpr int kBarricadeEvoDays = -365;

  // Raised once when the runner passes the open gate.
  host::Event<> PlayerPassedThroughGate;
  // Raised on every hit the gate absorbs: true when a barricade hit point went, false when
  // the value changed.
  host::Event<bool> ProjectileHit;
  // Raised at level ready, after the gate's reset.
  host::Event<> ViewShouldRestore;

  GateData* Data() const { return m_Data.Get(); }
  int BarricadeHitPoints() const { return m_BarricadeHitPoints; }
  bool Consumed() const { return m_Consumed; }

  void Awake() override;
  void OnTriggerEnter(host::Collider& other) override;
  void OnProjectileHit(const host::Vector3& projectilePosition, int projectilePrefabIndex,
                       int projectileLevelEndValue, bool& shouldDestroyProjectile) override;
  void LevelObjectsReady(Level& level, LevelObject& levelObject) override;

 private:
  // No barricade standing, not consumed: the runner's entry would pay.
  bool IsOpen() const;
  // Of the open gates of this row that the runner touches now (this one among them), the one
  // whose centre is nearest the runner's across the road.
  Gate* RowGateNearest(const host::Collider& runner);
  void Pass(PlayerCharacter& player);
  void SetBarricadeHitPoints(int hitPoints);
  void Disarm();
  void ApplyValue(PlayerCharacter& player, float v);
  void ApplyMoney(float v);
  void ConsumeNeighbours();

  host::Ref<GateData> m_Data;
  host::Ref<Obstacle> m_Obstacle;
  host::Subscription m_KnockBack;
  bool m_Consumed = false;
  int m_BarricadeHitPoints = 0;
};

}  // namespace Halvorn
