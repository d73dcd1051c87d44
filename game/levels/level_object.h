// The component at the root of every placed object, and the base of the data components whose
// fields level data sets.
#pragma once

#include "game/levels/level_object_events.h"
#include "game/levels/level_pack.h"
#include "host/fields.h"
#include "host/game_object.h"

#include <string>

namespace Halvorn {

class Level;

class LevelObject : public host::Component {
 public:
  // Type id, stored on the object template; every object made from it carries it.
  std::string Id;
  // Instance name from level data; empty for unnamed objects.
  std::string Name;

  // The record the object was last built from.
  const LevelObjectData& GetLevelObjectData() const { return m_LevelObjectData; }

  // Takes name, ground position (x, 0, z) and data component values from data. Members
  // absent from a component's "D" keep the component's current values.
  void Deserialize(const LevelObjectData& data);
  // The inverse, for the authoring tools: type id, name, ground position, component values.
  LevelObjectData Serialize() const;

  // Delivers LevelObjectsReadyEditor (editor) or LevelObjectsReady to every component of this
  // object's hierarchy that implements ILevelObjectEvents, inactive parts included, own
  // components first, then children depth first.
  void LevelObjectsReady(Level& level, bool editor);
  void LevelObjectsAboutUnload(Level& level);

 private:
  template <class F>
  void Notify(F&& call);

  LevelObjectData m_LevelObjectData;
};

// Base of every data component that level data fills under its class name. Derived classes
// list their fields with HOST_FIELDS. Needs a LevelObject on the same object: add data
// components with AddLevelObjectSerialization, or one is added when the object wakes.
class LevelObjectSerialization : public host::Component, public host::Serializable {
 public:
  void Awake() override;
};

// Adds a data component of type T, and a LevelObject first when the object has none.
template <class T, class... A>
T* AddLevelObjectSerialization(host::GameObject& object, A&&... args) {
  static_assert(std::is_base_of_v<LevelObjectSerialization, T>);
  if (!object.GetComponent<LevelObject>()) object.AddComponent<LevelObject>();
  return object.AddComponent<T>(std::forward<A>(args)...);
}

}  // namespace Halvorn
