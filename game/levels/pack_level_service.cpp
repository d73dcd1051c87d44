/*
 * Answers level counts and lookups from the level repository, and passes building, unloading and
 * questions about the running level to LevelLoader. It stores nothing itself, so each answer
 * reflects the pack or level current at the call.
 */
#include "game/levels/pack_level_service.h"

#include "game/levels/level_loader.h"
#include "game/levels/level_repository.h"

namespace Halvorn {

int PackLevelService::LevelCount() const { return LevelRepository::Instance().LevelCount(); }

bool PackLevelService::HasLevel(int index) const { return LevelRepository::Instance().GetLevel(index) != nullptr; }

void PackLevelService::UnloadLevel() { LevelLoader::UnloadLevel(); }

// An index without a level does nothing here; it does not unload what is loaded.
void PackLevelService::LoadLevel(int index) {
  // Held for the whole build: a remote pack arriving meanwhile cannot free it.
  std::shared_ptr<LevelData> data = LevelRepository::Instance().GetLevel(index);
  if (data) LevelLoader::LoadLevel(data.get());
}

host::GameObject* PackLevelService::LoadedPlayer() const {
  Level* level = LevelLoader::LoadedLevel();
  LevelObject* player = level ? level->Player() : nullptr;
  return player ? &player->GetGameObject() : nullptr;
}

float PackLevelService::LoadedDistance() const {
  Level* level = LevelLoader::LoadedLevel();
  return level ? level->Distance : 0.f;
}

}  // namespace Halvorn
