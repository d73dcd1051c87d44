// The object templates that levels place, by type id. The resource "LevelObjectLibrary" lists
// the templates by prefab name:
//
//   { "LevelObjectList": [ { "Prefab": "Gate" }, { "Prefab": "LineRoad" } ] }
//
// A row's type id is the LevelObject::Id that its prefab puts on its root, read by building
// the template once (inactive) when the library is indexed. See docs/levels.md.
#pragma once

#include "game/levels/level_object.h"
#include "host/json.h"
#include "host/resources.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Halvorn {

// One row of the library.
struct LevelObjectDefinition {
  // Name of the host prefab that builds the template.
  std::string PrefabName;
  // The registered prefab, or null when none has that name or it builds no LevelObject.
  // Looked up at each call, so the row never holds on to a prefab that was unregistered.
  const host::Prefab* Prefab() const { return m_HasTemplate ? host::Prefabs::Find(PrefabName) : nullptr; }
  // The template's type id; empty without a template.
  const std::string& Id() const { return m_Id; }

 private:
  friend class LevelObjectLibrary;
  bool m_HasTemplate = false;
  std::string m_Id;
  // The template's data component values, in component order, for resetting reused objects.
  std::vector<std::pair<std::string, host::Json>> m_DataValues;
};

class LevelObjectLibrary {
 public:
  static constexpr const char* kResourceName = "LevelObjectLibrary";

  // The rows as they stand; an empty name stands for a missing template.
  explicit LevelObjectLibrary(std::vector<std::string> prefabNames = {});

  // The library read from the resource on first use and indexed. A missing or unreadable
  // resource is logged and gives an empty library (every type id then yields no object).
  static LevelObjectLibrary& Instance();
  // Replaces the loaded library (tests, tools); null drops it so the next use reloads.
  static void SetInstance(std::unique_ptr<LevelObjectLibrary> library);
  // Reads the resource text; nullopt (and an error logged) when it is not a library.
  static std::optional<std::vector<std::string>> ParseList(std::string_view text);

  // Builds the type-id index once; later calls do nothing. Needs a runtime (the templates are
  // built once to read their type ids).
  void Initialize();

  // The row registered under id, or null.
  const LevelObjectDefinition* GetObjectPrefab(std::string_view id);
  // A new, inactive copy of the template for objectType at the scene root (none of its
  // components has woken), or null: no message when the type id is unknown.
  LevelObject* CreateObject(std::string_view objectType);
  // Sets the data components of an object made from this library back to its template's
  // values, so that a reused object does not carry values from its previous level.
  void RestoreTemplateValues(LevelObject& levelObject);

  const std::vector<LevelObjectDefinition>& LevelObjectList() const { return m_LevelObjectList; }

 private:
  std::vector<LevelObjectDefinition> m_LevelObjectList;
  std::optional<std::unordered_map<std::string, std::size_t>> m_Objects;
};

}  // namespace Halvorn
