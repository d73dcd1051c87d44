// Keeps the objects of finished levels, inactive, and hands them out again to later levels of
// the same type id before the library makes new ones. Lives on the scene object
// "LevelObjectPool", which is kept across scene loads.
#pragma once

#include "game/levels/level_object.h"
#include "host/game_object.h"
#include "host/object.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Halvorn {

class LevelObjectPool : public host::Component {
 public:
  static constexpr const char* kObjectName = "LevelObjectPool";
  // The most idle objects kept per type id.
  static constexpr int kQueueSize = 15;

  // The live pool, made (with its scene object) when there is none.
  static LevelObjectPool& Instance();
  // The live pool, or null; makes nothing.
  static LevelObjectPool* Existing();

  // The oldest idle object of that type id that is still alive, inactive and under the pool,
  // with its data components back at the template's values and no part left on the layer the
  // loader puts placed objects on; else a new one from the library; else null.
  LevelObject* GetObject(std::string_view objectType);
  // Takes an object back after a level: kept inactive under the pool, or, when kQueueSize
  // objects of its type id are already idle, destroyed at the end of the frame.
  void ReturnObject(LevelObject* levelObject);

  // Idle objects held for a type id (dead ones included until they are skipped).
  int IdleCount(std::string_view objectType) const;

  void OnDestroy() override;

 private:
  std::unordered_map<std::string, std::deque<host::Ref<LevelObject>>> m_Dictionary;
};

}  // namespace Halvorn
