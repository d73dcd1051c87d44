#include "game/content/projectile_templates.h"

#include "game/gameplay/projectile.h"
#include "game/gameplay/projectile_view.h"
#include "host/mesh.h"
#include "host/renderers.h"
#include "host/resources.h"

namespace Halvorn {

namespace {

// One coloured primitive under the look's root.
void AddShape(host::GameObject& root, host::PrimitiveType type, const host::Vector3& scale,
              const host::Vector3& euler, const host::Color& color) {
  host::GameObject* shape = host::CreatePrimitive(type, &root.GetTransform());
  shape->SetName("Shape");
  shape->GetTransform().SetLocalScale(scale);
  shape->GetTransform().SetLocalEulerAngles(euler);
  shape->GetComponent<host::MeshRenderer>()->GetMaterial().color = color;
}

void BuildLook(host::GameObject& root, ProjectileType type, int years) {
  auto* view = root.AddComponent<ProjectileView>();
  view->ProjectileType = type;
  view->ProjectileEvoYears = years;
}

}  // namespace

void RegisterProjectileTemplates() {
  host::Prefabs::Register(kProjectilePrefab, [](host::GameObject& root) { SetUpProjectileBody(root); });
  // A gold disc standing up, facing the way it flies.
  host::Prefabs::Register(kCoinLookPrefab, [](host::GameObject& root) {
    BuildLook(root, ProjectileType::Coin, kCoinYears);
    AddShape(root, host::PrimitiveType::Cylinder, {0.35f, 0.03f, 0.35f}, {90.f, 0.f, 0.f}, {1.f, 0.8f, 0.15f, 1.f});
  });
  // A green paper slip.
  host::Prefabs::Register(kBanknoteLookPrefab, [](host::GameObject& root) {
    BuildLook(root, ProjectileType::Banknote, kBanknoteYears);
    AddShape(root, host::PrimitiveType::Cube, {0.5f, 0.02f, 0.25f}, {0.f, 0.f, 0.f}, {0.3f, 0.75f, 0.35f, 1.f});
  });
  // A blue plastic card, thicker and smaller than a note.
  host::Prefabs::Register(kCardLookPrefab, [](host::GameObject& root) {
    BuildLook(root, ProjectileType::Card, kCardYears);
    AddShape(root, host::PrimitiveType::Cube, {0.4f, 0.04f, 0.26f}, {0.f, 0.f, 0.f}, {0.2f, 0.4f, 0.95f, 1.f});
  });
  // An orange crypto coin: a round token with a ring.
  host::Prefabs::Register(kCyptoCoinLookPrefab, [](host::GameObject& root) {
    BuildLook(root, ProjectileType::CyptoCoin, kCyptoCoinYears);
    AddShape(root, host::PrimitiveType::Sphere, {0.3f, 0.3f, 0.12f}, {0.f, 0.f, 0.f}, {1.f, 0.5f, 0.05f, 1.f});
    AddShape(root, host::PrimitiveType::Cylinder, {0.38f, 0.02f, 0.38f}, {90.f, 0.f, 0.f}, {0.6f, 0.25f, 0.9f, 1.f});
  });
}

}  // namespace Halvorn
