#include "game/content/player_template.h"

#include "game/content/primitive_parts.h"
#include "game/content/ui_build.h"
#include "game/gameplay/player_character.h"
#include "game/levels/level_object.h"
#include "host/animator.h"
#include "host/mesh.h"
#include "host/physics.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/text_mesh.h"
#include "host/time.h"
#include "host/tween.h"

#include <algorithm>
#include <cmath>

namespace Halvorn {

namespace {

using PrimitiveParts::Part;

// Swings arms and legs while the figure moves forward, and answers "CoinEvolve" with a
// punch of the held look. Looks only; gameplay never reads it.
class RunnerPose final : public host::Component {
 public:
  host::Ref<host::Transform> LeftArm, RightArm, LeftLeg, RightLeg, Held;
  host::Ref<host::Animator> Animator;

  void Start() override {
    m_lastZ = GetTransform().Position().z;
    if (auto* a = Animator.Get())
      m_evolve = a->Triggered.Subscribe([self = host::Ref<RunnerPose>(this)](int id) {
        if (id != PlayerCharacter::CoinEvolve) return;
        if (auto* p = self.Get())
          if (auto* held = p->Held.Get()) {
            host::Tweens::KillTweensOf(*held, true);
            host::Tweens::PunchScale(*held, host::Vector3(0.8f), 0.4f, 8, 0.6f);
          }
      });
  }

  void Update() override {
    const float z = GetTransform().Position().z;
    const float dt = host::Time::DeltaTime();
    const float speed = dt > 0.f ? (z - m_lastZ) / dt : 0.f;
    m_lastZ = z;
    // Stride follows the forward speed; standing still brings the limbs back to rest.
    m_phase += dt * std::clamp(std::fabs(speed), 0.f, 12.f) * 2.5f;
    const float swing = speed > 0.1f || speed < -0.1f ? 35.f * std::sin(m_phase) : 0.f;
    Set(LeftArm, swing);
    Set(RightArm, -swing);
    Set(LeftLeg, -swing);
    Set(RightLeg, swing);
  }

 private:
  static void Set(const host::Ref<host::Transform>& limb, float degrees) {
    if (auto* t = limb.Get()) t->SetLocalEulerAngles(host::Vector3(degrees, 0.f, 0.f));
  }
  float m_lastZ = 0.f;
  float m_phase = 0.f;
  host::Subscription m_evolve;
};

// A limb hangs from a pivot at its shoulder or hip, so that turning the pivot swings it.
host::Transform* Limb(host::Transform& body, const char* name, const host::Vector3& pivot, float length,
                      float width, const host::Color& color) {
  host::GameObject* joint = host::GameObject::Create(name, &body);
  joint->GetTransform().SetLocalPosition(pivot);
  Part(joint->GetTransform(), "Shape", host::PrimitiveType::Cube, {0.f, -length * 0.5f, 0.f},
       {width, length, width}, color);
  return &joint->GetTransform();
}

void BuildPlayer(host::GameObject& root) {
  auto* levelObject = root.AddComponent<LevelObject>();
  levelObject->Id = kPlayerId;
  root.AddComponent<PlayerData>();

  auto* rb = root.AddComponent<host::Rigidbody>();
  rb->SetKinematic(true);
  rb->SetUseGravity(false);
  // As wide as the drawn figure across its arms (0.35 either side), so that where the runner
  // meets a gate, an obstacle or a briefcase is where its body meets it on screen.
  auto* collider = root.AddComponent<host::CapsuleCollider>();
  collider->SetRadius(0.35f);
  collider->SetHeight(1.9f);
  collider->SetCenter({0.f, 0.95f, 0.f});

  const host::Color skin{0.96f, 0.78f, 0.62f, 1.f};
  const host::Color shirt{0.95f, 0.3f, 0.45f, 1.f};
  const host::Color trousers{0.2f, 0.25f, 0.55f, 1.f};

  host::GameObject* figure = host::GameObject::Create("Figure", &root.GetTransform());
  host::Transform& body = figure->GetTransform();
  // The figure is drawn a little smaller than its collider, so that from the menu camera its
  // head and year label stay clear of the top row of the screen.
  constexpr float kFigureScale = 0.8f;
  body.SetLocalScale(host::Vector3(kFigureScale));
  Part(body, "Torso", host::PrimitiveType::Cube, {0.f, 1.2f, 0.f}, {0.55f, 0.7f, 0.3f}, shirt);
  Part(body, "Head", host::PrimitiveType::Sphere, {0.f, 1.78f, 0.f}, {0.42f, 0.42f, 0.42f}, skin);
  Part(body, "Hips", host::PrimitiveType::Cube, {0.f, 0.82f, 0.f}, {0.5f, 0.14f, 0.28f}, trousers);
  host::Transform* leftArm = Limb(body, "LeftArm", {-0.36f, 1.5f, 0.f}, 0.62f, 0.15f, shirt);
  host::Transform* rightArm = Limb(body, "RightArm", {0.36f, 1.5f, 0.f}, 0.62f, 0.15f, shirt);
  host::Transform* leftLeg = Limb(body, "LeftLeg", {-0.14f, 0.8f, 0.f}, 0.8f, 0.2f, trousers);
  host::Transform* rightLeg = Limb(body, "RightLeg", {0.14f, 0.8f, 0.f}, 0.8f, 0.2f, trousers);

  // The held look floats in front of the chest; shots start just ahead of it.
  host::GameObject* coinParent = host::GameObject::Create("CoinParent", &body);
  // Held up at the height the shots leave from (1.25 above the road, in the scaled figure).
  coinParent->GetTransform().SetLocalPosition({0.f, 1.25f / kFigureScale, 0.45f});
  coinParent->GetTransform().SetLocalScale(host::Vector3(1.4f));
  host::GameObject* spawn = host::GameObject::Create("ProjectileSpawnPoint", &root.GetTransform());
  spawn->GetTransform().SetLocalPosition({0.f, 1.25f, 0.7f});

  // The year, above the head, readable from the camera behind the runner.
  host::GameObject* label = host::GameObject::Create("EvoYearsText", &root.GetTransform());
  label->GetTransform().SetLocalPosition({0.f, 1.78f, 0.f});
  auto* text = label->AddComponent<host::TextMesh>();
  text->text = "1830";
  text->characterSize = 0.045f;
  text->fontSize = 64;
  text->color = {1.f, 1.f, 1.f, 1.f};
  text->anchor = host::TextAnchor::MiddleCenter;
  // The screen type's dark edge, as wide for this size (5 units on type of about 72), so the
  // white year stays readable over the white chevrons of a speed band and over the sky.
  text->outlineColor = UiBuild::kTypeEdge;
  text->outlineWidth = UiBuild::kTypeEdgeWidth * static_cast<float>(text->fontSize) / 72.f;

  auto* animator = figure->AddComponent<host::Animator>();
  auto* pose = figure->AddComponent<RunnerPose>();
  pose->LeftArm = leftArm;
  pose->RightArm = rightArm;
  pose->LeftLeg = leftLeg;
  pose->RightLeg = rightLeg;
  pose->Held = &coinParent->GetTransform();
  pose->Animator = animator;

  auto* player = root.AddComponent<PlayerCharacter>();
  player->ProjectileSpawnPoint = &spawn->GetTransform();
  player->CoinParent = &coinParent->GetTransform();
  player->EvoYearsText = text;
  player->m_MoneyAnimator = animator;
}

}  // namespace

void RegisterPlayerTemplate() { host::Prefabs::Register(kPlayerId, BuildPlayer); }

}  // namespace Halvorn
