/*
 * Keeps the one current level pack, creating it on first access and replacing it only as a whole.
 * Built-in and remote texts both pass through UpdateFromModel, which installs a pack only after it
 * has parsed and shown at least one level, so a refused text leaves the current levels in place.
 * Levels are handed out as shared pointers, so a caller's level outlives a replacement.
 */
#include "game/levels/level_repository.h"

#include "host/log.h"
#include "host/resources.h"

namespace Halvorn {

std::unique_ptr<LevelRepository> LevelRepository::m_Instance;

LevelRepository& LevelRepository::Instance() {
  if (!m_Instance) {
    m_Instance = std::make_unique<LevelRepository>();
    if (auto text = host::Resources::LoadText(kResourceName))
      m_Instance->Json = std::move(*text);
    else
      host::Log::ErrorF("LevelRepository: resource \"{}\" not found; no levels", kResourceName);
    if (!m_Instance->Json.empty()) m_Instance->UpdateFromModel(m_Instance->Json);
  }
  return *m_Instance;
}

// References obtained from Instance() dangle after this, so callers must fetch the instance again.
void LevelRepository::ResetInstance() { m_Instance.reset(); }

bool LevelRepository::UpdateFromModel(std::string_view json, std::string_view remoteKey) {
  const bool remote = !remoteKey.empty();
  // A remote pack's errors name the key it came from: "LevelPack parse exception:v1.0_levels: ...".
  const std::string where = remote ? std::string(remoteKey) + ": " : std::string();
  LevelPackReadResult result = ReadLevelPack(json, remote ? LevelPackSource::Remote : LevelPackSource::BuiltIn);
  switch (result.status) {
    case LevelPackReadResult::Status::Null:
      return false;
    case LevelPackReadResult::Status::Failed:
      host::Log::Error("LevelPack parse exception:" + where + result.error);
      return false;
    case LevelPackReadResult::Status::Parsed:
      break;
  }
  if (result.pack.Levels.empty()) {
    // Taking it would leave every level number without a level.
    host::Log::Error(remote ? "LevelPack parse exception:" + where + "the pack holds no level; the current pack stays"
                            : std::string("LevelPack holds no level; the current pack stays"));
    return false;
  }
  for (const std::string& s : result.skipped) host::Log::ErrorF("LevelPack: {}", s);
  m_LevelPack = std::move(result.pack);
  return true;
}

std::shared_ptr<LevelData> LevelRepository::GetLevel(int index) const {
  // With 22 levels, 0 to 21 pass; a negative index must stop here, as the cast below would make it
  // huge.
  if (index < 0 || index >= LevelCount()) return nullptr;
  return m_LevelPack.Levels[static_cast<std::size_t>(index)];
}

void LevelRepository::SetLevel(int index, LevelData levelData) {
  if (index < 0 || index >= LevelCount()) return;
  // A new record is stored instead of overwriting the old one, so whoever still holds the old
  // level sees it unchanged.
  m_LevelPack.Levels[static_cast<std::size_t>(index)] = std::make_shared<LevelData>(std::move(levelData));
}

}  // namespace Halvorn
