/*
 * Drives a conveyor in a simulated level and checks how sent collectors land on it, ride it and
 * hand their coins to multi-gates. Level builds the gates and the belt, Sent launches a collector,
 * and Steps then advances fixed physics of 0.02 s, so 50 steps are one second and 0.2 units of
 * travel per step at belt speed 10. A jump takes about 25 steps, which is why the tests step 26
 * before they expect a rider. Results are read from the gate's counter, the belt's collector list
 * and the children of its segment parent. The remaining cases cover segment counting, pooled or
 * reused belts and the event subscription.
 */
#include "collector_fixture.h"
#include "game/gameplay/money_printer_anim_control.h"
#include "host/log.h"

#include <cmath>

using Halvorn::Conveyor;
using Halvorn::ConveyorView;
using Halvorn::EvoMultiGate;
using Halvorn::ProjectileCollector;
using collectors_test::CollectorTest;

namespace {

class ConveyorTest : public CollectorTest {
 protected:
  // A conveyor and multi-gates at the given z, all told that the level is ready.
  Conveyor* Level(const std::vector<float>& gateZs) {
    // The gates exist and are ready before the belt gets its own ready call, because that call
    // lays the belt to the farthest gate.
    for (float z : gateZs) gates.push_back(Gate(z));
    belt = Belt();
    for (EvoMultiGate* g : gates) Ready(g);
    Ready(belt);
    return belt;
  }
  // A collector holding `count` coins (without their animations), sent to the belt.
  ProjectileCollector* Sent(float z, int count, float x = 0.f) {
    // The new collector is ready before the jump, and the count is written straight into Current,
    // so a test knows exactly what a delivery must add.
    ProjectileCollector* c = Collector({x, 0.f, z});
    Ready(c);
    c->Current = count;
    c->JumpToConveyor();
    return c;
  }
  static float Z(const host::Component* c) { return c->GetTransform().Position().z; }

  // Filled in the order of gateZs, so gates[0] is the first z passed to Level.
  std::vector<EvoMultiGate*> gates;
  Conveyor* belt = nullptr;
};

TEST_F(ConveyorTest, ASentCollectorJumpsOntoTheBeltInHalfASecondThenRidesAtItsSpeed) {
  Level({300.f});
  ProjectileCollector* c = Sent(40.f, 3);
  const float beltX = belt->ConveyorXPosition();
  EXPECT_FLOAT_EQ(beltX, Halvorn::kConveyorBeltOffsetX);
  Steps(12);
  EXPECT_TRUE(belt->Collectors().empty()) << "not on the belt while jumping";
  EXPECT_GT(c->GetTransform().Position().y, 0.f);
  EXPECT_FLOAT_EQ(Z(c), 40.f);
  // 12 + 14 = 26 steps of 0.02 s, just past the half-second jump. The z stays at 40 during the
  // jump, so the tolerance only has to cover a step of riding.
  Steps(14);  // 0.52 s
  ASSERT_EQ(belt->Collectors().size(), 1u);
  const float landed = Z(c);
  EXPECT_NEAR(landed, 40.f, 0.25f);
  // 50 steps of 0.2 units give 10; the tolerance of 0.25 allows for one step more or less.
  Steps(50);  // 1 s of physics at speed 10
  EXPECT_NEAR(Z(c) - landed, 10.f, 0.25f);
  EXPECT_FLOAT_EQ(c->GetTransform().Position().x, beltX);
  EXPECT_NEAR(c->GetTransform().Position().y, 0.f, 1e-4f);
}

TEST_F(ConveyorTest, TheFrontCollectorGoesToTheNearestOpenGateOnePerStep) {
  Level({100.f});
  Sent(60.f, 2);
  // Sent second but lying ahead, so the expected order 5, then 5 + 2 = 7 shows that position on
  // the belt decides and not the order of sending.
  ProjectileCollector* front = Sent(60.1f, 5);  // within one step (0.2 units) of the other
  Steps(26);
  ASSERT_EQ(belt->Collectors().size(), 2u);
  EvoMultiGate* gate = gates[0];
  std::vector<int> seen;  // the counter after each delivery, step by step
  // The ride of about 40 units takes some 200 steps, so 300 bounds the loop if nothing is
  // delivered. Stepping one at a time is what tells two deliveries in neighbouring steps from two
  // in the same step.
  for (int i = 0; i < 300 && seen.size() < 2; ++i) {
    const int before = gate->EvoYears();
    Steps(1);
    if (gate->EvoYears() != before) seen.push_back(gate->EvoYears());
    else if (!seen.empty() && seen.size() < 2) {
      ADD_FAILURE() << "the second delivery should follow in the next step";
      break;
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{5, 7}));
  // 7 years are below the first threshold of 15, so no gate is unlocked and only the progress
  // towards it shows.
  EXPECT_EQ(gate->View->LastUnlockedGateCount(), 0);
  EXPECT_NEAR(gate->View->LastInterval(), EvoMultiGate::Progress(7, {15, 30, 45}), 1e-6f);
  // Delivered: reset and hidden.
  EXPECT_FALSE(front->GetGameObject().ActiveSelf());
  EXPECT_EQ(front->Current, 0);
  // The object is hidden after delivery, yet the collector still counts as active.
  EXPECT_TRUE(front->IsActive());
  EXPECT_TRUE(belt->Collectors().empty());
}

TEST_F(ConveyorTest, ACollectorAtTheGatesZIsDeliveredInThatStep) {
  Level({50.f});
  ProjectileCollector* c = Sent(50.f, 4);
  // 25 steps are exactly half a second, where rounding decides whether the jump has ended, so the
  // loop below waits for the landing itself.
  Steps(25);
  while (belt->Collectors().empty()) Steps(1);
  // Landed at z 50 (within a jump's rounding); the very next step delivers it.
  Steps(1);
  EXPECT_EQ(gates[0]->EvoYears(), 4);
  EXPECT_FALSE(c->GetGameObject().ActiveSelf());
}

TEST_F(ConveyorTest, APassedGateGetsNothingAndTheNextGateTakesTheCollectors) {
  Level({30.f, 60.f});
  // The runner touching the first gate consumes it. It is moved away afterwards so that it plays
  // no part in the ride.
  runner->GetTransform().SetPosition({0.f, 0.5f, 30.f});
  Steps(1);
  ASSERT_TRUE(gates[0]->Consumed());
  RunnerAway();
  Sent(20.f, 6);
  // From z 20 the collector crosses the consumed gate at 30 and needs 200 steps to reach 60; 250
  // leave a margin.
  Steps(26 + 50 * 5);  // 40 units at 10 per second, and some
  EXPECT_EQ(gates[0]->EvoYears(), 0);
  EXPECT_EQ(gates[1]->EvoYears(), 6);
}

TEST_F(ConveyorTest, AnEmptyCollectorDeliversZeroAndStillAnimatesTheGate) {
  Level({40.f});
  // One unit before the gate is five steps of riding, well within the 25 steps after the landing.
  Sent(39.f, 0);
  auto* printer = gates[0]->View->m_MoneyPrinterAnimControl.Get();
  const float before = printer->MoneyPrintAnimationEndTime();
  Steps(26 + 25);
  EXPECT_EQ(gates[0]->EvoYears(), 0);
  EXPECT_GT(printer->MoneyPrintAnimationEndTime(), before);
}

TEST_F(ConveyorTest, WithEveryGatePassedOrNoneCollectorsRideOnUndelivered) {
  Level({});
  // Without gates the belt has length 0 and gets no segments, but collectors still ride.
  EXPECT_EQ(belt->View->ConveyorSegmentsParent->ChildCount(), 0u);
  ProjectileCollector* c = Sent(10.f, 3);
  Steps(26 + 50);
  EXPECT_TRUE(c->GetGameObject().ActiveSelf());
  EXPECT_GT(Z(c), 15.f);
}

TEST_F(ConveyorTest, TheBeltIsLaidToTheFarthestGate) {
  Level({120.f, 250.f});
  host::Transform& parent = *belt->View->ConveyorSegmentsParent;
  // 250 / 4 = 62.5 rounds up to 63 segments, the last starting at z 248 and reaching past the
  // gate.
  ASSERT_EQ(parent.ChildCount(), 63u);
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    EXPECT_EQ(parent.GetChild(i)->LocalPosition(), host::Vector3(0.f, 0.f, 4.f * static_cast<float>(i)));
  // A freshly enabled conveyor shows 1000 units until level ready trims it.
  belt->GetGameObject().SetActive(false);
  belt->GetGameObject().SetActive(true);
  EXPECT_EQ(parent.ChildCount(), 250u);
  Ready(belt);
  EXPECT_EQ(parent.ChildCount(), 63u);
}

TEST(ConveyorRules, SegmentCountsRoundUpAndRefuseWhatGivesNoBelt) {
  struct Case {
    float length, segment;
    std::optional<int> count;
  };
  // A length that is zero, negative or NaN gives an empty belt, while a segment length that is
  // zero, negative or NaN gives no count at all. Huge and infinite lengths stop at kMaxSegments.
  for (Case c : {Case{250.f, 4.f, 63}, Case{248.f, 4.f, 62}, Case{0.f, 4.f, 0}, Case{-5.f, 4.f, 0}, Case{NAN, 4.f, 0},
                 Case{10.f, 0.f, std::nullopt}, Case{10.f, -1.f, std::nullopt}, Case{10.f, NAN, std::nullopt},
                 Case{1e30f, 4.f, ConveyorView::kMaxSegments}, Case{INFINITY, 4.f, ConveyorView::kMaxSegments}}) {
    SCOPED_TRACE(testing::Message() << c.length << " / " << c.segment);
    EXPECT_EQ(ConveyorView::SegmentCount(c.length, c.segment), c.count);
  }
}

TEST_F(ConveyorTest, ASegmentWithoutAMeshLaysNothingAndSaysWhy) {
  // The prefab's builder adds nothing, so there is no mesh to measure a segment by.
  host::Prefabs::Register("FlatSegment", [](host::GameObject&) {});
  Level({100.f});
  belt->View->ConveyorSegmentPrefab = "FlatSegment";
  // A separate view starts without children, so the count of 0 at the end is not affected by what
  // Level laid.
  auto* view = host::GameObject::Create("view")->AddComponent<ConveyorView>();
  view->ConveyorSegmentPrefab = "FlatSegment";
  view->ConveyorSegmentsParent = &view->GetTransform();
  host::LogCapture log;
  view->SetLength(100.f);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "FlatSegment"));
  EXPECT_EQ(view->GetTransform().ChildCount(), 0u);
}

TEST_F(ConveyorTest, APooledConveyorTakesNothingAndNoCollectorRidesTwoBelts) {
  Level({100.f});
  Conveyor* second = Belt();
  Ready(second);
  Conveyor* pooled = Belt();
  pooled->GetGameObject().SetActive(false);
  Sent(90.f, 4);
  // 10 units take 50 steps. If both ready belts took the collector, the gate could end at 8
  // instead of 4.
  Steps(26 + 100);
  EXPECT_EQ(gates[0]->EvoYears(), 4) << "delivered once";
  EXPECT_TRUE(pooled->Collectors().empty());
  EXPECT_TRUE(second->Collectors().empty());
}

TEST_F(ConveyorTest, AReusedConveyorStartsEmptyAndAJumpFromTheLastLevelNeverLands) {
  Level({200.f});
  Sent(10.f, 2);
  Steps(30);
  ASSERT_EQ(belt->Collectors().size(), 1u);
  ProjectileCollector* jumping = Sent(20.f, 5);
  // Five steps are 0.1 s, so this collector is still in the air when the level is unloaded.
  Steps(5);
  // The level goes: collectors restore themselves; the next level is ready.
  for (auto* c : host::FindObjectsOfType<ProjectileCollector>()) Unload(c);
  Ready(belt);
  EXPECT_TRUE(belt->Collectors().empty());
  // 0.8 s is longer than the rest of the jump, so a landing left over from the last level would
  // show by now.
  Steps(40);
  EXPECT_TRUE(belt->Collectors().empty());
  EXPECT_TRUE(jumping->IsActive());
}

TEST_F(ConveyorTest, ItListensForSentCollectorsUntilItIsDestroyed) {
  Conveyor* c = Belt();
  // The belt adds one listener as soon as it is made, without a ready call, and must take exactly
  // that one away when destroyed.
  EXPECT_EQ(hub().CollectorFilled().Event.Count(), baseFilledListeners + 2);  // with the fixture's own
  host::DestroyImmediate(&c->GetGameObject());
  EXPECT_EQ(hub().CollectorFilled().Event.Count(), baseFilledListeners + 1);
  Sent(10.f, 1);  // reaches nothing destroyed
}

}  // namespace
