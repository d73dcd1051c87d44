/*
 * Builds, tears down and exports the level under a single root held in a static reference.
 * LoadLevel takes objects from the pool, fills them from the data, hands them to the root's Setup,
 * activates them and then tells them and the LevelLoaded listeners. UnloadLevel warns the objects,
 * returns them to the pool and destroys the root. MockLevelLoader prepares objects already
 * standing in a scene, without the pool or the LevelLoaded event. Handlers may destroy the level
 * at any notification, so references are checked again after each.
 */
#include "game/levels/level_loader.h"

#include "game/frame/layer.h"
#include "game/levels/curve_provider.h"
#include "game/levels/level_object_pool.h"
#include "game/levels/line_curve.h"
#include "host/log.h"
#include "host/physics.h"
#include "host/runtime.h"

#include <memory>
#include <vector>

namespace Halvorn {

namespace {

host::Ref<Level>& Current() {
  static host::Ref<Level> level;
  return level;
}

bool Alive(const host::Ref<Level>& level) {
  Level* l = level.Get();
  // A level whose destruction has begun counts as gone, even while its reference still resolves.
  return l && !l->IsDestroying() && !l->GetGameObject().IsDestroying();
}

// Level objects never meet one another in the physics, only the runner and the rest of the
// scene: every pair of overlapping bodies costs the physics a contact test each step and a
// place in its pair cache, so objects standing together would cost the square of their
// number (100,000 gates at one spot took the memory of the machine). Parts that chose a
// layer keep it.
constexpr int kLevelObjectsLayer = static_cast<int>(Layer::LevelObjects);

void PutOnLevelObjectsLayer(host::GameObject& object) {
  if (object.Layer() == 0) object.SetLayer(kLevelObjectsLayer);
  // The walk goes on below a part that kept its own layer, so its children on layer 0 are still
  // moved.
  for (host::Transform* child : object.GetTransform().Children()) PutOnLevelObjectsLayer(child->GetGameObject());
}

}  // namespace

Level* LevelLoader::LoadedLevel() { return Alive(Current()) ? Current().Get() : nullptr; }

Level* LevelLoader::GetRoot() {
  if (Alive(Current())) return Current().Get();
  if (host::GameObject* found = host::FindObject(CurrentLevelName); found && !found->IsDestroying()) {
    Level* level = found->GetComponent<Level>();
    // Returns null here instead of creating a second object with the same name.
    if (!level) {
      host::Log::Error("No Level component in Level!!!");
      return nullptr;
    }
    Current() = host::Ref<Level>(level);
    return level;
  }
  host::GameObject* object = host::GameObject::Create(CurrentLevelName);
  Level* level = object->AddComponent<Level>();
  Current() = host::Ref<Level>(level);
  return level;
}

Level* LevelLoader::LoadLevel(const LevelData* levelData) {
  Level* root = GetRoot();
  // Null data gives the root as it stands, with no event raised.
  if (!root || !levelData) return root;
  host::Ref<Level> rootRef(root);

  root->CurveObject = levelData->CurveObject;
  root->Distance = levelData->Distance;
  root->PlayerObject = levelData->PlayerObject;
  root->SetId(levelData->Id);

  // Checked references, since code run in a later step may destroy an object taken earlier.
  std::vector<host::Ref<LevelObject>> objects;
  objects.reserve(levelData->Objects.size());
  host::Ref<LevelObject> player;
  std::shared_ptr<ICurve> curve;
  bool curveTaken = false;

  LevelObjectPool& pool = LevelObjectPool::Instance();
  for (const LevelObjectData& entry : levelData->Objects) {
    if (!entry.T) continue;
    LevelObject* object = pool.GetObject(*entry.T);
    if (!object) continue;

    const std::string name = entry.N.value_or(std::string());
    if (name.empty()) {
      object->GetGameObject().SetName("T_" + *entry.T);
    } else {
      object->GetGameObject().SetName(name);
      // When several entries carry the player's name the last one wins; for the curve below, the
      // first provider wins.
      if (name == levelData->PlayerObject) player = host::Ref<LevelObject>(object);
    }

    // Must come before GetCurve: a pooled sine provider would otherwise build its road from the
    // values it held before.
    object->Deserialize(entry);

    if (!name.empty() && name == levelData->CurveObject) {
      if (curveTaken) {
        host::Log::Error("Must be one CurveProvider in a Level. Previously set before " + host::Log::Shown(name) + " !!!");
      } else if (auto* provider = object->GetComponent<CurveProvider>()) {
        curve = provider->GetCurve();
        curveTaken = true;
      } else {
        host::Log::Error("Wrong CurveProvider:" + host::Log::Shown(name) + " !!!");
      }
    }

    object->GetTransform().SetParent(&root->GetTransform(), true);
    objects.emplace_back(object);
  }

  std::vector<LevelObject*> list;
  list.reserve(objects.size());
  for (auto& o : objects)
    if (LevelObject* lo = o.Get()) list.push_back(lo);
  // Setup runs before activation, so code woken by SetActive finds the curve, player and name
  // index in place.
  root->Setup(std::move(curve), list, player.Get());

  for (auto& o : objects)
    if (LevelObject* lo = o.Get()) lo->GetGameObject().SetActive(true);

  // After activation, so that what the objects build when they are created (the level end's
  // briefcase rows) is included.
  host::Physics::IgnoreLayerCollision(kLevelObjectsLayer, kLevelObjectsLayer);
  // The player is left out because this layer ignores itself: on it, the runner would no longer
  // touch the level objects.
  for (auto& o : objects)
    if (LevelObject* lo = o.Get(); lo && lo != player.Get()) PutOnLevelObjectsLayer(lo->GetGameObject());

  for (auto& o : objects) {
    if (!Alive(rootRef)) break;  // a handler took the level down
    if (LevelObject* lo = o.Get(); lo && !lo->IsDestroying()) lo->LevelObjectsReady(*rootRef.Get(), false);
  }
  if (!Alive(rootRef)) return nullptr;
  LevelLoaded().Invoke(*root);
  // Checked again because a LevelLoaded handler may have unloaded the level; callers must expect
  // null.
  return Alive(rootRef) ? rootRef.Get() : nullptr;
}

void LevelLoader::UnloadLevel() {
  // Read before GetRoot, which creates a root when there is none. Unloading with no level thus
  // raises no LevelUnloaded.
  const bool hadLevel = LoadedLevel() || host::FindObject(CurrentLevelName);
  Level* root = GetRoot();
  if (!root) return;
  host::Ref<Level> rootRef(root);

  std::vector<host::Ref<LevelObject>> objects;
  // Collected from the hierarchy, not from the list given to Setup, so objects added under the
  // root since loading are included.
  for (LevelObject* lo : root->GetGameObject().GetComponentsInChildren<LevelObject>(true)) objects.emplace_back(lo);

  for (auto& o : objects) {
    if (!Alive(rootRef)) break;
    if (LevelObject* lo = o.Get(); lo && !lo->IsDestroying()) lo->LevelObjectsAboutUnload(*rootRef.Get());
  }

  LevelObjectPool& pool = LevelObjectPool::Instance();
  // Returned before the root is destroyed, which would take its remaining children with it.
  for (auto& o : objects)
    if (LevelObject* lo = o.Get()) pool.ReturnObject(lo);

  if (Level* still = rootRef.Get()) host::DestroyImmediate(&still->GetGameObject());
  // Cleared before the event, so a handler can load the next level onto a new root.
  Current().Reset();
  if (hadLevel) LevelUnloaded().Invoke();
}

LevelData LevelLoader::SaveLevel() {
  LevelData data;
  Level* root = GetRoot();
  if (!root) return data;
  data.Distance = root->Distance;
  data.CurveObject = root->CurveObject;
  data.PlayerObject = root->PlayerObject;
  data.Id = root->Id();
  // Inactive objects are saved too. With no level loaded, GetRoot creates one and the result
  // carries its defaults, such as Distance 100.
  for (LevelObject* lo : root->GetGameObject().GetComponentsInChildren<LevelObject>(true))
    data.Objects.push_back(lo->Serialize());
  return data;
}

host::Event<Level&>& LevelLoader::LevelLoaded() {
  static host::Event<Level&> event;
  return event;
}

host::Event<>& LevelLoader::LevelUnloaded() {
  static host::Event<> event;
  return event;
}

void MockLevelLoader::Start() {
  Level* level = GetComponent<Level>();
  if (!level) level = GetGameObject().AddComponent<Level>();

  std::vector<LevelObject*> found;
  LevelObject* player = nullptr;
  for (LevelObject* lo : host::FindObjectsOfType<LevelObject>(false)) {
    // A level object on the loader itself is skipped, as it would be parented to itself below.
    if (&lo->GetGameObject() == &GetGameObject()) continue;
    found.push_back(lo);
    if (!player && (lo->Name == level->PlayerObject || lo->GetGameObject().Name() == level->PlayerObject)) player = lo;
  }
  if (!player) host::Log::Error("MockLevelLoader: the test scene holds no player object");

  level->Setup(std::make_shared<LineCurve>(), found, player);
  for (LevelObject* lo : found) lo->GetTransform().SetParent(&GetTransform(), true);

  // Collected first: a handler may destroy objects while being told.
  struct Target {
    host::Ref<LevelObject> object;
    host::Ref<host::Component> owner;
    ILevelObjectEvents* events;
  };
  std::vector<Target> targets;
  // The reparenting above made nested level objects siblings, so the search from an outer one no
  // longer reaches an inner one's handlers.
  for (LevelObject* lo : found)
    for (host::Component* c : lo->GetGameObject().GetComponentsInChildren<host::Component>(false))
      if (auto* events = dynamic_cast<ILevelObjectEvents*>(c))
        targets.push_back({host::Ref<LevelObject>(lo), host::Ref<host::Component>(c), events});
  host::Ref<Level> self(level);
  for (const Target& t : targets) {
    LevelObject* lo = t.object.Get();
    host::Component* owner = t.owner.Get();
    // The events pointer is unchecked and is valid only while its owner lives, so the owner is
    // tested before each call.
    if (!self || !lo || !owner || owner->IsDestroying()) continue;
    t.events->LevelObjectsReady(*self.Get(), *lo);
  }
}

}  // namespace Halvorn
