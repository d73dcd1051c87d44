#include "game/content/level_end_templates.h"

#include "game/content/primitive_parts.h"
#include "game/gameplay/level_end_collector_briefcase_view.h"
#include "game/gameplay/level_end_projectile_collector.h"
#include "game/gameplay/level_end_projectile_collectors.h"
#include "game/gameplay/money_pickup.h"
#include "game/gameplay/obstacle.h"
#include "game/levels/level_object.h"
#include "host/mesh.h"
#include "host/physics.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/text_mesh.h"

namespace Halvorn {

namespace {

const host::Color kLeather{0.42f, 0.24f, 0.1f, 1.f};
const host::Color kLidLeather{0.52f, 0.31f, 0.13f, 1.f};
const host::Color kBrass{0.95f, 0.75f, 0.2f, 1.f};
const host::Color kCash{0.3f, 0.78f, 0.36f, 1.f};
const host::Color kBand{0.95f, 0.95f, 0.85f, 1.f};

using PrimitiveParts::Part;

host::Transform& Marker(host::Transform& parent, const char* name, const host::Vector3& at,
                        const host::Vector3& euler = host::Vector3(0.f)) {
  host::GameObject* g = host::GameObject::Create(name, &parent);
  g->GetTransform().SetLocalPosition(at);
  g->GetTransform().SetLocalEulerAngles(euler);
  return g->GetTransform();
}

// The level object: the rows are laid out by LevelEndProjectileCollectors when it first wakes.
void BuildLevelEnd(host::GameObject& root) {
  auto* levelObject = root.AddComponent<LevelObject>();
  levelObject->Id = kLevelEndId;
  AddLevelObjectSerialization<LevelEndCollectorData>(root);
  auto* rows = root.AddComponent<LevelEndProjectileCollectors>();
  rows->CollectorPrefab = kLevelEndBriefcasePrefab;
  rows->LevelEndObjectPrefab = kLevelEndFinishPrefab;
}

// One case, 1 wide, 0.5 high and 0.6 deep, standing on the road and facing the runner (-z).
// The lid hinges on the far edge and swings up toward the runner, showing the stack inside.
void BuildBriefcase(host::GameObject& root) {
  // Taller than the case: the runner's shots fly at 1.25 above the road and must meet it.
  auto* box = root.AddComponent<host::BoxCollider>();
  box->SetSize({1.f, 1.6f, 0.6f});
  box->SetCenter({0.f, 0.8f, 0.f});
  box->SetTrigger(true);
  root.AddComponent<Obstacle>();
  auto* collector = root.AddComponent<LevelEndProjectileCollector>();
  collector->MoneyPickupPrefab = kMoneyPickupPrefab;

  host::GameObject* viewObject = host::GameObject::Create("View", &root.GetTransform());
  host::Transform& view = viewObject->GetTransform();

  host::GameObject* bodyObject = host::GameObject::Create("Briefcase", &view);
  host::Transform& body = bodyObject->GetTransform();
  Part(body, "Shell", host::PrimitiveType::Cube, {0.f, 0.25f, 0.f}, {1.f, 0.5f, 0.6f}, kLeather);
  Part(body, "Handle", host::PrimitiveType::Cube, {0.f, 0.53f, -0.26f}, {0.3f, 0.06f, 0.06f}, kBrass);
  Part(body, "LockLeft", host::PrimitiveType::Cube, {-0.38f, 0.44f, -0.31f}, {0.08f, 0.08f, 0.03f}, kBrass);
  Part(body, "LockRight", host::PrimitiveType::Cube, {0.38f, 0.44f, -0.31f}, {0.08f, 0.08f, 0.03f}, kBrass);

  const host::Vector3 hinge{0.f, 0.5f, 0.3f};
  host::Transform& closed = Marker(view, "LidClosed", hinge);
  host::Transform& open = Marker(view, "LidOpen", hinge, {110.f, 0.f, 0.f});
  host::GameObject* lidObject = host::GameObject::Create("Lid", &view);
  host::Transform& lid = lidObject->GetTransform();
  lid.SetLocalPosition(hinge);
  Part(lid, "Shape", host::PrimitiveType::Cube, {0.f, 0.04f, -0.3f}, {1.02f, 0.08f, 0.62f}, kLidLeather);

  host::Transform& min = Marker(view, "CollectMin", {-0.36f, 0.5f, -0.18f});
  host::Transform& max = Marker(view, "CollectMax", {0.36f, 0.5f, 0.18f});

  host::GameObject* label = host::GameObject::Create("MoneyLeftText", &view);
  label->GetTransform().SetLocalPosition({0.f, 0.2f, -0.32f});
  auto* text = label->AddComponent<host::TextMesh>();
  text->characterSize = 0.1f;
  text->fontSize = 64;
  text->color = {1.f, 1.f, 1.f, 1.f};
  text->anchor = host::TextAnchor::MiddleCenter;

  auto* look = viewObject->AddComponent<LevelEndCollectorBriefCaseView>();
  look->Briefcase = &body;
  look->BriefcaseLid = &lid;
  look->BriefcaseLidOpenTransform = &open;
  look->BriefcaseLidClosedTransform = &closed;
  look->CollectAreaAABBMin = &min;
  look->CollectAreaAABBMax = &max;
  look->MoneyLeftText = text;
  look->Collector = collector;
}

// A brass arch across the road after the last row. A run that filled every case ends here
// like at an unfilled case, so nobody runs on into nothing.
void BuildFinish(host::GameObject& root) {
  auto* box = root.AddComponent<host::BoxCollider>();
  box->SetSize({4.5f, 3.f, 0.5f});
  box->SetCenter({0.f, 1.5f, 0.f});
  box->SetTrigger(true);
  root.AddComponent<Obstacle>()->SetObstacleData(0, true, true);
  host::Transform& t = root.GetTransform();
  Part(t, "PillarLeft", host::PrimitiveType::Cube, {-2.1f, 1.5f, 0.f}, {0.3f, 3.f, 0.3f}, kBrass);
  Part(t, "PillarRight", host::PrimitiveType::Cube, {2.1f, 1.5f, 0.f}, {0.3f, 3.f, 0.3f}, kBrass);
  Part(t, "Beam", host::PrimitiveType::Cube, {0.f, 3.1f, 0.f}, {4.5f, 0.4f, 0.3f}, kBrass);
  Part(t, "Wall", host::PrimitiveType::Cube, {0.f, 1.4f, 0.05f}, {3.9f, 2.8f, 0.1f}, kLeather);
}

// A stack of banded notes, big enough to see from the runner's camera.
void BuildMoneyPickup(host::GameObject& root) {
  auto* sphere = root.AddComponent<host::SphereCollider>();
  sphere->SetRadius(0.5f);
  sphere->SetCenter({0.f, 0.4f, 0.f});
  sphere->SetTrigger(true);
  root.AddComponent<MoneyPickup>();
  host::Transform& t = root.GetTransform();
  for (int i = 0; i < 3; ++i)
    Part(t, "Notes", host::PrimitiveType::Cube, {0.f, 0.08f + 0.13f * static_cast<float>(i), 0.f},
         {0.7f, 0.12f, 0.36f}, kCash);
  Part(t, "Band", host::PrimitiveType::Cube, {0.f, 0.21f, 0.f}, {0.14f, 0.42f, 0.38f}, kBand);
}

}  // namespace

void RegisterLevelEndTemplates() {
  host::Prefabs::Register(kLevelEndId, BuildLevelEnd);
  host::Prefabs::Register(kLevelEndBriefcasePrefab, BuildBriefcase);
  host::Prefabs::Register(kLevelEndFinishPrefab, BuildFinish);
  host::Prefabs::Register(kMoneyPickupPrefab, BuildMoneyPickup);
}

}  // namespace Halvorn
