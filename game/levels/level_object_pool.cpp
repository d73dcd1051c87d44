#include "game/levels/level_object_pool.h"

#include "game/frame/layer.h"
#include "game/levels/level_object_library.h"

namespace Halvorn {

namespace {
host::Ref<LevelObjectPool>& Registered() {
  static host::Ref<LevelObjectPool> pool;
  return pool;
}

// The loader puts a level's placed objects, all but its runner, on the level-objects layer;
// no template chooses that layer itself. Taken off again, so that the level that placed the
// object last never decides how the next one meets the physics (its runner on that layer
// would pass through everything).
void OffTheLevelObjectsLayer(host::GameObject& object) {
  if (object.Layer() == static_cast<int>(Layer::LevelObjects)) object.SetLayer(0);
  for (host::Transform* child : object.GetTransform().Children()) OffTheLevelObjectsLayer(child->GetGameObject());
}
}  // namespace

LevelObjectPool& LevelObjectPool::Instance() {
  if (LevelObjectPool* pool = Existing()) return *pool;
  host::GameObject* object = host::GameObject::Create(kObjectName);
  host::DontDestroyOnLoad(object);
  auto* pool = object->AddComponent<LevelObjectPool>();
  Registered() = host::Ref<LevelObjectPool>(pool);
  return *pool;
}

LevelObjectPool* LevelObjectPool::Existing() {
  LevelObjectPool* pool = Registered().Get();
  return pool && !pool->IsDestroying() ? pool : nullptr;
}

LevelObject* LevelObjectPool::GetObject(std::string_view objectType) {
  auto it = m_Dictionary.find(std::string(objectType));
  if (it != m_Dictionary.end()) {
    auto& queue = it->second;
    while (!queue.empty()) {
      host::Ref<LevelObject> ref = queue.front();
      queue.pop_front();
      LevelObject* object = ref.Get();
      if (!object || object->IsDestroying()) continue;  // destroyed while idle
      LevelObjectLibrary::Instance().RestoreTemplateValues(*object);
      OffTheLevelObjectsLayer(object->GetGameObject());
      return object;
    }
  }
  return LevelObjectLibrary::Instance().CreateObject(objectType);
}

void LevelObjectPool::ReturnObject(LevelObject* levelObject) {
  if (!levelObject || levelObject->IsDestroying()) return;
  auto& queue = m_Dictionary[levelObject->Id];
  if (static_cast<int>(queue.size()) >= kQueueSize) {
    host::Destroy(&levelObject->GetGameObject());
    return;
  }
  levelObject->GetTransform().SetParent(&GetTransform(), true);
  levelObject->GetGameObject().SetActive(false);
  queue.emplace_back(levelObject);
}

int LevelObjectPool::IdleCount(std::string_view objectType) const {
  auto it = m_Dictionary.find(std::string(objectType));
  return it == m_Dictionary.end() ? 0 : static_cast<int>(it->second.size());
}

void LevelObjectPool::OnDestroy() {
  if (Registered().Get() == this) Registered().Reset();
}

}  // namespace Halvorn
