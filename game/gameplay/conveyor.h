// A belt along the road from its start to the level's farthest multi-gate. Every collector
// that is sent (ObservablesHub::CollectorFilled) jumps sideways onto it in 0.5 s and then rides
// along +z at ConveyorSpeed; each physics step the front collector is handed to the nearest
// multi-gate not yet passed once it has reached that gate's z, at most one per step.
// See docs/collectors.md.
#pragma once

#include "game/levels/level_object.h"
#include "host/event.h"
#include "host/game_object.h"
#include "host/object.h"
#include "host/tween.h"

#include <vector>

namespace Halvorn {

class ConveyorView;
class EvoMultiGate;
class ProjectileCollector;

// The conveyor's level data ("ConveyorData").
class ConveyorData final : public LevelObjectSerialization {
  HOST_FIELDS(ConveyorData, ConveyorSpeed)

 public:
  // World units per second along +z.
  float ConveyorSpeed = 10.f;
  // A freshly enabled conveyor shows a long belt until level ready trims it.
  static constexpr float kEnabledLength = 1000.f;

  void OnEnable() override;
};

class Conveyor final : public host::Component, public ILevelObjectEvents {
 public:
  static constexpr float kJumpPower = 1.f;
  static constexpr float kJumpDuration = 0.5f;

  host::Ref<ConveyorView> View;

  // World x of the belt; every collector on it is held there.
  float ConveyorXPosition() const;
  ConveyorData* Data() const { return m_Data.Get(); }
  // On the belt, in order of arrival (entries may read null once their collector is gone).
  const std::vector<host::Ref<ProjectileCollector>>& Collectors() const { return m_Collectors; }
  const std::vector<host::Ref<EvoMultiGate>>& EvoGates() const { return m_EvoGates; }
  // True while the collector is jumping onto or riding this belt.
  bool Holds(const ProjectileCollector& collector) const;

  void OnCollectorFinished(ProjectileCollector* collector);
  void LevelObjectsReady(Level& level, LevelObject& levelObject) override;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  struct Jump {
    host::Ref<ProjectileCollector> collector;
    host::Tween tween;
  };

  void KillJumps();

  std::vector<host::Ref<ProjectileCollector>> m_Collectors;
  std::vector<host::Ref<EvoMultiGate>> m_EvoGates;
  std::vector<Jump> m_Jumps;
  host::Ref<ConveyorData> m_Data;
  host::Subscription m_CollectorFilled;
};

}  // namespace Halvorn
