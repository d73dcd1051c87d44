/*
 * Turns the resource text into one shared instance and answers lookups from tables derived from
 * it. Instance loads the text, Parse fills the raw lists, and SetInstance installs the result,
 * then builds the sorted looks and the material index. Parse alone leaves both tables empty, so
 * its result must pass through SetInstance before look or material queries find anything.
 */
#include "game/levels/game_resources.h"

#include "game/gameplay/projectile_view.h"
#include "host/json.h"
#include "host/log.h"
#include "host/runtime.h"
#include "host/texture_library.h"

#include <algorithm>
#include <cmath>

namespace Halvorn {

namespace {

// Null means that nothing is loaded, which makes the next Instance call read the resource.
std::unique_ptr<GameResources>& Slot() {
  static std::unique_ptr<GameResources> instance;
  return instance;
}

// {"Color": [r, g, b, a], "Unlit": bool, "DoubleSided": bool, "Transparent": bool}
std::shared_ptr<host::Material> ReadMaterial(const host::Json& j, const std::string& name) {
  // The null ends up in the entry's Material, and Init later reports that entry as empty.
  if (!j.is_object()) return nullptr;
  auto material = std::make_shared<host::Material>();
  material->name = name;
  if (const auto* c = host::json::FindMember(j, "Color"); c && c->is_array()) {
    // A short array or an unreadable element leaves that channel at the material's default;
    // elements past the fourth are ignored.
    for (std::size_t i = 0; i < 4 && i < c->size(); ++i) {
      float v = 1.f;
      if (host::json::ReadValue((*c)[i], v)) material->color[static_cast<int>(i)] = v;
    }
  }
  if (const auto* u = host::json::FindMember(j, "Unlit")) host::json::ReadValue(*u, material->unlit);
  if (const auto* d = host::json::FindMember(j, "DoubleSided")) host::json::ReadValue(*d, material->doubleSided);
  if (const auto* t = host::json::FindMember(j, "Transparent")) host::json::ReadValue(*t, material->transparent);
  // "Texture": a texture registered by code; "Tiling": [x, y] repeats of it per uv unit.
  if (const auto* t = host::json::FindMember(j, "Texture"); t && t->is_string()) {
    material->texture = host::Textures::Find(t->get<std::string>());
    // An unknown texture costs only the texture: the material is still returned with its other
    // values.
    if (!material->texture)
      host::Log::ErrorF("GameResources: no texture named {} for material {}", host::Log::Shown(t->get<std::string>()),
                        host::Log::Shown(name));
  }
  if (const auto* s = host::json::FindMember(j, "Tiling"); s && s->is_array()) {
    for (std::size_t i = 0; i < 2 && i < s->size(); ++i) {
      float v = 1.f;
      if (host::json::ReadValue((*s)[i], v) && std::isfinite(v)) material->textureScale[static_cast<int>(i)] = v;
    }
  }
  return material;
}

}  // namespace

GameResources::GameResources(std::vector<MaterialResource> materials, std::vector<std::string> projectileViewPrefabs,
                             std::string projectilePrefab)
    : Materials(std::move(materials)),
      m_ProjectileViewPrefabs(std::move(projectileViewPrefabs)),
      m_ProjectilePrefab(std::move(projectilePrefab)) {}

std::unique_ptr<GameResources> GameResources::Parse(std::string_view text) {
  std::string error;
  auto root = host::json::Parse(text, &error);
  if (!root || !root->is_object()) {
    // A null root means the text did not parse and error holds the reason; otherwise the text
    // parsed but is not an object.
    host::Log::ErrorF("GameResources could not be read: {}", root ? "not a record" : error);
    return nullptr;
  }
  auto resources = std::make_unique<GameResources>();
  if (const auto* p = host::json::FindMember(*root, "ProjectilePrefab")) host::json::ReadValue(*p, resources->m_ProjectilePrefab);
  if (const auto* views = host::json::FindMember(*root, "ProjectileViewPrefabs"); views && views->is_array()) {
    for (const auto& v : *views) {
      std::string name;
      if (host::json::ReadValue(v, name)) resources->m_ProjectileViewPrefabs.push_back(std::move(name));
      else host::Log::Error("GameResources: a projectile look entry is not a prefab name");
    }
  }
  if (const auto* mats = host::json::FindMember(*root, "Materials"); mats && mats->is_array()) {
    for (const auto& m : *mats) {
      if (!m.is_object()) continue;
      MaterialResource entry;
      if (const auto* n = host::json::FindMember(m, "Name")) host::json::ReadValue(*n, entry.Name);
      if (const auto* mat = host::json::FindMember(m, "Material")) entry.Material = ReadMaterial(*mat, entry.Name);
      // Added even when the material is null, so that Init can name the entry in its log.
      resources->Materials.push_back(std::move(entry));
    }
  }
  return resources;
}

GameResources& GameResources::Instance() {
  auto& slot = Slot();
  if (!slot) {
    std::unique_ptr<GameResources> loaded;
    if (auto text = host::Resources::LoadText(kResourceName)) loaded = Parse(*text);
    else host::Log::ErrorF("Resource {} not found", kResourceName);
    // Empty resources are installed after a failed load, so the dereference below holds and later
    // calls neither read nor log again.
    SetInstance(loaded ? std::move(loaded) : std::make_unique<GameResources>());
  }
  return *slot;
}

void GameResources::SetInstance(std::unique_ptr<GameResources> resources) {
  auto& slot = Slot();
  // Replacing the instance destroys the previous one, so references and look pointers taken from
  // it must not be kept across this call. The slot is filled before the tables are built, so a
  // nested Instance call would not start a second load.
  slot = std::move(resources);
  if (slot) {
    slot->SortProjectileViews();
    slot->Init();
  }
}

void GameResources::SortProjectileViews() {
  m_EvoSortedProjectileViews.clear();
  for (const std::string& name : m_ProjectileViewPrefabs) {
    const host::Prefab* prefab = host::Prefabs::Find(name);
    if (!prefab) {
      host::Log::ErrorF("GameResources: no projectile look template named {}", host::Log::Shown(name));
      continue;
    }
    ProjectileViewTemplate entry;
    entry.PrefabName = name;
    // Read the look's own values from one copy built asleep.
    if (host::Runtime::TryCurrent()) {
      host::GameObject* copy = host::Instantiate(*prefab, nullptr, false);
      // The copy is inactive, so the search has to include inactive objects.
      const ProjectileView* view = copy ? copy->GetComponentInChildren<ProjectileView>(true) : nullptr;
      if (view) {
        entry.ProjectileType = view->ProjectileType;
        entry.ProjectileEvoYears = view->ProjectileEvoYears;
      } else {
        host::Log::ErrorF("GameResources: the template {} has no ProjectileView", host::Log::Shown(name));
      }
      if (copy) host::DestroyImmediate(copy);
      // The copy is already destroyed here, so view may only be tested for null; its values were
      // taken before.
      if (!view) continue;
    }
    m_EvoSortedProjectileViews.push_back(std::move(entry));
  }
  // GetProjectileViewIndex depends on this ascending order. Templates skipped above leave no gap,
  // so a look index can differ from the position in the resource's list.
  std::stable_sort(m_EvoSortedProjectileViews.begin(), m_EvoSortedProjectileViews.end(),
                   [](const ProjectileViewTemplate& a, const ProjectileViewTemplate& b) {
                     return a.ProjectileEvoYears < b.ProjectileEvoYears;
                   });
}

void GameResources::Init() {
  m_Materials.clear();
  for (const MaterialResource& m : Materials) {
    // Only registered names count as duplicates. An entry without a material does not reserve its
    // name, so a later "Road" with a material is still accepted after an empty "Road".
    if (m_Materials.count(m.Name)) host::Log::Error("Duplicate MaterialResource:" + host::Log::Shown(m.Name));
    else if (m.Material) m_Materials.emplace(m.Name, m.Material);
    else host::Log::Error("Material is empty MaterialResource:" + host::Log::Shown(m.Name));
  }
}

const host::Prefab* GameResources::ProjectileModelPrefab() const {
  return m_ProjectilePrefab.empty() ? nullptr : host::Prefabs::Find(m_ProjectilePrefab);
}

int GameResources::GetProjectileViewIndex(int evoYears) const {
  int index = 0;
  // The last match wins because the years ascend: with years 0, 100, 100 and 500, evoYears 250
  // passes at 0, 1 and 2 and gives 2.
  for (std::size_t i = 0; i < m_EvoSortedProjectileViews.size(); ++i)
    if (evoYears >= m_EvoSortedProjectileViews[i].ProjectileEvoYears) index = static_cast<int>(i);
  return index;
}

const ProjectileViewTemplate* GameResources::GetProjectileViewByPrefabIndex(int viewPrefabIndex) const {
  if (viewPrefabIndex >= 0 && static_cast<std::size_t>(viewPrefabIndex) < m_EvoSortedProjectileViews.size())
    return &m_EvoSortedProjectileViews[static_cast<std::size_t>(viewPrefabIndex)];
  host::Log::ErrorF("Invalid prefabIndex:{}", viewPrefabIndex);
  if (m_EvoSortedProjectileViews.empty()) {
    host::Log::Error("GameResources holds no projectile look");
    return nullptr;
  }
  // With three looks, index 3 or -1 ends here and gives look 0. The pointer leads into the sorted
  // vector, so it holds only until that is rebuilt.
  return &m_EvoSortedProjectileViews.front();
}

std::shared_ptr<host::Material> GameResources::GetMaterial(std::string_view name) const {
  if (name.empty()) return nullptr;
  // The caller shares the stored material, so a change made through the result shows for all its
  // users.
  auto it = m_Materials.find(std::string(name));
  return it == m_Materials.end() ? nullptr : it->second;
}

}  // namespace Halvorn
