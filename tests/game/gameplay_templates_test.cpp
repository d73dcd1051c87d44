// The gate, obstacle and band templates: built from level data they work as placed objects.
#include <gtest/gtest.h>

#include "game/content/gameplay_templates.h"
#include "game/gameplay/band.h"
#include "game/gameplay/barricade_views.h"
#include "game/gameplay/obstacle_motion.h"
#include "gate_fixture.h"
#include "host/resources.h"

using namespace Halvorn;
using gates_test::GatesTest;

namespace {
// Adds the registered gameplay templates to the gate fixture, and clears the prefabs again so that
// none reach the next test.
class TemplatesTest : public GatesTest {
 protected:
  void SetUp() override {
    GatesTest::SetUp();
    RegisterGameplayTemplates();
  }
  void TearDown() override {
    host::Prefabs::Clear();
    GatesTest::TearDown();
  }
  // Builds an object from its template in the order that placement needs: the level data goes in
  // before SetActive(true), so code that runs on activation finds it, and LevelObjectsReady
  // follows once the object is active. Without a component name no component data is passed, and
  // the template's own settings apply.
  host::GameObject* Place(const char* id, float z, const char* component = nullptr, host::Json d = nullptr) {
    host::GameObject* g = host::Instantiate(*host::Prefabs::Find(id), nullptr, false);
    LevelObjectData data;
    data.T = id;
    data.P = Vec2(0.f, z);
    if (component) data.C.emplace_back(component, std::move(d));
    g->GetComponent<LevelObject>()->Deserialize(data);
    g->SetActive(true);
    g->GetComponent<LevelObject>()->LevelObjectsReady(*levelRoot, false);
    return g;
  }
};
}  // namespace

TEST_F(TemplatesTest, GateTemplateTakesShotsBeforeItsBarricadeAndShowsItsLooks) {
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    host::GameObject* g = Place(kGateId, 10.f, "GateData",
                                {{"GateType", 1}, {"Value", 5}, {"m_BarricadeHitPointsMax", 2}, {"m_BarricadeType", type}});
    auto* gate = g->GetComponent<Gate>();
    auto* view = g->GetComponentInChildren<GateView>();
    ASSERT_EQ(view->GetGate(), gate);
    ASSERT_EQ(view->m_BarricadeViews.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view->m_BarricadeViews[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf(), i == type);
    EXPECT_EQ(view->TypeText->text, "Range");
    EXPECT_EQ(view->ValueText->text, "5");
    // A shot from the runner's side meets the gate's own collider first, not a plank or a brick.
    host::RaycastHit hit;
    // The ray runs from z = 5 to 15 across the gate at 10. GetComponent looks only at the object
    // that was hit, so a barricade part in front would give null and fail the check.
    ASSERT_TRUE(host::Physics::Raycast(host::Vector3(0.f, 1.25f, 5.f), host::kForward, hit, 10.f));
    EXPECT_EQ(hit.collider->GetGameObject().GetComponent<Gate>(), gate);
    // Two barricade hit points absorb the first two shots; only the third reaches the value and
    // raises it from 5 to 6.
    EXPECT_TRUE(Hit(gate));
    EXPECT_TRUE(Hit(gate));
    EXPECT_TRUE(Hit(gate));
    EXPECT_EQ(view->ValueText->text, "6");
    // The broken pieces tumble in front of the gate; the shots still meet the gate.
    Steps(3);
    int pieces = 0;
    for (host::Collider* c : g->GetComponentsInChildren<host::Collider>())
      if (c->GetGameObject().GetComponent<host::Rigidbody>()) {
        ++pieces;
        EXPECT_EQ(c->GetGameObject().Layer(), host::kIgnoreRaycastLayer) << c->GetGameObject().Name();
      }
    // Type 1 may break without leaving any bodies; if it does leave some, the layer check above
    // still covers them.
    if (type != 1) {
      EXPECT_GT(pieces, 0);
    }
    // Records that a piece was really put on the ray, since a loop that finds none would otherwise
    // pass without testing anything.
    bool loosePieceInTheWay = false;
    for (host::Collider* c : g->GetComponentsInChildren<host::Collider>())
      if (auto* body = c->GetGameObject().GetComponent<host::Rigidbody>(); body && !body->IsKinematic()) {
        body->SetPosition(host::Vector3(0.f, 1.25f, 8.f));  // flown out in front of the gate
        ASSERT_TRUE(host::Physics::Raycast(host::Vector3(0.f, 1.25f, 5.f), host::kForward, hit, 10.f));
        EXPECT_EQ(hit.collider->GetGameObject().GetComponent<Gate>(), gate) << c->GetGameObject().Name();
        loosePieceInTheWay = true;
        break;
      }
    if (type != 1) {
      EXPECT_TRUE(loosePieceInTheWay) << "the broken barricade left no loose piece to put in the shot's way";
    }
    Steps(30);  // loose pieces fall
    Ready(gate);
    EXPECT_EQ(view->ValueText->text, "6");  // the value is data until the next placement
    // Removed at once, because the next type is placed at the same spot and its ray must not meet
    // this gate.
    host::DestroyImmediate(g);
  }
}

TEST_F(TemplatesTest, ObstacleAndBandTemplatesActOnTheRunner) {
  // The 800 extra days leave room to lose a year: 668750 drops to 668385, still above 1830 full
  // years (667950).
  const float days = 1830.f * 365.f + 800.f;
  for (const char* id : {kAxeObstacleId, kSlidingObstacleId, kSpinnerObstacleId}) {
    SCOPED_TRACE(id);
    host::GameObject* g = Place(id, 20.f);
    auto* obstacle = g->GetComponentInChildren<Obstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_NE(obstacle->GetGameObject().GetComponent<host::Collider>(), nullptr);
    RunnerAway();
    // Days and speed are set anew for each obstacle, as the one before took a year and changed the
    // multiplier.
    runner->SetEvoDays(days);
    runner->DynamicSpeedMultiplier = 1.f;
    // Into the moving part, wherever its motion has taken it.
    RunnerTo(obstacle->GetTransform().Position());
    EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, -Obstacle::KnockBackPower) << "knocked back";
    EXPECT_FLOAT_EQ(runner->EvoDays(), days - 365.f) << "a year taken";
    RunnerAway();
    host::DestroyImmediate(g);
  }
  host::GameObject* band = Place(kBandId, 30.f, "BandData", {{"SpeedEffect", -0.5}, {"Length", 6}, {"Width", 4}});
  auto* view = band->GetComponentInChildren<BandView>();
  EXPECT_TRUE(view->SlowBand->ActiveSelf());
  EXPECT_FALSE(view->FastBand->ActiveSelf());
  EXPECT_EQ(view->GetTransform().LocalScale(), host::Vector3(4.f, 1.f, 6.f));
  // The last obstacle left the runner knocked back; these steps pass before the band's effect is
  // measured.
  Steps(100);
  // The point is 1.8 and 2.5 away from the placed position, inside half the width (2) and half the
  // length (3), so an area left at unit size would miss the runner.
  RunnerTo(host::Vector3(1.8f, 0.5f, 32.5f));  // near the band's corner
  Steps(1);
  // The effect of -0.5 takes a normal speed of 1 down to 0.5.
  EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, 0.5f);
}
