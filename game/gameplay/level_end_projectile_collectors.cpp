/*
 * Lays out the level-end area once, on waking, and afterwards only resets it. BuildRows brings the
 * configured list and distances into range, then creates the cases and the end object as children
 * of this object and remembers both through host::Ref, so either may disappear without leaving a
 * dangling pointer. It finishes with the same Restore that runs before a level unloads, so a new
 * area and a reused one start out alike.
 */
#include "game/gameplay/level_end_projectile_collectors.h"

#include "game/frame/config.h"
#include "game/frame/settings.h"
#include "game/gameplay/level_end_projectile_collector.h"
#include "game/gameplay/money_pickup.h"
#include "host/log.h"
#include "host/resources.h"

#include <cmath>

namespace Halvorn {

const host::FieldTable& LevelEndCollectorData::Fields() const {
  static const host::FieldTable table{};
  return table;
}

void LevelEndProjectileCollectors::Awake() { BuildRows(); }

void LevelEndProjectileCollectors::BuildRows() {
  const auto settings = Config::Instance().GetGameSettings();
  // The local settings handle has to stay alive through the whole method, because area refers into
  // it, or into defaults when no settings are loaded.
  const GameSettings::LevelEndAreaConfig defaults;
  const GameSettings::LevelEndAreaConfig& area = settings ? settings->LevelEndArea : defaults;
  // Copied because the list may be cut below; the rewards are only read, and those beyond the last
  // row are ignored.
  std::vector<int> capacities = area.LevelEndCollectorCapacities;
  const auto& rewards = area.LevelEndCollectorMoneyRewards;
  if (capacities.size() > kMaxRows) {
    host::Log::ErrorF("LevelEndArea lists {} rows; only the first {} are built", capacities.size(), kMaxRows);
    capacities.resize(kMaxRows);
  }
  const auto distance = [](float value, float fallback, const char* name) {
    // NaN and infinity take the default, while a finite value that is too large keeps its sign, so
    // a far negative distance becomes -kMaxDistance.
    if (!std::isfinite(value)) return fallback;
    if (std::fabs(value) > kMaxDistance) {
      host::Log::ErrorF("LevelEndArea {} {} is out of reach; {} is used", name, value, std::copysign(kMaxDistance, value));
      return std::copysign(kMaxDistance, value);
    }
    return value;
  };
  const float rowDistance = distance(area.DistanceBetweenRows, defaults.DistanceBetweenRows, "DistanceBetweenRows");
  const float startDistance =
      distance(area.DistanceBeforeCollectorsStart, defaults.DistanceBeforeCollectorsStart, "DistanceBeforeCollectorsStart");
  if (rewards.size() < capacities.size())
    host::Log::Warning("LevelEndArea has fewer money rewards than capacities; the last reward pays for the rest");

  host::Transform& root = GetTransform();
  const host::Vector3 base = root.Position() + host::Vector3(0.f, 0.f, startDistance);
  const host::Prefab* casePrefab = host::Prefabs::Find(CollectorPrefab);
  if (!casePrefab && !capacities.empty())
    host::Log::Error("LevelEndProjectileCollectors: no briefcase template named \"" + CollectorPrefab + "\"");

  // casePrefab is also the stop flag: the break further down leaves only the current row, and the
  // null pointer then ends this loop too.
  for (std::size_t i = 0; casePrefab && i < capacities.size(); ++i) {
    int capacity = capacities[i];
    if (capacity <= 0) {
      host::Log::Warning("LevelEndArea capacity " + std::to_string(capacity) + " of row " + std::to_string(i) +
                         " read as 1");
      capacity = 1;
    }
    // Rewards {10, 20} with four rows pay 10, 20, 20, 20; an empty list pays 0 everywhere.
    const int reward = i < rewards.size() ? rewards[i] : (rewards.empty() ? 0 : rewards.back());
    const float z = base.z + rowDistance * static_cast<float>(i);
    // k of -1, 0 and 1 puts the cases at base.x - 1.25, base.x and base.x + 1.25.
    for (int k = -1; k <= 1; ++k) {
      host::GameObject* object = host::Instantiate(*casePrefab, &root);
      auto* collector = object ? object->GetComponent<LevelEndProjectileCollector>() : nullptr;
      if (!collector) {
        host::Log::Error("The briefcase template has no LevelEndProjectileCollector");
        // The unusable object is already a child of this one, so it is removed at once rather than
        // left standing in the row.
        if (object) host::DestroyImmediate(object);
        casePrefab = nullptr;
        break;
      }
      collector->Capacity = capacity;
      collector->MoneyReward = reward;
      host::Transform& t = object->GetTransform();
      t.SetPositionAndRotation(host::Vector3(base.x + kCaseSpacing * static_cast<float>(k), base.y, z), host::Identity());
      t.SetLocalScale(host::Vector3(1.f));
      m_Collectors.emplace_back(collector);
    }
  }

  if (const host::Prefab* endPrefab = host::Prefabs::Find(LevelEndObjectPrefab)) {
    if (host::GameObject* end = host::Instantiate(*endPrefab, &root)) {
      host::Transform& t = end->GetTransform();
      // Counts the configured rows, not the cases built, so the end object keeps its place even if
      // the case template failed. With no rows it stands at base itself.
      t.SetPositionAndRotation(
          host::Vector3(base.x, base.y, base.z + rowDistance * static_cast<float>(capacities.size())), host::Identity());
      t.SetLocalScale(host::Vector3(1.f));
      m_LevelEndObject = end;
    }
  } else if (!LevelEndObjectPrefab.empty()) {
    host::Log::Error("LevelEndProjectileCollectors: no end object template named \"" + LevelEndObjectPrefab + "\"");
  }

  Restore();
}

void LevelEndProjectileCollectors::Restore() {
  // Restoring a case may destroy this object, so self is checked after each call, before
  // m_Collectors is touched again.
  host::Ref<LevelEndProjectileCollectors> self(this);
  for (std::size_t i = 0; i < m_Collectors.size(); ++i) {
    if (auto* c = m_Collectors[i].Get()) c->Restore();
    if (!self) return;
  }
  // Pickups that lost their case's track (or were placed here otherwise) go too: nothing
  // collected in one level may be collected again in the next one that reuses this object.
  for (MoneyPickup* pickup : GetGameObject().GetComponentsInChildren<MoneyPickup>(true))
    if (!pickup->GetGameObject().IsDestroying()) host::Destroy(&pickup->GetGameObject());
}

void LevelEndProjectileCollectors::LevelObjectsAboutUnload(Level&, LevelObject&) { Restore(); }

}  // namespace Halvorn
