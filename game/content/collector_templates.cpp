#include "game/content/collector_templates.h"

#include "game/content/primitive_parts.h"
#include "game/gameplay/conveyor.h"
#include "game/gameplay/conveyor_view.h"
#include "game/gameplay/evo_multi_gate.h"
#include "game/gameplay/evo_multi_gate_view.h"
#include "game/gameplay/money_printer_anim_control.h"
#include "game/gameplay/projectile_collector.h"
#include "game/gameplay/projectile_collector_text_bubble_view.h"
#include "game/gameplay/rotary_coin_collector_view.h"
#include "game/gameplay/slide_in_collector_view.h"
#include "game/levels/level_object.h"
#include "host/graphic.h"
#include "host/mesh.h"
#include "host/physics.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/text_mesh.h"

#include <array>
#include <cmath>
#include <memory>

namespace Halvorn {

namespace {

constexpr float kPi = 3.14159265f;

const host::Color kGold{1.f, 0.8f, 0.15f, 1.f};
const host::Color kDark{0.18f, 0.18f, 0.22f, 1.f};
const host::Color kSteel{0.55f, 0.58f, 0.65f, 1.f};
const host::Color kGreen{0.2f, 0.85f, 0.35f, 1.f};
const host::Color kGray{0.45f, 0.45f, 0.5f, 1.f};
const host::Color kWhite{1.f, 1.f, 1.f, 1.f};

using PrimitiveParts::Part;

host::GameObject* Empty(host::Transform& parent, const char* name, const host::Vector3& at) {
  host::GameObject* g = host::GameObject::Create(name, &parent);
  g->GetTransform().SetLocalPosition(at);
  return g;
}

host::TextMesh* Label(host::Transform& parent, const char* name, const host::Vector3& at, float size,
                      const host::Color& color) {
  auto* text = Empty(parent, name, at)->AddComponent<host::TextMesh>();
  text->characterSize = size;
  text->fontSize = 64;
  text->color = color;
  text->anchor = host::TextAnchor::MiddleCenter;
  return text;
}

// A five-pointed star, solid or as a ring of its outline, white on clear (tinted by the sprite).
std::shared_ptr<const host::Texture> StarTexture(bool filled) {
  constexpr int kSize = 32;
  auto texture = std::make_shared<host::Texture>();
  texture->width = kSize;
  texture->height = kSize;
  texture->rgba.assign(kSize * kSize * 4, 0);
  // Star edge at angle a: between the outer radius at the points and the inner one between them.
  auto radius = [](float a) {
    const float sector = 2.f * kPi / 5.f;
    float t = std::fmod(a + kPi / 2.f + 10.f * kPi, sector) / sector;  // 0 at a point
    t = std::fabs(t - 0.5f) * 2.f;                                    // 1 at a point, 0 between
    return 0.2f + 0.28f * t;
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
      const float v = 0.5f - (static_cast<float>(y) + 0.5f) / kSize;
      const float r = std::sqrt(u * u + v * v);
      const float edge = radius(std::atan2(v, u));
      const bool inside = filled ? r <= edge : (r <= edge && r >= edge - 0.07f);
      if (!inside) continue;
      std::uint8_t* px = &texture->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      px[0] = px[1] = px[2] = px[3] = 255;
    }
  return texture;
}

host::SpritePtr StarSprite(bool filled) {
  static const host::SpritePtr sprites[2] = {std::make_shared<host::Sprite>(host::Sprite{StarTexture(false), {}}),
                                             std::make_shared<host::Sprite>(host::Sprite{StarTexture(true), {}})};
  return sprites[filled ? 1 : 0];
}

// Lines of paper for the printer's output and the belt: stripes across v.
std::shared_ptr<const host::Texture> StripeTexture(const host::Color& a, const host::Color& b) {
  auto texture = std::make_shared<host::Texture>();
  texture->width = 4;
  texture->height = 8;
  texture->rgba.resize(4 * 8 * 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) {
      const host::Color& c = y < 4 ? a : b;
      std::uint8_t* px = &texture->rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
      for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.f));
    }
  return texture;
}

// Shows the pillar renderer's material slots: slot i colours the i-th pillar below it (the host
// draws one material per renderer).
class PillarSlots final : public host::Component {
 public:
  host::Ref<host::MeshRenderer> Slots;
  std::vector<host::Ref<host::MeshRenderer>> Pillars;
  void LateUpdate() override {
    host::MeshRenderer* slots = Slots.Get();
    if (!slots) return;
    for (std::size_t i = 0; i < Pillars.size() && i < slots->sharedMaterials.size(); ++i)
      if (host::MeshRenderer* pillar = Pillars[i].Get()) pillar->sharedMaterials = {slots->sharedMaterials[i]};
  }
};

// The paper coming out of the printer scrolls while the printer's "_Speed" is up.
class PrinterPaper final : public host::Component {
 public:
  host::Ref<host::MeshRenderer> Printer;
  host::Ref<host::MeshRenderer> Paper;
  void LateUpdate() override {
    host::MeshRenderer* printer = Printer.Get();
    host::MeshRenderer* paper = Paper.Get();
    if (!printer || !paper || printer->sharedMaterials.size() < 2) return;
    const float speed = printer->sharedMaterials[1]->GetFloat(MoneyPrinterAnimControl::SpeedId);
    paper->GetMaterial().SetFloat(host::Material::kScrollSpeedY, speed);
  }
};

void BuildEvoMultiGate(host::GameObject& root) {
  auto* levelObject = root.AddComponent<LevelObject>();
  levelObject->Id = kEvoMultiGateId;
  root.AddComponent<EvoMultiGateData>();
  auto* box = root.AddComponent<host::BoxCollider>();
  box->SetSize({kEvoMultiGateWidth, kEvoMultiGateHeight, 0.5f});
  box->SetCenter({0.f, kEvoMultiGateHeight / 2.f, 0.f});
  box->SetTrigger(true);

  constexpr int kGates = 3;
  const float laneWidth = kEvoMultiGateWidth / kGates;
  host::GameObject* look = Empty(root.GetTransform(), "View", {0.f, 0.f, 0.f});
  host::Transform& v = look->GetTransform();
  auto* view = look->AddComponent<EvoMultiGateView>();

  // Pillars between and beside the sub-gates; the outer two, beside the road, carry the beam
  // above the chase camera. The panes and the inner pillars end at the height of a gate.
  const float h = kEvoMultiGateHeight;
  constexpr float kPaneHeight = 3.4f;
  host::GameObject* pillars = Empty(v, "Pillars", {0.f, 0.f, 0.f});
  auto* slots = pillars->AddComponent<host::MeshRenderer>();
  auto* shown = pillars->AddComponent<PillarSlots>();
  shown->Slots = slots;
  view->m_PillarGreen = std::make_shared<host::Material>(kGreen);
  view->m_PillarGray = std::make_shared<host::Material>(kGray);
  for (int i = 0; i <= kGates; ++i) {
    const float x = -kEvoMultiGateWidth / 2.f + laneWidth * static_cast<float>(i);
    const float tall = i == 0 || i == kGates ? h : kPaneHeight + 0.1f;
    host::GameObject* pillar = Part(pillars->GetTransform(), "Pillar", host::PrimitiveType::Cube, {x, tall / 2.f, 0.f},
                                    {0.3f, tall, 0.3f}, kGray);
    shown->Pillars.emplace_back(pillar->GetComponent<host::MeshRenderer>());
    slots->sharedMaterials.push_back(view->m_PillarGray);
  }
  view->m_PillarRenderer = slots;
  Part(v, "Beam", host::PrimitiveType::Cube, {0.f, h + 0.15f, 0.f}, {kEvoMultiGateWidth + 0.3f, 0.3f, 0.3f}, kDark);

  const std::array<host::Color, kGates> tints{host::Color{0.3f, 0.6f, 1.f, 0.35f}, host::Color{0.7f, 0.4f, 1.f, 0.35f},
                                              host::Color{1.f, 0.55f, 0.2f, 0.35f}};
  for (int i = 0; i < kGates; ++i) {
    const float x = -kEvoMultiGateWidth / 2.f + laneWidth * (static_cast<float>(i) + 0.5f);
    // The sub-gate's pane, its reward and its stars (1, 2, 3 from left to right).
    host::GameObject* pane = Part(v, "Pane", host::PrimitiveType::Cube, {x, kPaneHeight / 2.f + 0.05f, 0.f},
                                  {laneWidth - 0.3f, kPaneHeight, 0.05f},
                                  tints[static_cast<std::size_t>(i)]);
    pane->GetComponent<host::MeshRenderer>()->GetMaterial().transparent = true;
    view->GateTexts.emplace_back(Label(v, "Reward", {x, 2.4f, -0.2f}, 0.1f, kWhite));
    host::GameObject* stars = Empty(v, "Stars", {x, 1.3f, -0.2f});
    for (int s = 0; s <= i; ++s) {
      host::GameObject* star =
          Empty(stars->GetTransform(), "Star", {(static_cast<float>(s) - static_cast<float>(i) / 2.f) * 0.6f, 0.f, 0.f});
      auto* sprite = star->AddComponent<host::SpriteRenderer>();
      sprite->pixelsPerUnit = 55.f;  // a star about 0.6 units across
      sprite->color = kGold;
    }
    view->StarsParents.emplace_back(&stars->GetTransform());
    // Grows over the sub-gate once it is passed; see-through, as the runner is just beyond it.
    host::GameObject* mask = Part(v, "Mask", host::PrimitiveType::Cube, {x, kPaneHeight / 2.f + 0.05f, -0.1f},
                                  {laneWidth - 0.3f, kPaneHeight, 0.06f}, {kGreen.r, kGreen.g, kGreen.b, 0.35f}, true);
    host::GameObject* maskRoot = Empty(v, "MaskRoot", {x, kPaneHeight / 2.f + 0.05f, -0.1f});
    mask->GetTransform().SetParent(&maskRoot->GetTransform(), false);
    mask->GetTransform().SetLocalPosition(host::Vector3(0.f));
    maskRoot->SetActive(false);
    view->GateMasks.emplace_back(&maskRoot->GetTransform());
  }
  view->FilledStarSprite = StarSprite(true);
  view->EmptyStarSprite = StarSprite(false);

  // Progress track up the right outer pillar, beside the road, with its marker rising.
  const float trackX = kEvoMultiGateWidth / 2.f;
  Part(v, "Track", host::PrimitiveType::Cube, {trackX, h / 2.f, -0.2f}, {0.12f, h - 0.8f, 0.12f}, kDark);
  view->SliderStartPos = Empty(v, "SliderStart", {trackX, 0.4f, -0.3f});
  view->SliderFinalPos = Empty(v, "SliderFinal", {trackX, h - 0.4f, -0.3f});
  view->Slider = Part(v, "Slider", host::PrimitiveType::Sphere, {trackX, 0.4f, -0.3f}, host::Vector3(0.45f), kGold);

  // The money printer on the left post: body, slot and the paper it prints.
  host::GameObject* printer = Part(v, "MoneyPrinter", host::PrimitiveType::Cube, {-kEvoMultiGateWidth / 2.f - 0.9f, 1.f, 0.f},
                                   {1.2f, 1.1f, 1.f}, kSteel);
  auto* printerRenderer = printer->GetComponent<host::MeshRenderer>();
  printerRenderer->sharedMaterials.push_back(std::make_shared<host::Material>(kGreen));  // the printing slot
  host::GameObject* paper = Part(printer->GetTransform(), "Paper", host::PrimitiveType::Quad, {0.f, 0.75f, -0.51f},
                                 {0.7f, 0.6f, 1.f}, kWhite);
  auto& paperMaterial = paper->GetComponent<host::MeshRenderer>()->GetMaterial();
  paperMaterial.texture = StripeTexture({0.3f, 0.75f, 0.35f, 1.f}, {0.85f, 1.f, 0.85f, 1.f});
  paperMaterial.unlit = true;
  auto* control = printer->AddComponent<MoneyPrinterAnimControl>();
  control->MoneyPrinterRenderer = printerRenderer;
  auto* feed = printer->AddComponent<PrinterPaper>();
  feed->Printer = printerRenderer;
  feed->Paper = paper->GetComponent<host::MeshRenderer>();
  view->m_MoneyPrinterAnimControl = control;

  root.AddComponent<EvoMultiGate>()->View = view;
}

// Seven slots round the rim of a wheel that faces the runner; the wheel turns about z.
RotaryCoinCollectorView* BuildRotaryLook(host::Transform& parent, const char* name, const host::Color& rim) {
  host::GameObject* look = Empty(parent, name, {0.f, 1.6f, 0.f});
  auto* view = look->AddComponent<RotaryCoinCollectorView>();
  host::GameObject* wheel = Empty(look->GetTransform(), "Rotator", {0.f, 0.f, 0.f});
  host::GameObject* disc = Part(wheel->GetTransform(), "Wheel", host::PrimitiveType::Cylinder, {0.f, 0.f, 0.1f},
                                {kProjectileCollectorWidth, 0.15f, kProjectileCollectorWidth}, rim);
  disc->GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  Part(wheel->GetTransform(), "Hub", host::PrimitiveType::Sphere, {0.f, 0.f, -0.05f}, host::Vector3(0.3f), kDark);
  constexpr int kSlots = 7;
  for (int i = 0; i < kSlots; ++i) {
    // Slot 0 on top, the next ones clockwise as seen by the runner.
    const float a = kPi / 2.f - 2.f * kPi * static_cast<float>(i) / kSlots;
    const host::Vector3 at(0.54f * std::cos(a), 0.54f * std::sin(a), -0.1f);
    // The socket sits beside the slot, not under it: a slot's children are its parked projectiles.
    Part(wheel->GetTransform(), "Socket", host::PrimitiveType::Cylinder, at + host::Vector3(0.f, 0.f, 0.05f),
         {0.32f, 0.02f, 0.32f}, kDark)
        ->GetTransform()
        .SetLocalEulerAngles({90.f, 0.f, 0.f});
    view->CoinPoints.emplace_back(&Empty(wheel->GetTransform(), "CoinPoint", at)->GetTransform());
  }
  view->Rotator = &wheel->GetTransform();
  return view;
}

// A rack of seven pockets, each filled by sliding in along +z (away from the runner).
SlideInCollectorView* BuildSlideInLook(host::Transform& parent, const char* name, const host::Color& body) {
  host::GameObject* look = Empty(parent, name, {0.f, 0.f, 0.f});
  auto* view = look->AddComponent<SlideInCollectorView>();
  host::GameObject* rack = Part(look->GetTransform(), "Body", host::PrimitiveType::Cube, {0.f, 1.6f, 0.35f},
                                {kProjectileCollectorWidth - 0.1f, 2.3f, 0.6f}, body);
  for (int i = 0; i < 7; ++i) {
    const float y = 0.65f + 0.3f * static_cast<float>(i);
    host::GameObject* slot = Empty(look->GetTransform(), "CoinPoint", {0.f, y, 0.1f});
    view->CoinPoints.emplace_back(&slot->GetTransform());
  }
  view->Body = &rack->GetTransform();
  return view;
}

void BuildProjectileCollector(host::GameObject& root) {
  auto* levelObject = root.AddComponent<LevelObject>();
  levelObject->Id = kProjectileCollectorId;
  root.AddComponent<ProjectileCollectorData>();
  auto* box = root.AddComponent<host::BoxCollider>();
  box->SetSize({kProjectileCollectorWidth, 3.f, 1.f});
  box->SetCenter({0.f, 1.5f, 0.f});
  box->SetTrigger(true);
  auto* collector = root.AddComponent<ProjectileCollector>();
  collector->ProjectileType = ProjectileType::Coin;

  Part(root.GetTransform(), "Base", host::PrimitiveType::Cube, {0.f, 0.15f, 0.f}, {kProjectileCollectorWidth, 0.3f, 1.f}, kDark);
  host::Transform& t = root.GetTransform();
  // One look per kind, in kind order: coins on a red wheel, notes and cards in racks, crypto on a
  // blue wheel. Only the first is shown at start, matching Coin.
  collector->ViewsPerStage.emplace_back(BuildRotaryLook(t, "CoinView", {0.8f, 0.25f, 0.22f, 1.f}));
  collector->ViewsPerStage.emplace_back(BuildSlideInLook(t, "BanknoteView", {0.25f, 0.6f, 0.3f, 1.f}));
  collector->ViewsPerStage.emplace_back(BuildSlideInLook(t, "CardView", {0.3f, 0.35f, 0.8f, 1.f}));
  collector->ViewsPerStage.emplace_back(BuildRotaryLook(t, "CyptoCoinView", {0.2f, 0.75f, 0.95f, 1.f}));
  for (std::size_t i = 1; i < collector->ViewsPerStage.size(); ++i) collector->ViewsPerStage[i]->GetGameObject().SetActive(false);

  // The count bubble above.
  host::GameObject* bubble = Empty(t, "TextBubble", {0.f, 3.3f, 0.f});
  Part(bubble->GetTransform(), "Bubble", host::PrimitiveType::Sphere, {0.f, 0.f, 0.1f}, {0.9f, 0.7f, 0.2f}, kWhite);
  auto* bubbleView = root.AddComponent<ProjectileCollectorTextBubbleView>();
  bubbleView->m_Collector = collector;
  bubbleView->m_CollectedText = Label(bubble->GetTransform(), "Count", {0.f, 0.f, -0.05f}, 0.09f, kDark);
  bubbleView->m_CollectedText->text.assign(1, '0');
  bubbleView->m_TextBubbleParent = &bubble->GetTransform();
}

void BuildConveyorSegment(host::GameObject& root) {
  // Spans [0, length] along z from its origin.
  host::GameObject* belt = Part(root.GetTransform(), "Belt", host::PrimitiveType::Cube,
                                {0.f, 0.1f, kConveyorSegmentLength / 2.f}, {1.6f, 0.2f, kConveyorSegmentLength}, kWhite);
  auto& m = belt->GetComponent<host::MeshRenderer>()->GetMaterial();
  m.texture = StripeTexture({0.15f, 0.15f, 0.18f, 1.f}, {0.3f, 0.3f, 0.35f, 1.f});
  m.textureScale = {1.f, 2.f};
  // The belt runs at the default conveyor speed: 10 units per second over 2 stripes per 4 units.
  m.SetFloat(host::Material::kScrollSpeedY, -10.f / kConveyorSegmentLength * 2.f);
  Part(root.GetTransform(), "RailLeft", host::PrimitiveType::Cube, {-0.85f, 0.2f, kConveyorSegmentLength / 2.f},
       {0.1f, 0.3f, kConveyorSegmentLength}, kGold);
  Part(root.GetTransform(), "RailRight", host::PrimitiveType::Cube, {0.85f, 0.2f, kConveyorSegmentLength / 2.f},
       {0.1f, 0.3f, kConveyorSegmentLength}, kGold);
}

void BuildConveyor(host::GameObject& root) {
  auto* levelObject = root.AddComponent<LevelObject>();
  levelObject->Id = kConveyorId;
  host::GameObject* segments = Empty(root.GetTransform(), "Segments", {kConveyorBeltOffsetX, 0.f, 0.f});
  auto* view = root.AddComponent<ConveyorView>();
  view->ConveyorSegmentPrefab = kConveyorSegmentPrefab;
  view->ConveyorSegmentsParent = &segments->GetTransform();
  root.AddComponent<ConveyorData>();
  root.AddComponent<Conveyor>()->View = view;
}

}  // namespace

void RegisterCollectorTemplates() {
  host::Prefabs::Register(kEvoMultiGateId, BuildEvoMultiGate);
  host::Prefabs::Register(kProjectileCollectorId, BuildProjectileCollector);
  host::Prefabs::Register(kConveyorSegmentPrefab, BuildConveyorSegment);
  host::Prefabs::Register(kConveyorId, BuildConveyor);
}

}  // namespace Halvorn
