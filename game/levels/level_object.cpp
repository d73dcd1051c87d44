/*
 * Moves one placed object between its level record and its live components, and passes level
 * notifications down its hierarchy. Deserialize keeps a copy of the record and fills the data
 * components on the object itself; Serialize builds a new record from live values and leaves the
 * kept one alone. The notification methods share Notify, which lists the receivers first and
 * checks each again just before its call.
 */
#include "game/levels/level_object.h"

#include "host/log.h"

namespace Halvorn {

void LevelObject::Deserialize(const LevelObjectData& data) {
  m_LevelObjectData = data;
  Name = data.N.value_or(std::string());
  GetTransform().SetPosition(data.P.ToVector3(true));

  for (LevelObjectSerialization* component : GetGameObject().GetComponents<LevelObjectSerialization>()) {
    // The first entry of a type wins, so two components of one class are both filled from the same
    // entry.
    const LevelObjectComponentData* entry = m_LevelObjectData.GetComponentByType(component->TypeName());
    if (!entry || entry->D.is_null()) continue;
    host::OverwriteFields(*component, entry->D, GetGameObject().Name());
  }
}

LevelObjectData LevelObject::Serialize() const {
  // An empty id is only logged; the record is still built, with an empty type.
  if (Id.empty()) host::Log::Error("Id is empty for " + host::Log::Shown(GetGameObject().Name()));
  LevelObjectData data;
  data.T = Id;
  data.N = Name;
  data.P = Vec2(GetTransform().Position(), true);
  for (const LevelObjectSerialization* component : GetGameObject().GetComponents<LevelObjectSerialization>()) {
    // Written and read back as text, so the tree holds exactly what a level file would.
    host::Json tree = host::Json::parse(host::WriteFields(*component).dump());
    data.C.emplace_back(component->TypeName(), std::move(tree));
  }
  return data;
}

template <class F>
void LevelObject::Notify(F&& call) {
  // Collected first: a receiver may add, remove or destroy objects while being told.
  struct Target {
    // The events pointer points into this component, so it may be used only while the reference
    // still resolves.
    host::Ref<host::Component> owner;
    ILevelObjectEvents* events;
  };
  std::vector<Target> targets;
  for (host::Component* c : GetGameObject().GetComponentsInChildren<host::Component>(true))
    if (auto* events = dynamic_cast<ILevelObjectEvents*>(c)) targets.push_back({host::Ref<host::Component>(c), events});
  host::Ref<LevelObject> self(this);
  for (const Target& t : targets) {
    // The callbacks pass this object by reference, so once a receiver destroys it the remaining
    // targets are dropped, even live ones.
    if (!self) return;
    host::Component* owner = t.owner.Get();
    if (!owner || owner->IsDestroying()) continue;
    call(*t.events);
  }
}

void LevelObject::LevelObjectsReady(Level& level, bool editor) {
  if (editor)
    Notify([&](ILevelObjectEvents& e) { e.LevelObjectsReadyEditor(level, *this); });
  else
    Notify([&](ILevelObjectEvents& e) { e.LevelObjectsReady(level, *this); });
}

void LevelObject::LevelObjectsAboutUnload(Level& level) {
  Notify([&](ILevelObjectEvents& e) { e.LevelObjectsAboutUnload(level, *this); });
}

void LevelObjectSerialization::Awake() {
  if (!GetGameObject().GetComponent<LevelObject>()) GetGameObject().AddComponent<LevelObject>();
}

}  // namespace Halvorn
