// What the game frame needs of the level pack and the level loader, as one small interface.
//
// GeneralManager maps level numbers to pack indices and asks this service to take the
// current level down and build another; GameManager reads the loaded level's player and
// finish distance from it. The level pack and loader install their implementation with
// SetLevelService; until one is installed the pack is empty, so every level number is
// refused and nothing is built.
#pragma once

#include <memory>

namespace host {
class GameObject;
}

namespace Halvorn {

class ILevelService {
 public:
  virtual ~ILevelService() = default;

  // Number of levels in the current pack, read at each call (a remote pack may replace it).
  virtual int LevelCount() const = 0;
  // Whether the pack's entry at this index holds level data (false outside the pack).
  virtual bool HasLevel(int index) const = 0;
  // Takes the current level down; nothing happens when none is built.
  virtual void UnloadLevel() = 0;
  // Builds the pack's level at this index; only called when HasLevel(index).
  virtual void LoadLevel(int index) = 0;

  // The player object of the level built now, or null (no level, or a level without one).
  virtual host::GameObject* LoadedPlayer() const = 0;
  // The finish distance (world z) of the level built now; 0 when none.
  virtual float LoadedDistance() const = 0;
};

// The installed service, never null: an empty pack until something is installed.
ILevelService& LevelService();
// Installs a service (null goes back to the empty pack); returns the one it replaces.
std::unique_ptr<ILevelService> SetLevelService(std::unique_ptr<ILevelService> service);

}  // namespace Halvorn
