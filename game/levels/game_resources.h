// The game's shared art references, read from the resource "GameResources": the projectile
// template, the projectile look templates, and the named road materials.
//
//   { "ProjectilePrefab": "Projectile",
//     "ProjectileViewPrefabs": [ "CoinLook", "BanknoteLook", ... ],
//     "Materials": [ { "Name": "Road", "Material": { "Color": [0.3, 0.3, 0.35, 1] } } ] }
//
// Templates are host prefabs named here. On first use the looks are ordered by the evolution
// year from which each applies (a stable sort, read from the ProjectileView on each template);
// indices into that order are the look indices gameplay passes around. See docs/projectiles.md.
#pragma once

#include "game/gameplay/projectile_type.h"
#include "host/material.h"
#include "host/resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Halvorn {

struct MaterialResource {
  // The name road data uses.
  std::string Name;
  // None when the entry names no material.
  std::shared_ptr<host::Material> Material;
};

// One look template as the resources know it: the prefab and what its ProjectileView says.
struct ProjectileViewTemplate {
  // The host prefab that builds it (looked up at each use).
  std::string PrefabName;
  Halvorn::ProjectileType ProjectileType = Halvorn::ProjectileType::Coin;
  int ProjectileEvoYears = 0;
};

class GameResources {
 public:
  static constexpr const char* kResourceName = "GameResources";

  GameResources() = default;
  GameResources(std::vector<MaterialResource> materials, std::vector<std::string> projectileViewPrefabs,
                std::string projectilePrefab);

  // The loaded resources; on first use read from "GameResources", looks ordered and the
  // material index built. A missing or unreadable resource is logged and gives empty resources.
  static GameResources& Instance();
  // Replaces the loaded resources (tests, tools); the looks are ordered and Init is called.
  // Null drops them so that the next use reads the resource again.
  static void SetInstance(std::unique_ptr<GameResources> resources);
  // Reads the resource text; null with an error logged when it is not a resources record.
  static std::unique_ptr<GameResources> Parse(std::string_view text);

  // Rebuilds the material index: a duplicate name keeps the first entry, an entry without a
  // material is left out; both are logged.
  void Init();

  std::vector<MaterialResource> Materials;

  // The prefab that builds a projectile body; null when the resources name none that exists.
  const host::Prefab* ProjectileModelPrefab() const;
  // The looks in evolution order.
  const std::vector<ProjectileViewTemplate>& EvoSortedProjectileViews() const { return m_EvoSortedProjectileViews; }

  // The highest look index whose year is at most evoYears (among equal years the last one);
  // 0 when none applies or there are no looks.
  int GetProjectileViewIndex(int evoYears) const;
  // The look at that index; out of range logs "Invalid prefabIndex:{0}" and gives look 0.
  // Null only when there is no look at all (logged as an error).
  const ProjectileViewTemplate* GetProjectileViewByPrefabIndex(int viewPrefabIndex) const;
  // The material registered under name; null for an empty or unknown name.
  std::shared_ptr<host::Material> GetMaterial(std::string_view name) const;

 private:
  // Builds each look template once (inactive) to read its ProjectileView, then sorts.
  void SortProjectileViews();

  std::vector<std::string> m_ProjectileViewPrefabs;
  std::string m_ProjectilePrefab;
  std::vector<ProjectileViewTemplate> m_EvoSortedProjectileViews;
  std::unordered_map<std::string, std::shared_ptr<host::Material>> m_Materials;
};

}  // namespace Halvorn
