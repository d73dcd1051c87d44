/*
 * Turns a list of prefab names into an index from type id to template, then makes and resets level
 * objects through it. Indexing builds each template once as an inactive probe, copies its type id
 * and data values into the row, and destroys the probe. Lookups, creation and value resets all go
 * through GetObjectPrefab, which indexes on first need. One library is shared through Instance,
 * which loads it on first use.
 */
#include "game/levels/level_object_library.h"

#include "host/log.h"

namespace Halvorn {

namespace {
std::unique_ptr<LevelObjectLibrary>& Loaded() {
  static std::unique_ptr<LevelObjectLibrary> library;
  return library;
}
}  // namespace

LevelObjectLibrary::LevelObjectLibrary(std::vector<std::string> prefabNames) {
  m_LevelObjectList.reserve(prefabNames.size());
  for (auto& name : prefabNames) {
    LevelObjectDefinition row;
    row.PrefabName = std::move(name);
    m_LevelObjectList.push_back(std::move(row));
  }
}

std::optional<std::vector<std::string>> LevelObjectLibrary::ParseList(std::string_view text) {
  std::string error;
  auto root = host::json::Parse(text, &error);
  if (!root) {
    host::Log::Error("LevelObjectLibrary parse exception:" + error);
    return std::nullopt;
  }
  const host::Json* list = root->is_object() ? host::json::FindMemberCI(*root, "LevelObjectList") : nullptr;
  if (!list || !list->is_array()) {
    host::Log::Error("LevelObjectLibrary parse exception: no LevelObjectList array");
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const host::Json& row : *list) {
    if (row.is_null()) continue;  // a null row is skipped
    std::string name;
    if (row.is_object()) host::json::ReadMemberCI(row, "Prefab", name);
    names.push_back(std::move(name));  // an empty name is a row without a template
  }
  return names;
}

LevelObjectLibrary& LevelObjectLibrary::Instance() {
  auto& library = Loaded();
  // A failed load still stores an empty library, so the error is logged once and the resource is
  // not read again until SetInstance drops this one.
  if (!library) {
    std::vector<std::string> names;
    if (auto text = host::Resources::LoadText(kResourceName)) {
      if (auto parsed = ParseList(*text)) names = std::move(*parsed);
    } else {
      host::Log::Error("LevelObjectLibrary resource not found");
    }
    library = std::make_unique<LevelObjectLibrary>(std::move(names));
    library->Initialize();
  }
  return *library;
}

// The previous library is destroyed here, and with it every row pointer and reference obtained
// from it.
void LevelObjectLibrary::SetInstance(std::unique_ptr<LevelObjectLibrary> library) { Loaded() = std::move(library); }

void LevelObjectLibrary::Initialize() {
  if (m_Objects) return;
  // Set before the walk: an engaged index marks the library as indexed even when it has no rows,
  // and the duplicate check below reads it.
  m_Objects.emplace();
  for (std::size_t i = 0; i < m_LevelObjectList.size(); ++i) {
    LevelObjectDefinition& row = m_LevelObjectList[i];
    row.m_HasTemplate = false;
    row.m_Id.clear();
    row.m_DataValues.clear();
    if (const host::Prefab* prefab = host::Prefabs::Find(row.PrefabName)) {
      // Built once, inactive (nothing wakes), to read what the template carries.
      if (host::GameObject* probe = host::Instantiate(*prefab, nullptr, false)) {
        if (auto* lo = probe->GetComponent<LevelObject>()) {
          row.m_HasTemplate = true;
          row.m_Id = lo->Id;
          // These copies outlive the probe and are what RestoreTemplateValues later writes back.
          // Component order matters, because repeated classes are matched by position.
          for (auto* data : probe->GetComponents<LevelObjectSerialization>())
            row.m_DataValues.emplace_back(data->TypeName(), host::Json(host::WriteFields(*data)));
        }
        host::DestroyImmediate(probe);
      }
    }
    // The first row with an id keeps it. If rows 0 and 2 both carry "Gate", the index holds 0, and
    // row 2 stays in the list but cannot be reached by id.
    if (m_Objects->contains(row.Id())) {
      host::Log::Error("Duplicate entry in LevelObjects: " + host::Log::Shown(row.Id()));
    } else if (row.m_HasTemplate) {
      m_Objects->emplace(row.Id(), i);
    } else {
      host::Log::Error("Missing prefab entry in LevelObjects: " + host::Log::Shown(row.Id()));
      host::Log::WarningF("LevelObjectLibrary: row {} names prefab {}, which is not registered or has no LevelObject",
                          i, host::Log::Quote(row.PrefabName));
    }
  }
}

const LevelObjectDefinition* LevelObjectLibrary::GetObjectPrefab(std::string_view id) {
  Initialize();
  auto it = m_Objects->find(std::string(id));
  // The row list does not change size after construction, so this pointer stays valid as long as
  // the library does.
  return it == m_Objects->end() ? nullptr : &m_LevelObjectList[it->second];
}

LevelObject* LevelObjectLibrary::CreateObject(std::string_view objectType) {
  const LevelObjectDefinition* row = GetObjectPrefab(objectType);
  if (!row) return nullptr;
  const host::Prefab* prefab = row->Prefab();
  // Created inactive so that the caller can fill in data before any component wakes.
  host::GameObject* copy = prefab ? host::Instantiate(*prefab, nullptr, false) : nullptr;
  auto* lo = copy ? copy->GetComponent<LevelObject>() : nullptr;
  if (!lo) {
    host::Log::Error("LevelObject component is missing for " + host::Log::Shown(objectType));
    if (copy) host::DestroyImmediate(copy);  // not left behind in the scene
    return nullptr;
  }
  return lo;
}

void LevelObjectLibrary::RestoreTemplateValues(LevelObject& levelObject) {
  const LevelObjectDefinition* row = GetObjectPrefab(levelObject.Id);
  if (!row) return;
  auto components = levelObject.GetGameObject().GetComponents<LevelObjectSerialization>();
  // The n-th component of a class takes the n-th template values of that class.
  std::vector<bool> used(row->m_DataValues.size(), false);
  for (LevelObjectSerialization* component : components) {
    for (std::size_t i = 0; i < row->m_DataValues.size(); ++i) {
      // With template values for classes A, B, A, the first A takes entry 0, B passes over entry 0
      // and takes 1, and the second A finds 0 used and takes 2. A component with no entry left
      // keeps its current values.
      if (used[i] || row->m_DataValues[i].first != component->TypeName()) continue;
      used[i] = true;
      host::OverwriteFields(*component, row->m_DataValues[i].second, levelObject.GetGameObject().Name());
      break;
    }
  }
}

}  // namespace Halvorn
