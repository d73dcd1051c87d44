/*
 * Keeps the level's objects twice, as a full list in build order and as an index by name. Both
 * hold checked references, so a destroyed object reads as null.
 */
#include "game/levels/level.h"

#include "host/log.h"

namespace Halvorn {

void Level::Setup(std::shared_ptr<ICurve> curve, const std::vector<LevelObject*>& levelObjects, LevelObject* player) {
  m_Curve = std::move(curve);
  m_LevelObjects.clear();
  m_LevelObjects.reserve(levelObjects.size());
  for (LevelObject* o : levelObjects) m_LevelObjects.emplace_back(o);
  m_Player = host::Ref<LevelObject>(player);

  m_Objects.clear();
  for (LevelObject* o : levelObjects) {
    // Unnamed objects stay in the list but cannot be found by name.
    if (!o || o->Name.empty()) continue;
    if (m_Objects.contains(o->Name)) {
      host::Log::Error("Duplicate name in level: " + host::Log::Shown(o->Name));
      continue;
    }
    m_Objects.emplace(o->Name, host::Ref<LevelObject>(o));
  }
}

LevelObject* Level::GetLevelObject(std::string_view name) const {
  auto it = m_Objects.find(std::string(name));
  return it == m_Objects.end() ? nullptr : it->second.Get();
}

}  // namespace Halvorn
