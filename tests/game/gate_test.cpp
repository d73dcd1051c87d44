// Gates: the pass table by kind, money truncation and refusal, barricade hits before value
// growth, consumed gates letting shots through, neighbours consumed along z, the gate that pays
// on the seam of a row, barricade contact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/frame/general_manager.h"
#include "gate_fixture.h"
#include "host/log.h"

using namespace Halvorn;
using gates_test::GatesTest;

namespace {
constexpr float kDays = 700000.f;
}

TEST_F(GatesTest, PassAppliesTheValueByKind) {
  struct Case {
    GateType type;
    float value;
    float fireRate, range, days;
  };
  // Default gains 0.1; months are 30 days.
  const Case cases[] = {
      {GateType::FireRate, 10.f, 2.f, 10.f, kDays},       {GateType::Range, 20.f, 1.f, 12.f, kDays},
      {GateType::EvoYears, 2.f, 1.f, 10.f, kDays + 730.f}, {GateType::EvoMonths, 6.f, 1.f, 10.f, kDays + 180.f},
      {GateType::EvoDays, -400.f, 1.f, 10.f, kDays - 400.f}, {GateType::FireRate, -5.f, 0.5f, 10.f, kDays},
  };
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(GateTypeName(c.type) + " " + std::to_string(c.value));
    runner->SetFireRate(1.f);
    runner->ProjectileRange = 10.f;
    runner->SetEvoDays(kDays);
    Gate* gate = MakeGate(host::Vector3(0.f, 0.5f, z), c.type, c.value);
    Ready(gate);
    int passed = 0;
    gate->PlayerPassedThroughGate.Add([&] { ++passed; });
    RunnerTo(host::Vector3(0.f, 0.5f, z));
    EXPECT_EQ(passed, 1);
    EXPECT_TRUE(gate->Consumed());
    EXPECT_NEAR(runner->FireRate(), c.fireRate, 1e-5f);
    EXPECT_NEAR(runner->ProjectileRange, c.range, 1e-5f);
    EXPECT_FLOAT_EQ(runner->EvoDays(), c.days);
    // Staying inside or coming back changes nothing more.
    RunnerAway();
    RunnerTo(host::Vector3(0.f, 0.5f, z));
    EXPECT_EQ(passed, 1);
    RunnerAway();
    z += 20.f;
  }
  EXPECT_TRUE(texts.empty());
}

TEST_F(GatesTest, MoneyGateTruncatesAndShowsOnlyWhatWasApplied) {
  struct Case {
    std::int64_t before;
    float value;
    std::int64_t after;
    const char* text;  // null: no text
    bool positive;
  };
  const Case cases[] = {
      {0, 10.7f, 10, "+ 10.7 $", true},
      {8, -5.f, 3, "- 5 $", false},
      {3, -5.f, 3, nullptr, false},  // refused: the balance stays and nothing is reported
  };
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    texts.clear();
    GeneralManager::Instance()->UpdateMoney(c.before, true);
    int updates = 0;
    auto sub = GeneralManager::Instance()->OnMoneyUpdated.Subscribe([&] { ++updates; });
    Gate* gate = MakeGate(host::Vector3(0.f, 0.5f, z), GateType::Money, c.value);
    Ready(gate);
    RunnerTo(host::Vector3(0.f, 0.5f, z));
    EXPECT_TRUE(gate->Consumed());
    EXPECT_EQ(GeneralManager::Instance()->Money(), c.after);
    if (c.text) {
      EXPECT_EQ(updates, 1);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].first, c.text);
      EXPECT_EQ(texts[0].second, c.positive);
    } else {
      EXPECT_EQ(updates, 0);
      EXPECT_TRUE(texts.empty());
    }
    RunnerAway();
    z += 20.f;
  }
}

TEST_F(GatesTest, UnknownKindIsLoggedAndStillConsumed) {
  host::LogCapture log;
  runner->SetFireRate(1.f);
  Gate* gate = MakeGate(host::Vector3(0.f, 0.5f, 0.f), static_cast<GateType>(9), 10.f);
  Ready(gate);
  int passed = 0;
  gate->PlayerPassedThroughGate.Add([&] { ++passed; });
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Unknown gate type"));
  EXPECT_EQ(passed, 1);
  EXPECT_TRUE(gate->Consumed());
  EXPECT_FLOAT_EQ(runner->FireRate(), 1.f);
}

TEST_F(GatesTest, BarricadeTakesHitsBeforeTheValueGrows) {
  Gate* gate = MakeGate(host::Vector3(0.f, 0.5f, 0.f), GateType::FireRate, 10.f, 1.f, 3);
  Ready(gate);
  Obstacle* obstacle = gate->GetGameObject().GetComponent<Obstacle>();
  EXPECT_EQ(obstacle->EvoDaysAddedOnCollision(), -365);
  EXPECT_TRUE(obstacle->KnockBackPlayerOnCollision());
  std::vector<bool> hits;
  gate->ProjectileHit.Add([&](bool barricade) { hits.push_back(barricade); });
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Hit(gate));
  EXPECT_EQ(hits, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(gate->BarricadeHitPoints(), 0);
  EXPECT_FLOAT_EQ(gate->Data()->Value, 10.f);
  // The last hit point disarmed the obstacle.
  EXPECT_EQ(obstacle->EvoDaysAddedOnCollision(), 0);
  EXPECT_FALSE(obstacle->KnockBackPlayerOnCollision());
  EXPECT_TRUE(Hit(gate));
  EXPECT_EQ(hits.back(), false);
  EXPECT_FLOAT_EQ(gate->Data()->Value, 11.f);
}

TEST_F(GatesTest, ConsumedGateLetsShotsThroughButItsBarricadeStillTakesHits) {
  Gate* passed = MakeGate(host::Vector3(0.f, 0.5f, 0.f), GateType::FireRate, 10.f);
  Gate* barricaded = MakeGate(host::Vector3(4.f, 0.5f, 0.f), GateType::Range, 5.f, 1.f, 2);
  Ready(passed);
  Ready(barricaded);
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  ASSERT_TRUE(passed->Consumed());
  ASSERT_TRUE(barricaded->Consumed());
  EXPECT_FALSE(Hit(passed));
  EXPECT_FLOAT_EQ(passed->Data()->Value, 10.f);
  EXPECT_TRUE(Hit(barricaded));
  EXPECT_TRUE(Hit(barricaded));
  EXPECT_EQ(barricaded->BarricadeHitPoints(), 0);
  EXPECT_FALSE(Hit(barricaded));  // open now, but consumed
  EXPECT_FLOAT_EQ(barricaded->Data()->Value, 5.f);
  // The next level ready opens both again.
  Ready(passed);
  EXPECT_FALSE(passed->Consumed());
  EXPECT_TRUE(Hit(passed));
}

TEST_F(GatesTest, NeighboursWithinAnEighthAlongZAreConsumed) {
  Gate* passed = MakeGate(host::Vector3(0.f, 0.5f, 10.f), GateType::FireRate, 10.f);
  Gate* beside = MakeGate(host::Vector3(-6.f, 0.5f, 10.f), GateType::FireRate, 10.f);
  Gate* justAhead = MakeGate(host::Vector3(3.f, 0.5f, 10.15f), GateType::FireRate, 10.f);  // spans 10.10..10.20
  Gate* ahead = MakeGate(host::Vector3(3.f, 0.5f, 10.25f), GateType::FireRate, 10.f);      // spans 10.20..10.30
  Gate* behind = MakeGate(host::Vector3(-3.f, 0.5f, 9.75f), GateType::FireRate, 10.f);     // spans 9.70..9.80
  Gate* edge = MakeGate(host::Vector3(10.5f, 0.5f, 10.f), GateType::FireRate, 10.f);      // spans 9.5..11.5 in x
  Gate* farSide = MakeGate(host::Vector3(12.f, 0.5f, 10.f), GateType::FireRate, 10.f);     // spans 11..13 in x
  for (Gate* g : {passed, beside, justAhead, ahead, behind, edge, farSide}) Ready(g);
  int besideEvents = 0;
  beside->PlayerPassedThroughGate.Add([&] { ++besideEvents; });
  RunnerTo(host::Vector3(0.f, 0.5f, 10.f));
  EXPECT_TRUE(passed->Consumed());
  EXPECT_TRUE(beside->Consumed());
  EXPECT_EQ(besideEvents, 0);
  EXPECT_TRUE(justAhead->Consumed());
  EXPECT_FALSE(ahead->Consumed());
  EXPECT_FALSE(behind->Consumed());
  EXPECT_TRUE(edge->Consumed());  // the box reaches 10 units to either side
  EXPECT_FALSE(farSide->Consumed());
  EXPECT_FALSE(Hit(beside));
  EXPECT_TRUE(Hit(ahead));
}

// A runner that enters both gates of a two-gate row in one step (it straddles the seam, or moves
// across it in that step) is paid by the gate it is most in, whichever gate the level lists
// first; on the seam itself by the gate on the left, in either order. A gate of the row that the
// runner does not touch yet never pays, however near its centre.
TEST_F(GatesTest, OnTheSeamOfARowTheGateTheRunnerIsMostInPays) {
  struct Case {
    const char* name;
    float fromX;  // across the road a step before the row
    float atX;    // across the road in the step it reaches the row (its box is 0.5 wide)
    bool left;    // the left gate pays
    // The right gate stands this much farther along the road (still a gate of the row), and the
    // runner reaches this far past the left gate's z in that step: its box (0.5 deep) then
    // reaches into the left gate only.
    float rightAhead = 0.f;
    float atZ = 0.f;
  };
  const Case cases[] = {
      {"mostly in the left gate", -0.1f, -0.1f, true},
      {"mostly in the right gate", 0.1f, 0.1f, false},
      {"exactly between", 0.f, 0.f, true},
      {"crossing to the right in the crossing step", -0.2f, 0.05f, false},
      {"crossing to the left in the crossing step", 0.2f, -0.05f, true},
      {"nearer the right gate, which it does not touch yet", 0.1f, 0.1f, true, 0.1f, -0.27f},
  };
  float z = 0.f;
  for (const Case& c : cases) {
    for (const bool leftListedFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (leftListedFirst ? ", left gate listed first" : ", right gate listed first"));
      runner->SetEvoDays(kDays);
      // The left gate centred at x -1, the right one at x 1: the seam is at x 0.
      const host::Vector3 leftAt(-1.f, 0.5f, z), rightAt(1.f, 0.5f, z + c.rightAhead);
      Gate* left = nullptr;
      Gate* right = nullptr;
      if (leftListedFirst) {
        left = MakeGate(leftAt, GateType::EvoDays, 1.f);
        right = MakeGate(rightAt, GateType::EvoDays, 1000.f);
      } else {
        right = MakeGate(rightAt, GateType::EvoDays, 1000.f);
        left = MakeGate(leftAt, GateType::EvoDays, 1.f);
      }
      Ready(left);
      Ready(right);
      int leftPasses = 0, rightPasses = 0;
      left->PlayerPassedThroughGate.Add([&] { ++leftPasses; });
      right->PlayerPassedThroughGate.Add([&] { ++rightPasses; });
      RunnerTo(host::Vector3(c.fromX, 0.5f, z - 1.f));
      ASSERT_EQ(leftPasses + rightPasses, 0);
      RunnerTo(host::Vector3(c.atX, 0.5f, z + c.atZ));
      ASSERT_TRUE(host::Physics::Touching(*left->GetGameObject().GetComponent<host::Collider>(),
                                          *runner->GetGameObject().GetComponent<host::Collider>()));
      ASSERT_EQ(host::Physics::Touching(*right->GetGameObject().GetComponent<host::Collider>(),
                                        *runner->GetGameObject().GetComponent<host::Collider>()),
                c.rightAhead == 0.f);
      // On into the row: a gate passed or consumed pays nothing more.
      RunnerTo(host::Vector3(c.atX, 0.5f, z + c.rightAhead));
      EXPECT_EQ(leftPasses, c.left ? 1 : 0);
      EXPECT_EQ(rightPasses, c.left ? 0 : 1);
      EXPECT_FLOAT_EQ(runner->EvoDays(), kDays + (c.left ? 1.f : 1000.f));
      EXPECT_TRUE(left->Consumed());
      EXPECT_TRUE(right->Consumed());
      RunnerAway();
      z += 20.f;
    }
  }
}

TEST_F(GatesTest, StandingBarricadeKnocksBackOnceWithoutTakingTime) {
  runner->SetEvoDays(kDays);
  Gate* gate = MakeGate(host::Vector3(0.f, 0.5f, 0.f), GateType::FireRate, 10.f, 1.f, 3);
  Ready(gate);
  int passed = 0;
  gate->PlayerPassedThroughGate.Add([&] { ++passed; });
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, -2.f);
  EXPECT_FLOAT_EQ(runner->EvoDays(), kDays);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(passed, 0);
  runner->DynamicSpeedMultiplier = 1.f;
  RunnerAway();
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, 1.f);
  EXPECT_EQ(passed, 0);
  RunnerAway();
  Ready(gate);
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, -2.f);
  EXPECT_FLOAT_EQ(runner->EvoDays(), kDays);
}
