// Notifications a level sends to the components of its placed objects. Every operation has
// an empty body, so an implementer overrides only what it needs.
#pragma once

namespace Halvorn {

class Level;
class LevelObject;

class ILevelObjectEvents {
 public:
  virtual ~ILevelObjectEvents() = default;
  // The level has been built by the authoring tools, outside play.
  virtual void LevelObjectsReadyEditor(Level& /*level*/, LevelObject& /*levelObject*/) {}
  // The level has been built, every object is active and play can start; reset run state here.
  virtual void LevelObjectsReady(Level& /*level*/, LevelObject& /*levelObject*/) {}
  // The level is about to be taken down; objects are still in place and go back to the pool next.
  virtual void LevelObjectsAboutUnload(Level& /*level*/, LevelObject& /*levelObject*/) {}
};

}  // namespace Halvorn
