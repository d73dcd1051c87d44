// The level-end area: rows of three briefcases past the finish, built once per (pooled)
// instance from GameSettings::LevelEndArea when the object first wakes, and the end object
// after the last row. Row i takes capacity i and pays reward i. Every case is restored (and
// every pickup the cases dropped removed) when the level is about to unload.
#pragma once

#include "game/frame/settings.h"
#include "game/levels/level_object.h"
#include "game/levels/level_object_events.h"
#include "host/game_object.h"
#include "host/object.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Halvorn {

class LevelEndProjectileCollector;

// Names the level-end object's data in level data; it has no fields.
class LevelEndCollectorData final : public LevelObjectSerialization {
 public:
  const host::FieldTable& Fields() const override;
  const char* TypeName() const override { return "LevelEndCollectorData"; }
};

class LevelEndProjectileCollectors final : public host::Component, public ILevelObjectEvents {
 public:
  // Cases of one row stand this far apart across the road.
  static constexpr float kCaseSpacing = 1.25f;
  // Remote settings refuse lists of more rows than this; a longer list given here in another
  // way is cut to it (three cases each would otherwise build without bound). Distances beyond
  // this reach are held to it so no case or end object lands at an infinite position.
  static constexpr std::size_t kMaxRows = SettingsLimits::kMaxLevelEndRows;
  static constexpr float kMaxDistance = SettingsLimits::kMaxLevelEndExtent;

  // Prefab names: one briefcase, and the object placed after the last row.
  std::string CollectorPrefab;
  std::string LevelEndObjectPrefab;

  const std::vector<host::Ref<LevelEndProjectileCollector>>& Collectors() const { return m_Collectors; }
  host::GameObject* LevelEndObject() const { return m_LevelEndObject.Get(); }

  // Every case back to empty, in row order, and the dropped pickups removed.
  void Restore();

  void LevelObjectsAboutUnload(Level& level, LevelObject& levelObject) override;
  void Awake() override;

 private:
  void BuildRows();

  std::vector<host::Ref<LevelEndProjectileCollector>> m_Collectors;
  host::Ref<host::GameObject> m_LevelEndObject;
};

}  // namespace Halvorn
