// Builds one level of the pack into the scene and takes it down again. The current level is
// the Level component on the root scene object "Level"; every placed object hangs under it.
//
// A load runs in a fixed order, all within the call: object from the pool, name, data,
// curve, parenting under the root, Level::Setup, activation (the objects' Awake/OnEnable see
// their data and the curve), then LevelObjectsReady for every object in data order.
// See docs/levels.md.
#pragma once

#include "game/levels/level.h"
#include "game/levels/level_pack.h"
#include "host/event.h"

namespace Halvorn {

class LevelLoader {
 public:
  static constexpr const char* CurrentLevelName = "Level";

  // The root of the current level; null before the first load and after an unload.
  static Level* LoadedLevel();
  // The current root, found by name or made if needed. Null, with the error
  // "No Level component in Level!!!", when an active object "Level" has no Level component.
  static Level* GetRoot();

  // Builds the level and returns its root. Without level data: the root (made if needed),
  // nothing built. Null when there is no usable root (see GetRoot): nothing is built.
  static Level* LoadLevel(const LevelData* levelData);
  // Takes the current level down: LevelObjectsAboutUnload to every object (all of them before
  // any leaves), then each goes back to the pool, then the root is destroyed at once.
  static void UnloadLevel();
  // Writes the current level back into a record (authoring tools).
  static LevelData SaveLevel();

  // Raised at the end of every LoadLevel that built a level (after the ready notifications).
  static host::Event<Level&>& LevelLoaded();
  // Raised at the end of every UnloadLevel that took a level down (not for the empty root
  // that an unload with no level makes and destroys).
  static host::Event<>& LevelUnloaded();
};

// Test scenes: turns the active level objects of a hand-built scene into a level on this
// component's object, before its first frame, without the pack or the pool. The player is the
// found object named "player" (the level's default player name). It does not change
// LevelLoader's current level and never unloads.
class MockLevelLoader : public host::Component {
 public:
  void Start() override;
};

}  // namespace Halvorn
