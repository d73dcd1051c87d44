// Holds the current level pack. The built-in pack is the text resource "LevelRepository";
// remote configuration may replace it whole at run time.
#pragma once

#include "game/levels/level_pack.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Halvorn {

class LevelRepository {
 public:
  // Resource name of the built-in pack text.
  static constexpr const char* kResourceName = "LevelRepository";

  // On first use loads the built-in text and, unless it is empty, reads it.
  static LevelRepository& Instance();
  // Drops the instance, so that the next use loads the resource again (tests, reloads).
  static void ResetInstance();

  // Reads json as a level pack. A pack that reads and holds at least one level replaces the
  // current pack whole and true is returned. The JSON null keeps the current pack silently;
  // a text that does not read, or a pack without levels, keeps it with a logged error.
  // remoteKey names the remote value a pack came from (empty for the built-in text): such a
  // pack must also be playable, and its one error names the key.
  bool UpdateFromModel(std::string_view json, std::string_view remoteKey = {});

  int LevelCount() const { return static_cast<int>(m_LevelPack.Levels.size()); }
  const std::vector<std::shared_ptr<LevelData>>& LevelList() const { return m_LevelPack.Levels; }
  const LevelPack& Pack() const { return m_LevelPack; }
  // The level at index, or null when index is outside 0 .. LevelCount-1.
  std::shared_ptr<LevelData> GetLevel(int index) const;
  // Replaces the level at index when it is in range; otherwise does nothing.
  void SetLevel(int index, LevelData levelData);

  // The built-in pack text as loaded from resources.
  std::string Json;

 private:
  LevelPack m_LevelPack;
  static std::unique_ptr<LevelRepository> m_Instance;
};

}  // namespace Halvorn
