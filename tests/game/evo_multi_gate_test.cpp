/*
 * Checks the gate's arithmetic first as static functions of plain numbers, then the same rules
 * through a built gate, its view and a runner. A counter of years decides how many sub-gates are
 * unlocked; that count drives the stars, pillars and slider, and the runner's x picks the lane
 * whose reward is paid. A gate has to go through Ready before use, which writes the reward texts
 * and clears the counter, the look and the consumed state. Since a gate pays once, tests with
 * several cases build a new one per case and destroy the old one.
 */
#include "collector_fixture.h"
#include "game/gameplay/money_printer_anim_control.h"
#include "host/log.h"
#include "host/time.h"

using Halvorn::EvoMultiGate;
using Halvorn::EvoMultiGateView;
using collectors_test::CollectorTest;
using collectors_test::kYear;

namespace {

TEST(EvoMultiGateRules, ProgressAndUnlockedCountFollowTheCounter) {
  const std::vector<int> reqs{15, 30, 45};
  struct Case {
    int counter;
    float progress;
    int unlocked;
  };
  // Each of the three requirements closes a part of the slider, at 0.33, 0.66 and 1, with a
  // straight line between them. Counter 7 gives 7 / 15 * 0.33 = 0.154, and 20 gives 0.33 + 5 / 15
  // * 0.33 = 0.44. A counter equal to a requirement already unlocks it, and 1000 stays at 1.
  for (Case c : {Case{0, 0.f, 0}, Case{7, 0.154f, 0}, Case{15, 0.33f, 1}, Case{20, 0.44f, 1}, Case{30, 0.66f, 2},
                 Case{45, 1.f, 3}, Case{1000, 1.f, 3}}) {
    SCOPED_TRACE(c.counter);
    EXPECT_NEAR(EvoMultiGate::Progress(c.counter, reqs), c.progress, 1e-3f);
    EXPECT_EQ(EvoMultiGate::UnlockedCount(c.counter, reqs), c.unlocked);
  }
  // Only the first three requirements shape the slider; all of them unlock.
  EXPECT_NEAR(EvoMultiGate::Progress(45, {15, 30, 45, 60}), 1.f, 1e-6f);
  EXPECT_EQ(EvoMultiGate::UnlockedCount(60, {15, 30, 45, 60}), 4);
}

TEST(EvoMultiGateRules, WithTwoRequirementsTheSliderStaysAtItsStartButUnlockingWorks) {
  host::LogCapture log;
  // The slider needs three requirements; with fewer it logs one error and returns 0. Unlocking has
  // no such need: 40 reaches both 15 and 30.
  EXPECT_EQ(EvoMultiGate::Progress(40, {15, 30}), 0.f);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
  EXPECT_EQ(EvoMultiGate::UnlockedCount(40, {15, 30}), 2);
}

TEST(EvoMultiGateRules, LanesSplitTheWidthAndTheEdgesAreOutside) {
  struct Case {
    float x;
    float w;
    int n;
    std::optional<int> lane;
  };
  // A width of 6 runs from -3 to 3, so three lanes are 2 wide each. A shared border belongs to the
  // lane on its right: -1 is lane 1 and 1 is lane 2. The outer edges, zero lanes, zero width and
  // NaN give no lane.
  for (Case c : {Case{-2.9f, 6.f, 3, 0}, Case{-1.0001f, 6.f, 3, 0}, Case{-1.f, 6.f, 3, 1}, Case{0.99f, 6.f, 3, 1},
                 Case{1.f, 6.f, 3, 2}, Case{2.999f, 6.f, 3, 2}, Case{3.f, 6.f, 3, std::nullopt},
                 Case{-3.f, 6.f, 3, std::nullopt}, Case{0.f, 6.f, 0, std::nullopt}, Case{0.f, 0.f, 3, std::nullopt},
                 Case{NAN, 6.f, 3, std::nullopt}}) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.w << " " << c.n);
    EXPECT_EQ(EvoMultiGate::Lane(c.x, c.w, c.n), c.lane);
  }
}

TEST(EvoMultiGateRules, GreenPillarsBoundTheUnlockedSubGates) {
  struct Case {
    int unlocked, pillars, green;
  };
  // n unlocked sub-gates have n + 1 pillars around them, so 1 gives 2 and 3 gives 4, capped at the
  // pillars there are. Zero or less gives none. The largest int must also give 4, which a plain n
  // + 1 would overflow on.
  for (Case c : {Case{0, 4, 0}, Case{-1, 4, 0}, Case{1, 4, 2}, Case{3, 4, 4}, Case{5, 4, 4}, Case{1, 0, 0},
                 Case{std::numeric_limits<int>::max(), 4, 4}}) {
    SCOPED_TRACE(c.unlocked);
    EXPECT_EQ(EvoMultiGateView::GreenPillarCount(c.unlocked, c.pillars), c.green);
  }
}

class EvoMultiGateTest : public CollectorTest {
 protected:
  EvoMultiGate* ReadyGate(float z = 10.f) {
    EvoMultiGate* gate = Gate(z);
    Ready(gate);
    return gate;
  }
  // Counts by material identity, so a pillar is green only if its slot holds the view's own green
  // material.
  static int GreenPillars(EvoMultiGateView& view) {
    int n = 0;
    for (auto& m : view.m_PillarRenderer->sharedMaterials) n += m == view.m_PillarGreen ? 1 : 0;
    return n;
  }
  // Compares textures and not sprite objects, so a star counts as filled whichever sprite object
  // carries that texture.
  static int FilledStars(EvoMultiGateView& view, std::size_t gate) {
    int n = 0;
    for (auto* s : view.StarsParents[gate]->GetGameObject().GetComponentsInChildren<host::SpriteRenderer>())
      n += s->texture == view.FilledStarSprite->texture ? 1 : 0;
    return n;
  }
};

TEST_F(EvoMultiGateTest, LevelReadyWritesTheRewardsAndResetsCounterAndLook) {
  EvoMultiGate* gate = ReadyGate();
  EvoMultiGateView& view = *gate->View;
  EXPECT_EQ(view.GateTexts[0]->text, "+ 3\nYEAR");
  EXPECT_EQ(view.GateTexts[2]->text, "+ 11\nYEAR");
  // Counter and look are both moved off their start values, since the checks after the second
  // Ready would prove nothing on a fresh gate.
  gate->SetEvoYears(45);
  gate->AnimateEvoChange(45);
  Frames(60);
  const host::Vector3 final = view.SliderFinalPos->GetTransform().Position();
  EXPECT_NEAR(glm::distance(view.Slider->GetTransform().Position(), final), 0.f, 1e-4f);
  EXPECT_EQ(GreenPillars(view), 4);

  Ready(gate);
  EXPECT_EQ(gate->EvoYears(), 0);
  EXPECT_FALSE(gate->Consumed());
  EXPECT_EQ(view.Slider->GetTransform().Position(), view.SliderStartPos->GetTransform().Position());
  EXPECT_EQ(GreenPillars(view), 0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(FilledStars(view, i), 0);
}

TEST_F(EvoMultiGateTest, StarsPillarsAndSliderShowTheUnlockedCount) {
  struct Case {
    int counter;
    int greenPillars;
    std::vector<int> filledStars;  // per sub-gate (it has i + 1 stars)
  };
  for (const Case& c : {Case{0, 0, {0, 0, 0}}, Case{20, 2, {1, 0, 0}}, Case{45, 4, {1, 2, 3}}}) {
    SCOPED_TRACE(c.counter);
    EvoMultiGate* gate = ReadyGate();
    EvoMultiGateView& view = *gate->View;
    gate->AnimateEvoChange(c.counter);
    EXPECT_EQ(GreenPillars(view), c.greenPillars);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(FilledStars(view, i), c.filledStars[i]);
    // The slider waits 0.2 s, then bounces to its place within 0.5 s.
    const host::Vector3 start = view.SliderStartPos->GetTransform().Position();
    const host::Vector3 final = view.SliderFinalPos->GetTransform().Position();
    // The expected place is taken from the start and end markers, so for counter 20 it lies 0.44
    // of the way along.
    const host::Vector3 goal = start + EvoMultiGate::Progress(c.counter, gate->GateUnlockLevelRequirements()) * (final - start);
    // 6 frames are 0.1 s, still inside the wait. With the 40 that follow it is about 0.77 s, past
    // the 0.7 s at which the bounce ends.
    Frames(6);
    EXPECT_EQ(view.Slider->GetTransform().Position(), start);
    Frames(40);
    EXPECT_NEAR(glm::distance(view.Slider->GetTransform().Position(), goal), 0.f, 1e-4f);
    host::Destroy(&gate->GetGameObject());
    // The destroyed gate needs this frame to go; the next pass puts a new one at the same z.
    Frames(1);
  }
}

TEST_F(EvoMultiGateTest, TheRunnerIsPaidByItsLaneOnlyWhenThatSubGateIsUnlocked) {
  struct Case {
    float x;
    float days;  // added
    int mask;    // the mask that grows, -1 for none
  };
  // 3.1: the runner touches the gate, but stands outside its lanes.
  for (Case c : {Case{-2.f, 3 * kYear, 0}, Case{0.f, 0.f, -1}, Case{3.1f, 0.f, -1}}) {
    SCOPED_TRACE(c.x);
    texts.clear();
    runner->SetEvoDays(1830 * kYear);
    EvoMultiGate* gate = ReadyGate(10.f);
    // 20 years reach the first requirement only. At x = -2 the runner is in that unlocked lane and
    // gets 3 years; at x = 0 it is in the second, still locked, and gets nothing, though the gate
    // is used up all the same.
    gate->SetEvoYears(20);
    RunnerTo({c.x, 0.5f, 10.f});
    EXPECT_TRUE(gate->Consumed());
    EXPECT_FLOAT_EQ(runner->EvoDays(), 1830 * kYear + c.days);
    if (c.mask >= 0) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], std::make_pair(std::string("+ 3 years"), true));
      host::Transform& mask = *gate->View->GateMasks[static_cast<std::size_t>(c.mask)];
      EXPECT_TRUE(mask.GetGameObject().ActiveSelf());
      Frames(31);
      EXPECT_NEAR(mask.LocalScale().x, 1.f, 1e-4f);
    } else {
      EXPECT_TRUE(texts.empty());
      for (auto& m : gate->View->GateMasks) EXPECT_FALSE(m->GetGameObject().ActiveSelf());
    }
    // A second entry does nothing.
    RunnerAway();
    // The second entry is at x = -2 in every case, the lane that would pay, so a gate that was not
    // used up would be noticed.
    RunnerTo({-2.f, 0.5f, 10.f});
    EXPECT_FLOAT_EQ(runner->EvoDays(), 1830 * kYear + c.days);
    RunnerAway();
    host::Destroy(&gate->GetGameObject());
  }
}

TEST_F(EvoMultiGateTest, ItSwallowsEveryProjectileAndIgnoresOtherColliders) {
  EvoMultiGate* gate = ReadyGate();
  EXPECT_TRUE(Hit(gate));
  gate->OnTriggerEnter(*runner->GetGameObject().GetComponent<host::Collider>());
  EXPECT_TRUE(gate->Consumed());
  EXPECT_TRUE(Hit(gate));  // also once consumed
  // A new gate is needed because the first is already consumed and could not show that the
  // stranger was ignored.
  EvoMultiGate* other = ReadyGate(30.f);
  auto* stranger = host::GameObject::Create("box")->AddComponent<host::BoxCollider>();
  other->OnTriggerEnter(*stranger);
  EXPECT_FALSE(other->Consumed());
}

TEST_F(EvoMultiGateTest, BadSettingsPayNothingWhereAListHasNoEntryAndNeverDivideByZero) {
  struct Case {
    std::vector<int> requirements;
    std::vector<int> rewards;
    float x;
    float days;
    bool mismatchLogged;
  };
  // All-zero requirements unlock everything at counter 0 and would be zero divisors for the
  // slider. With one reward, x = -2 is paid 5 years while x = 2 finds no entry and gets nothing.
  // Two empty lists have equal lengths, so no mismatch is logged. 2000000000 years turned into
  // days is past the range of int, so the amount has to be worked out in floating point.
  for (const Case& c : {Case{{0, 0, 0}, {5}, -2.f, 5 * kYear, true}, Case{{0, 0, 0}, {5}, 2.f, 0.f, true},
                        Case{{}, {}, 0.f, 0.f, false}, Case{{0}, {2000000000}, 0.f, 2000000000.f * kYear, false}}) {
    SCOPED_TRACE(c.x);
    UseEvoGate(c.requirements, c.rewards);
    runner->SetEvoDays(1830 * kYear);
    // Capturing starts before ReadyGate, because the length mismatch is logged while the gate is
    // made ready.
    host::LogCapture log;
    EvoMultiGate* gate = ReadyGate();
    EXPECT_EQ(log.Contains(host::LogLevel::Error, EvoMultiGate::kLengthMismatch), c.mismatchLogged);
    if (c.mismatchLogged) {
      EXPECT_EQ(gate->View->GateTexts[0]->text, "") << "the look is left as it was";
    }
    RunnerTo({c.x, 0.5f, 10.f});
    EXPECT_TRUE(gate->Consumed());
    EXPECT_FLOAT_EQ(runner->EvoDays(), 1830 * kYear + c.days);
    RunnerAway();
    host::Destroy(&gate->GetGameObject());
    // Drops this case's settings, so that the next UseEvoGate does not meet a config instance
    // built from the old ones.
    host::RemoteConfig::Stop();
    Halvorn::Config::ResetInstance();
  }
}

TEST_F(EvoMultiGateTest, MoreRewardsThanTextsLogsAndLeavesTheRest) {
  UseEvoGate({1, 2, 3, 4}, {1, 2, 3, 4});
  host::LogCapture log;
  EvoMultiGate* gate = ReadyGate();
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, EvoMultiGateView::kTooFewTexts));
  // The rewards that do have a text are still written; only the fourth is left out.
  EXPECT_EQ(gate->View->GateTexts[2]->text, "+ 3\nYEAR");
}

TEST_F(EvoMultiGateTest, APassedIndexWithoutAMaskReplaysTheLastStateOnly) {
  EvoMultiGate* gate = ReadyGate();
  gate->AnimateEvoChange(30);
  // These lie just below, just above and far beyond the three masks. The count stays at 2, from 30
  // reaching the requirements 15 and 30, and no mask is switched on.
  for (int index : {-1, 3, 100}) gate->View->AnimateGatePassed(index);
  EXPECT_EQ(gate->View->LastUnlockedGateCount(), 2);
  for (auto& m : gate->View->GateMasks) EXPECT_FALSE(m->GetGameObject().ActiveSelf());
}

TEST_F(EvoMultiGateTest, ThePrinterRunsForItsTimeAfterEachDelivery) {
  EvoMultiGate* gate = ReadyGate();
  host::MeshRenderer& printer = *gate->View->m_MoneyPrinterAnimControl->MoneyPrinterRenderer;
  // Looks the material up anew on each call. The fallback of -1 differs from both the idle 0 and
  // the running 2, so a property that was never set fails the checks.
  auto speed = [&] { return printer.sharedMaterials[1]->GetFloat(Halvorn::MoneyPrinterAnimControl::SpeedId, -1.f); };
  Frames(1);
  EXPECT_EQ(speed(), 0.f);
  gate->AnimateEvoChange(0);  // a delivery of 0 still runs it
  Frames(1);
  EXPECT_EQ(speed(), 2.f);
  Frames(20);  // 0.35 s at 1/60
  EXPECT_EQ(speed(), 0.f);
  // A later call replaces the end time, also with an earlier one.
  auto* control = gate->View->m_MoneyPrinterAnimControl.Get();
  // If the later end time won, the 10 s would still be running and the speed would stay at 2.
  control->AnimateMoneyPrinting(10.f);
  control->AnimateMoneyPrinting(0.f);
  Frames(1);
  EXPECT_EQ(speed(), 0.f);
}

TEST_F(EvoMultiGateTest, APrinterWithoutASecondMaterialLogsEachFrame) {
  EvoMultiGate* gate = ReadyGate();
  auto* control = gate->View->m_MoneyPrinterAnimControl.Get();
  // Leaves slot 0 only, while the control writes its speed to slot 1. It must log and leave the
  // list at one entry on every frame, not just the first.
  control->MoneyPrinterRenderer->sharedMaterials.resize(1);
  host::LogCapture log;
  Frames(3);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Problem in MoneyPrinterAnimControl: "));
  EXPECT_EQ(control->MoneyPrinterRenderer->sharedMaterials.size(), 1u) << "no default material is added";
}

}  // namespace
