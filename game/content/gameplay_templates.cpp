#include "game/content/gameplay_templates.h"

#include "game/content/primitive_parts.h"
#include "game/gameplay/band.h"
#include "game/gameplay/barricade_views.h"
#include "game/gameplay/gate.h"
#include "game/gameplay/gate_view.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/obstacle_motion.h"
#include "game/levels/curve.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object.h"
#include "host/mesh.h"
#include "host/physics.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/text_mesh.h"

#include <cmath>

namespace Halvorn {

namespace {

const host::Color kPositive{0.15f, 0.55f, 1.f, 0.8f};
const host::Color kNegative{0.95f, 0.2f, 0.2f, 0.8f};
const host::Color kPost{0.92f, 0.92f, 0.95f, 1.f};
const host::Color kGold{1.f, 0.8f, 0.1f, 1.f};
const host::Color kWood{0.62f, 0.4f, 0.2f, 1.f};
const host::Color kSteel{0.55f, 0.58f, 0.62f, 1.f};
const host::Color kDark{0.2f, 0.2f, 0.24f, 1.f};
const host::Color kBrick{0.72f, 0.28f, 0.18f, 1.f};
const host::Color kDanger{0.9f, 0.15f, 0.1f, 1.f};

using PrimitiveParts::Part;

host::TextMesh* Label(host::Transform& parent, const char* name, const host::Vector3& at, float size,
                      const char* text) {
  host::GameObject* g = host::GameObject::Create(name, &parent);
  g->GetTransform().SetLocalPosition(at);
  auto* t = g->AddComponent<host::TextMesh>();
  t->text = text;
  t->characterSize = size;
  t->fontSize = 64;
  t->color = {1.f, 1.f, 1.f, 1.f};
  t->anchor = host::TextAnchor::MiddleCenter;
  return t;
}

host::Rigidbody* LoosePiece(host::GameObject& piece) {
  // Only for the eye: a piece broken off and tumbling in front of the gate must not take the
  // shots meant for it (which piece flies where is random).
  piece.SetLayer(host::kIgnoreRaycastLayer);
  piece.AddComponent<host::BoxCollider>();
  auto* rb = piece.AddComponent<host::Rigidbody>();
  rb->SetKinematic(true);
  return rb;
}

// Planks across the gate's opening, broken from the top down.
PlanksGateBarricadeView* BuildPlanks(host::Transform& view) {
  host::GameObject* look = host::GameObject::Create("Planks", &view);
  auto* planks = look->AddComponent<PlanksGateBarricadeView>();
  host::GameObject* parent = host::GameObject::Create("BarricadeParent", &look->GetTransform());
  planks->BarricadeParent = &parent->GetTransform();
  const float heights[] = {2.1f, 1.55f, 1.0f, 0.45f};
  const float tilt[] = {6.f, -5.f, 4.f, -7.f};
  for (int i = 0; i < 4; ++i) {
    host::GameObject* plank = Part(parent->GetTransform(), "Plank", host::PrimitiveType::Cube, {0.f, heights[i], 0.f},
                                   {kGateWidth + 0.2f, 0.38f, 0.12f}, kWood);
    plank->GetTransform().SetLocalEulerAngles({0.f, 0.f, tilt[i]});
    LoosePiece(*plank);
    planks->Planks.emplace_back(plank);
  }
  return planks;
}

// A brick wall that comes apart block by block, from the top row down.
PlanksGateBarricadeView* BuildBricks(host::Transform& view) {
  host::GameObject* look = host::GameObject::Create("Bricks", &view);
  auto* bricks = look->AddComponent<PlanksGateBarricadeView>();
  host::GameObject* parent = host::GameObject::Create("BarricadeParent", &look->GetTransform());
  bricks->BarricadeParent = &parent->GetTransform();
  for (int row = 3; row >= 0; --row) {
    const float offset = row % 2 ? 0.27f : 0.f;
    for (int col = 0; col < 4; ++col) {
      const float x = -0.81f + 0.54f * static_cast<float>(col) + offset;
      if (x > 0.9f) continue;
      host::GameObject* brick = Part(parent->GetTransform(), "Brick", host::PrimitiveType::Cube,
                                     {x, 0.3f + 0.58f * static_cast<float>(row), 0.f}, {0.5f, 0.52f, 0.3f}, kBrick);
      LoosePiece(*brick);
      bricks->Planks.emplace_back(brick);
    }
  }
  return bricks;
}

// A vault door filling the opening, its wheel handle spinning faster under fire.
VaultBarricadeView* BuildSafe(host::Transform& view) {
  host::GameObject* look = host::GameObject::Create("Safe", &view);
  auto* vault = look->AddComponent<VaultBarricadeView>();
  Part(look->GetTransform(), "Door", host::PrimitiveType::Cube, {0.f, 1.25f, 0.f}, {kGateWidth, 2.5f, 0.2f}, kSteel);
  host::GameObject* handleParent = host::GameObject::Create("HandleParent", &look->GetTransform());
  handleParent->GetTransform().SetLocalPosition({0.f, 1.25f, -0.15f});
  host::GameObject* handle = host::GameObject::Create("Handle", &handleParent->GetTransform());
  Part(handle->GetTransform(), "Hub", host::PrimitiveType::Cylinder, {0.f, 0.f, 0.f}, {0.35f, 0.05f, 0.35f}, kDark)
      ->GetTransform()
      .SetLocalEulerAngles({90.f, 0.f, 0.f});
  Part(handle->GetTransform(), "SpokeA", host::PrimitiveType::Cube, {0.f, 0.f, -0.05f}, {1.1f, 0.1f, 0.08f}, kGold);
  Part(handle->GetTransform(), "SpokeB", host::PrimitiveType::Cube, {0.f, 0.f, -0.05f}, {0.1f, 1.1f, 0.08f}, kGold);
  vault->VaultDoorHandleParent = &handleParent->GetTransform();
  vault->VaultDoorHandle = &handle->GetTransform();
  return vault;
}

void BuildGate(host::GameObject& root) {
  root.AddComponent<LevelObject>()->Id = kGateId;
  AddLevelObjectSerialization<GateData>(root);
  root.AddComponent<Obstacle>();
  // Deep enough to enclose the barricade, so shots meet the gate before any plank.
  auto* trigger = root.AddComponent<host::BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetSize({kGateWidth, 3.f, 0.8f});
  trigger->SetCenter({0.f, 1.5f, 0.f});
  root.AddComponent<Gate>();

  host::GameObject* viewObject = host::GameObject::Create("GateView", &root.GetTransform());
  viewObject->SetActive(false);  // every reference set before the view wakes
  host::Transform& view = viewObject->GetTransform();
  auto* gateView = viewObject->AddComponent<GateView>();

  const float half = kGateWidth * 0.5f;
  Part(view, "PostLeft", host::PrimitiveType::Cylinder, {-half, 1.4f, 0.f}, {0.16f, 1.4f, 0.16f}, kPost);
  Part(view, "PostRight", host::PrimitiveType::Cylinder, {half, 1.4f, 0.f}, {0.16f, 1.4f, 0.16f}, kPost);
  Part(view, "Beam", host::PrimitiveType::Cube, {0.f, 2.85f, 0.f}, {kGateWidth + 0.2f, 0.14f, 0.14f}, kPost);
  // The panel: blue while the value is worth having, red below -1.
  gateView->PositiveModel =
      Part(view, "Positive", host::PrimitiveType::Cube, {0.f, 1.4f, 0.05f}, {kGateWidth - 0.1f, 2.7f, 0.04f}, kPositive, true);
  gateView->NegativeModel =
      Part(view, "Negative", host::PrimitiveType::Cube, {0.f, 1.4f, 0.05f}, {kGateWidth - 0.1f, 2.7f, 0.04f}, kNegative, true);
  // Texts on the near face, largest for the value; the camera looks along +z.
  gateView->ValueText = Label(view, "ValueText", {0.f, 1.75f, -0.12f}, 0.16f, "10");
  gateView->TypeText = Label(view, "TypeText", {0.f, 2.4f, -0.12f}, 0.08f, "FireRate");
  gateView->ValueChangeOnHitText = Label(view, "ValueChangeOnHitText", {0.f, 1.15f, -0.12f}, 0.07f, "1");
  // The money sign: a gold coin with a "$" on it, in place of the kind and the change.
  host::GameObject* money = host::GameObject::Create("MoneyImage", &view);
  money->GetTransform().SetLocalPosition({0.f, 2.4f, -0.12f});
  Part(money->GetTransform(), "Coin", host::PrimitiveType::Cylinder, {0.f, 0.f, 0.f}, {0.5f, 0.04f, 0.5f}, kGold)
      ->GetTransform()
      .SetLocalEulerAngles({90.f, 0.f, 0.f});
  Label(money->GetTransform(), "Dollar", {0.f, 0.f, -0.06f}, 0.08f, "$")->color = {0.35f, 0.25f, 0.f, 1.f};
  gateView->MoneyImage = money;

  // Looks by barricade type: planks, safe, bricks.
  gateView->m_BarricadeViews = {host::Ref<GateBarricadeView>(BuildPlanks(view)),
                                host::Ref<GateBarricadeView>(BuildSafe(view)),
                                host::Ref<GateBarricadeView>(BuildBricks(view))};
  for (auto& look : gateView->m_BarricadeViews) look->GetGameObject().SetActive(false);
  viewObject->SetActive(true);
}

// The harmful part of an obstacle: a red shape whose trigger is the shape itself (the unit box,
// scaled with it), so what the runner sees is what hits it.
host::GameObject* Hazard(host::Transform& parent, const char* name, host::PrimitiveType type, const host::Vector3& at,
                         const host::Vector3& scale) {
  host::GameObject* g = Part(parent, name, type, at, scale, kDanger);
  auto* box = g->AddComponent<host::BoxCollider>();
  box->SetTrigger(true);
  box->SetSize(host::Vector3(1.f));
  g->AddComponent<Obstacle>();
  return g;
}

// Stands an overhead frame's posts beside the road wherever along it the obstacle hangs: the
// road's centre at the object's distance comes from the level's curve (straight without one).
class RoadSpanFrame final : public host::Component {
 public:
  host::Ref<host::Transform> PostLeft, PostRight, Beam;
  void OnEnable() override {
    const host::Vector3 at = GetTransform().Position();
    float centre = 0.f;
    if (Level* level = LevelLoader::LoadedLevel())
      if (ICurve* curve = level->Curve()) centre = curve->QueryRoad(at).RoadInfo.RoadCenterPointInWorldSpace.x;
    if (!std::isfinite(centre)) centre = 0.f;
    const float local = centre - at.x;  // the frame is never rotated or scaled
    auto place = [](const host::Ref<host::Transform>& part, float x) {
      if (host::Transform* t = part.Get()) {
        host::Vector3 p = t->LocalPosition();
        p.x = x;
        t->SetLocalPosition(p);
      }
    };
    place(PostLeft, local - kFramePostOffset);
    place(PostRight, local + kFramePostOffset);
    place(Beam, local);
  }
};

// The axe hangs from a beam above the chase camera on a long handle and swings over its own side
// of the road only: the blade's centre moves +-0.62 about its x, so the tilted blade stays inside
// kObstacleSweepHalfWidth.
constexpr float kAxeHandleLength = 4.2f;
constexpr float kAxeMaxAngle = 8.5f;

void BuildAxe(host::GameObject& root) {
  root.AddComponent<LevelObject>()->Id = kAxeObstacleId;
  const float top = kOverheadBeamHeight;
  auto* frame = root.AddComponent<RoadSpanFrame>();
  frame->Beam = &Part(root.GetTransform(), "Frame", host::PrimitiveType::Cube, {0.f, top + 0.1f, 0.f},
                      {2.f * kFramePostOffset + 0.2f, 0.2f, 0.2f}, kDark)
                     ->GetTransform();
  frame->PostLeft = &Part(root.GetTransform(), "PostLeft", host::PrimitiveType::Cube, {-kFramePostOffset, top / 2.f, 0.f},
                          {0.2f, top, 0.2f}, kDark)
                         ->GetTransform();
  frame->PostRight = &Part(root.GetTransform(), "PostRight", host::PrimitiveType::Cube, {kFramePostOffset, top / 2.f, 0.f},
                           {0.2f, top, 0.2f}, kDark)
                          ->GetTransform();
  host::GameObject* pivot = host::GameObject::Create("Pivot", &root.GetTransform());
  pivot->SetActive(false);
  pivot->GetTransform().SetLocalPosition({0.f, top, 0.f});
  Part(pivot->GetTransform(), "Handle", host::PrimitiveType::Cube, {0.f, -(kAxeHandleLength - 0.4f) / 2.f, 0.f},
       {0.12f, kAxeHandleLength - 0.4f, 0.12f}, kWood);
  // The blade hangs 0.8 to 1.6 above the road.
  Hazard(pivot->GetTransform(), "Blade", host::PrimitiveType::Cube, {0.f, -kAxeHandleLength, 0.f},
         {0.6f, 0.8f, 0.4f});
  pivot->AddComponent<AxeObstacle>()->m_MaxAngle = kAxeMaxAngle;
  pivot->SetActive(true);
}

// A block sliding across its side of the road: 1 wide, its centre from x -0.5 to +0.5.
void BuildSlidingBlock(host::GameObject& root) {
  root.AddComponent<LevelObject>()->Id = kSlidingObstacleId;
  constexpr float kBlockWidth = 1.f;
  constexpr float kTravel = kObstacleSweepHalfWidth - kBlockWidth / 2.f;
  host::GameObject* block = Hazard(root.GetTransform(), "Block", host::PrimitiveType::Cube, {kTravel, 0.6f, 0.f},
                                   {kBlockWidth, 1.2f, 0.6f});
  block->SetActive(false);
  auto* mover = block->AddComponent<ObstacleMover>();
  mover->m_MinX = -kTravel;
  mover->m_MaxX = kTravel;
  block->SetActive(true);
  Part(root.GetTransform(), "Rail", host::PrimitiveType::Cube, {0.f, 0.05f, 0.f}, {2.f * kObstacleSweepHalfWidth, 0.1f, 0.3f},
       kDark);
}

// A bar spinning about a hub 1.2 above the road; its tips stay within the sweep half width.
void BuildSpinner(host::GameObject& root) {
  root.AddComponent<LevelObject>()->Id = kSpinnerObstacleId;
  Part(root.GetTransform(), "Stand", host::PrimitiveType::Cylinder, {0.f, 0.6f, 0.25f}, {0.3f, 0.6f, 0.3f}, kDark);
  host::GameObject* rotor = host::GameObject::Create("Rotor", &root.GetTransform());
  rotor->GetTransform().SetLocalPosition({0.f, 1.2f, 0.f});
  rotor->AddComponent<ObstacleRotator>()->m_RotationAmount = 120.f;
  Hazard(rotor->GetTransform(), "Bar", host::PrimitiveType::Cube, {0.f, 0.f, 0.f},
         {2.f * kObstacleSweepHalfWidth - 0.1f, 0.35f, 0.35f});
}

// Sizes the band's trigger to its data, as the look is scaled: width across, length along.
class BandTriggerFit final : public host::Component {
 public:
  void OnEnable() override {
    auto* data = GetGameObject().GetComponent<BandData>();
    auto* box = GetGameObject().GetComponent<host::BoxCollider>();
    if (!data || !box) return;
    box->SetSize({data->Width, 1.f, data->Length});
  }
};

void BuildBand(host::GameObject& root) {
  root.AddComponent<LevelObject>()->Id = kBandId;
  AddLevelObjectSerialization<BandData>(root);
  auto* trigger = root.AddComponent<host::BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetCenter({0.f, 0.5f, 0.f});
  root.AddComponent<BandTriggerFit>();
  host::GameObject* look = host::GameObject::Create("BandView", &root.GetTransform());
  auto* view = look->AddComponent<BandView>();
  // Fast: green with forward chevrons; slow: orange with bars across.
  host::GameObject* fast = host::GameObject::Create("FastBand", &look->GetTransform());
  Part(fast->GetTransform(), "Strip", host::PrimitiveType::Cube, {0.f, 0.01f, 0.f}, {1.f, 0.02f, 1.f},
       {0.1f, 0.85f, 0.35f, 1.f});
  for (int i = 0; i < 3; ++i) {
    const float z = -0.3f + 0.3f * static_cast<float>(i);
    for (float side : {-1.f, 1.f}) {
      host::GameObject* arm = Part(fast->GetTransform(), "Chevron", host::PrimitiveType::Cube,
                                   {0.2f * side, 0.03f, z}, {0.5f, 0.02f, 0.08f}, {0.85f, 1.f, 0.9f, 1.f});
      arm->GetTransform().SetLocalEulerAngles({0.f, 35.f * side, 0.f});
    }
  }
  host::GameObject* slow = host::GameObject::Create("SlowBand", &look->GetTransform());
  Part(slow->GetTransform(), "Strip", host::PrimitiveType::Cube, {0.f, 0.01f, 0.f}, {1.f, 0.02f, 1.f},
       {1.f, 0.5f, 0.1f, 1.f});
  for (int i = 0; i < 4; ++i)
    Part(slow->GetTransform(), "Bar", host::PrimitiveType::Cube, {0.f, 0.03f, -0.36f + 0.24f * static_cast<float>(i)},
         {0.9f, 0.02f, 0.07f}, {0.35f, 0.15f, 0.05f, 1.f});
  view->FastBand = fast;
  view->SlowBand = slow;
  root.AddComponent<Band>()->View = view;
}

}  // namespace

void RegisterGameplayTemplates() {
  host::Prefabs::Register(kGateId, BuildGate);
  host::Prefabs::Register(kAxeObstacleId, BuildAxe);
  host::Prefabs::Register(kSlidingObstacleId, BuildSlidingBlock);
  host::Prefabs::Register(kSpinnerObstacleId, BuildSpinner);
  host::Prefabs::Register(kBandId, BuildBand);
}

}  // namespace Halvorn
