// Gate views: value, change and kind displays, models, restore, barricade look choice (also
// for types outside the list), plank break tables, the vault's spin and its restore.
#include <gtest/gtest.h>

#include "game/gameplay/barricade_views.h"
#include "gate_fixture.h"
#include "host/log.h"
#include "host/text_mesh.h"
#include "host/tween.h"

using namespace Halvorn;
using gates_test::GatesTest;

namespace {

// Plain pointers into the object tree that AddView hangs under a gate. The struct owns nothing and
// must not be read after a test destroys that gate.
struct ViewParts {
  GateView* view = nullptr;
  PlanksGateBarricadeView* planks = nullptr;
  VaultBarricadeView* vault = nullptr;
};

// Adds a complete, hand-built view to a gate, so that tests can call Ready, Hit or RunnerTo and
// then read the texts, models and barricade looks directly.
class GateViewTest : public GatesTest {
 protected:
  host::TextMesh* Text(host::Transform& parent, const char* name) {
    return host::GameObject::Create(name, &parent)->AddComponent<host::TextMesh>();
  }
  // A view under the gate with a planks look of `planks` planks and a vault look.
  ViewParts AddView(Gate* gate, int planks = 4) {
    ViewParts parts;
    host::GameObject* v = host::GameObject::Create("view", &gate->GetTransform());
    v->SetActive(false);  // references first, then wake
    auto* view = v->AddComponent<GateView>();
    view->PositiveModel = host::GameObject::Create("positive", &v->GetTransform());
    view->NegativeModel = host::GameObject::Create("negative", &v->GetTransform());
    view->TypeText = Text(v->GetTransform(), "type");
    view->ValueChangeOnHitText = Text(v->GetTransform(), "change");
    view->ValueText = Text(v->GetTransform(), "value");
    view->MoneyImage = host::GameObject::Create("money", &v->GetTransform());

    host::GameObject* p = host::GameObject::Create("planks", &v->GetTransform());
    auto* planksView = p->AddComponent<PlanksGateBarricadeView>();
    host::GameObject* parent = host::GameObject::Create("parent", &p->GetTransform());
    planksView->BarricadeParent = &parent->GetTransform();
    for (int i = 0; i < planks; ++i) {
      host::GameObject* plank = host::GameObject::Create("plank", &parent->GetTransform());
      // Planks 0.2 high at steps of 0.3 leave gaps of 0.1, so their colliders do not overlap. At
      // -1 along z they also stand clear of the gate's own thin trigger box.
      plank->GetTransform().SetLocalPosition(host::Vector3(0.f, 0.3f * static_cast<float>(i), -1.f));
      plank->AddComponent<host::BoxCollider>()->SetSize(host::Vector3(2.f, 0.2f, 0.1f));
      // Kinematic bodies hold their place until a plank breaks, so unbroken planks do not drop
      // during the physics steps.
      plank->AddComponent<host::Rigidbody>()->SetKinematic(true);
      planksView->Planks.emplace_back(plank);
    }
    host::GameObject* vaultObject = host::GameObject::Create("vault", &v->GetTransform());
    auto* vault = vaultObject->AddComponent<VaultBarricadeView>();
    host::GameObject* handleParent = host::GameObject::Create("handleParent", &vaultObject->GetTransform());
    vault->VaultDoorHandleParent = &handleParent->GetTransform();
    vault->VaultDoorHandle = &host::GameObject::Create("handle", &handleParent->GetTransform())->GetTransform();

    // The order is part of the setup: the barricade type is used as a position in this list, so
    // planks must come first and the vault second.
    view->m_BarricadeViews = {host::Ref<GateBarricadeView>(planksView), host::Ref<GateBarricadeView>(vault)};
    v->SetActive(true);
    parts.view = view;
    parts.planks = planksView;
    parts.vault = vault;
    return parts;
  }
  // Writes one character per plank in list order, x for broken and a dot for intact, so a whole
  // barricade compares as one string such as "xx..".
  static std::string Broken(const PlanksGateBarricadeView& p) {
    std::string s;
    for (int i = 0; i < static_cast<int>(p.PlankInfos().size()); ++i) s += p.IsBroken(i) ? 'x' : '.';
    return s;
  }
};

}  // namespace

// Writing to the gate's data does not refresh the view by itself here; each block calls Ready
// again before it looks. One gate goes through all the kinds, so every switch must also undo what
// the previous kind showed or hid.
TEST_F(GateViewTest, ValueChangeAndKindDisplays) {
  Gate* gate = MakeGate(host::Vector3(0.f), GateType::Range, 12.f, 0.25f);
  ViewParts parts = AddView(gate);
  GateView& v = *parts.view;
  struct Case {
    float value;
    const char* text;
    bool negative;
  };
  // The text and the model follow different rules: -0.5 is printed with its sign but keeps the
  // positive model, and of these values only -1 swaps the two.
  for (const Case& c : {Case{12.f, "12", false}, Case{12.5f, "12.5", false}, Case{-0.5f, "-0.5", false},
                        Case{-1.f, "-1", true}}) {
    gate->Data()->Value = c.value;
    Ready(gate);
    EXPECT_EQ(v.ValueText->text, c.text);
    EXPECT_EQ(v.NegativeModel->ActiveSelf(), c.negative);
    EXPECT_EQ(v.PositiveModel->ActiveSelf(), !c.negative);
  }
  EXPECT_EQ(v.ValueChangeOnHitText->text, "0.2");
  EXPECT_EQ(v.TypeText->text, "Range");
  EXPECT_TRUE(v.TypeText->GetGameObject().ActiveSelf());
  EXPECT_FALSE(v.MoneyImage->ActiveSelf());

  // A money gate hides the change text, yet its content and red colour are still updated, so they
  // are right when another kind shows it again.
  gate->Data()->ValueChangeOnHit = -1.f;
  gate->Data()->GateType = GateType::Money;
  Ready(gate);
  EXPECT_EQ(v.ValueChangeOnHitText->text, "-1");
  EXPECT_EQ(v.ValueChangeOnHitText->color, host::Color(1.f, 0.f, 0.f, 1.f));
  EXPECT_TRUE(v.MoneyImage->ActiveSelf());
  EXPECT_FALSE(v.TypeText->GetGameObject().ActiveSelf());
  EXPECT_FALSE(v.ValueChangeOnHitText->GetGameObject().ActiveSelf());

  // Going back from money checks that the hidden texts are switched on again, not merely left
  // alone.
  gate->Data()->GateType = GateType::Range;
  Ready(gate);
  EXPECT_FALSE(v.MoneyImage->ActiveSelf());
  EXPECT_TRUE(v.TypeText->GetGameObject().ActiveSelf());
  EXPECT_TRUE(v.ValueChangeOnHitText->GetGameObject().ActiveSelf());

  host::LogCapture log;
  // A kind outside the list is logged with its number and shows neither the type text nor the
  // money image, so nothing remains from the Range display before it.
  gate->Data()->GateType = static_cast<GateType>(7);
  Ready(gate);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Unknown gate type: 7"));
  EXPECT_FALSE(v.TypeText->GetGameObject().ActiveSelf());
  EXPECT_FALSE(v.MoneyImage->ActiveSelf());
}

TEST_F(GateViewTest, HitsShowTheNewValueAndThePassFlattensUntilRestore) {
  Gate* gate = MakeGate(host::Vector3(0.f), GateType::FireRate, 10.f, 0.5f);
  ViewParts parts = AddView(gate);
  Ready(gate);
  Hit(gate);
  EXPECT_EQ(parts.view->ValueText->text, "10.5");
  // By now any scale animation started by the hit must have ended, leaving the view at its normal
  // size.
  Frames(30);
  EXPECT_NEAR(parts.view->GetTransform().LocalScale().x, 1.f, 1e-4f);
  // The gate is centred at the origin and its box reaches 1 up, so a runner at height 0.5 is
  // inside it and passes.
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  Frames(30);
  EXPECT_NEAR(parts.view->GetTransform().LocalScale().x, 0.f, 1e-5f);
  EXPECT_NEAR(parts.view->GetTransform().LocalScale().y, 0.f, 1e-5f);
  // No frames run between this call and the check, so the restore has to set the full scale at
  // once instead of animating back to it.
  Ready(gate);
  EXPECT_EQ(parts.view->GetTransform().LocalScale(), host::Vector3(1.f));
}

// The type is clamped to the positions in the list: with two looks, -3 gives 0 and 99 gives 1. An
// empty list gives -1, meaning there is no look to show.
TEST_F(GateViewTest, BarricadeLookFollowsTheTypeAndToleratesBadTypes) {
  EXPECT_EQ(GateView::BarricadeViewIndex(0, 2), 0);
  EXPECT_EQ(GateView::BarricadeViewIndex(2, 2), 1);  // bricks with [planks, vault] use the vault
  EXPECT_EQ(GateView::BarricadeViewIndex(-3, 2), 0);
  EXPECT_EQ(GateView::BarricadeViewIndex(99, 2), 1);
  EXPECT_EQ(GateView::BarricadeViewIndex(0, 0), -1);

  for (int type : {-1, 0, 1, 2, 1000}) {
    SCOPED_TRACE(type);
    Gate* gate = MakeGate(host::Vector3(0.f), GateType::FireRate, 10.f, 1.f, 2);
    // Replaces the planks type set by MakeGate. This has to happen before Ready, which chooses the
    // look from the data.
    gate->Data()->SetBarricade(2, static_cast<GateBarricadeType>(type));
    ViewParts parts = AddView(gate);
    Ready(gate);
    const bool planks = type <= 0;
    EXPECT_EQ(parts.planks->GetGameObject().ActiveSelf(), planks);
    EXPECT_EQ(parts.vault->GetGameObject().ActiveSelf(), !planks);
    Hit(gate);
    // One of two hit points is left, so the break index is 1 and planks 0 and 1 are broken. On the
    // vault the same hit adds 120 to the handle speed.
    if (planks) EXPECT_EQ(Broken(*parts.planks), "xx..");  // half the integrity gone: floor(0.5 x 3)
    else EXPECT_FLOAT_EQ(parts.vault->HandleRotationSpeed(), 120.f);
    host::DestroyImmediate(&gate->GetGameObject());
  }
}

TEST_F(GateViewTest, MissingLooksAndMissingGateAreHandled) {
  host::LogCapture log;
  Gate* gate = MakeGate(host::Vector3(0.f), GateType::FireRate, 10.f, 1.f, 2);
  ViewParts parts = AddView(gate);
  // Emptied before Ready, so that the choice of a look finds nothing and logs the error. The hit
  // below still stops the projectile, because the gate counts barricade hits without needing a
  // look.
  parts.view->m_BarricadeViews.clear();
  Ready(gate);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, GateView::kNoBarricadeViews));
  EXPECT_TRUE(Hit(gate));  // shows nothing, breaks nothing

  host::GameObject* lonely = host::GameObject::Create("lonely");
  // This object has no gate above it, so the view ends up with a null gate and reports it.
  auto* view = lonely->AddComponent<GateView>();
  EXPECT_EQ(view->GetGate(), nullptr);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "GateView found no Gate"));
  view->DisplayForEditor(3.f, 1.f, GateType::EvoYears, GateBarricadeType::Safe);  // no references set
}

TEST_F(GateViewTest, PlankBreakTables) {
  struct Case {
    int planks, hitPoints;
    std::vector<std::string> after;  // broken planks after each hit
  };
  // Every plank up to the break index is broken. With 3 planks and 4 hit points the steps are
  // floor(0.5), floor(1), floor(1.5) and floor(2), so the third hit breaks nothing new. In the
  // first row exact thirds would give index 1 on the first hit, but float rounding lands just
  // below 1 and only one plank breaks.
  const Case cases[] = {
      {4, 3, {"x...", "xx..", "xxxx"}},
      {3, 4, {"x..", "xx.", "xx.", "xxx"}},
      {5, 4, {"xx...", "xxx..", "xxxx.", "xxxxx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.planks << " planks, " << c.hitPoints << " hit points");
    Gate* gate = MakeGate(host::Vector3(0.f), GateType::FireRate, 10.f, 1.f, c.hitPoints);
    ViewParts parts = AddView(gate, c.planks);
    Ready(gate);
    for (std::size_t h = 0; h < c.after.size(); ++h) {
      Hit(gate);
      EXPECT_EQ(Broken(*parts.planks), c.after[h]) << "hit " << h + 1;
    }
    // Broken planks fall; restore puts them back intact and kinematic.
    Steps(20);
    Ready(gate);
    EXPECT_EQ(Broken(*parts.planks), std::string(static_cast<std::size_t>(c.planks), '.'));
    const auto& info = parts.planks->PlankInfos()[0];
    // Plank 0 breaks on the first hit in every row, so it has been falling and this compares a
    // body that really had to be moved back.
    EXPECT_NEAR(glm::length(info.PlankBody->GetTransform().LocalPosition() - info.InitialLocalPosition), 0.f, 1e-4f);
    // The next case builds its gate at the same place, so this one must be gone first.
    host::DestroyImmediate(&gate->GetGameObject());
  }
}

// Each hit adds 120 and each frame takes off one sixtieth: 120 falls to 118 after one frame, and
// the second hit brings it to 238, inside the bounds checked below.
TEST_F(GateViewTest, VaultSpinsDecaysAndRestoresVisibleMidSquash) {
  Gate* gate = MakeGate(host::Vector3(0.f), GateType::FireRate, 10.f, 1.f, 2);
  gate->Data()->SetBarricade(2, GateBarricadeType::Safe);
  ViewParts parts = AddView(gate);
  Ready(gate);
  VaultBarricadeView& vault = *parts.vault;
  Hit(gate);
  Frames(1);
  Hit(gate);  // the last hit point: punch, then squash
  EXPECT_GT(vault.HandleRotationSpeed(), 230.f);
  EXPECT_LT(vault.HandleRotationSpeed(), 240.f);
  const float before = vault.HandleRotationSpeed();
  Frames(1);
  EXPECT_NEAR(vault.HandleRotationSpeed(), before * (1.f - 1.f / 60.f), 1e-3f);
  EXPECT_GT(vault.HandleRotationAngleDegrees(), 0.f);
  // With the frame above this makes 15 frames, or 0.25 s, which is past the punch and inside the
  // squash.
  Frames(14);  // into the squash (the punch takes 0.2 s)
  Ready(gate);  // restore while the squash runs
  // Running on after the restore shows that the interrupted squash no longer drives the scale; one
  // left running would shrink the handle again.
  Frames(30);
  EXPECT_EQ(vault.VaultDoorHandleParent->LocalScale(), host::Vector3(1.f));
  EXPECT_FLOAT_EQ(vault.HandleRotationSpeed(), 0.f);
  EXPECT_FLOAT_EQ(vault.HandleRotationAngleDegrees(), 0.f);
}
