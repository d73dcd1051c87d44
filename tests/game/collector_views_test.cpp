/*
 * Drives the two ways a collector shows its gathered coins, a turning wheel and a slide-in rack,
 * through the view interface they share. The fixture takes both from one collector's list of views
 * per stage, and the tests hand them coins, step time by hand and read slot indexes, parked
 * positions and completion callbacks. A second coin may arrive while the first is still moving,
 * and several tests rely on that call finishing the earlier animation.
 */
#include "collector_fixture.h"
#include "game/gameplay/projectile_view.h"
#include "game/gameplay/rotary_coin_collector_view.h"
#include "game/gameplay/slide_in_collector_view.h"
#include "game/gameplay/temporary_projectile_creator.h"

#include <cmath>

using Halvorn::RotaryCoinCollectorView;
using Halvorn::SlideInCollectorView;
using collectors_test::CollectorTest;

namespace {

class CollectorViewTest : public CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    collector = Collector();
    wheel = dynamic_cast<RotaryCoinCollectorView*>(collector->ViewsPerStage[0].Get());
    rack = dynamic_cast<SlideInCollectorView*>(collector->ViewsPerStage[1].Get());
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(rack, nullptr);
    rack->GetGameObject().SetActive(true);
  }
  static host::GameObject& Coin() {
    auto* look = Halvorn::TemporaryProjectileCreator::GetProjectileView(0);
    look->GetTransform().SetPosition({0.f, 1.f, 15.f});
    return look->GetGameObject();
  }
  // Runs whole frames of 1 ms, so 0.295 s is 295 frames; rounding keeps float error from dropping
  // the last one.
  void Seconds(float s) { runtime->RunFrames(static_cast<int>(std::lround(s * 1000.f)), 0.001f); }
  // The slot whose world position is highest above the wheel's centre.
  int TopSlot() const {
    // Only a strictly higher slot replaces the best, so on a tie the lowest index wins.
    int best = 0;
    for (std::size_t i = 0; i < wheel->CoinPoints.size(); ++i)
      if (wheel->CoinPoints[i]->Position().y > wheel->CoinPoints[static_cast<std::size_t>(best)]->Position().y)
        best = static_cast<int>(i);
    return best;
  }

  Halvorn::ProjectileCollector* collector = nullptr;
  RotaryCoinCollectorView* wheel = nullptr;
  SlideInCollectorView* rack = nullptr;
};

TEST_F(CollectorViewTest, BothLooksEndTheirAnimationAfterTheGivenTime) {
  for (Halvorn::ProjectileCollectorView* view : {static_cast<Halvorn::ProjectileCollectorView*>(wheel),
                                                 static_cast<Halvorn::ProjectileCollectorView*>(rack)}) {
    int done = 0;
    host::GameObject& coin = Coin();
    view->AnimateProjectileCollection(coin, 0.3f, [&] { ++done; });
    // The 0.3 s animation is bracketed: 295 ms is too early and 305 ms is past the end.
    Seconds(0.295f);
    EXPECT_EQ(done, 0);
    Seconds(0.01f);
    EXPECT_EQ(done, 1);
    // Parked in slot 0, on it (to float rounding of the world-to-slot conversion).
    EXPECT_LT(glm::length(coin.GetTransform().LocalPosition()), 1e-5f);
    Seconds(0.1f);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(CollectorViewTest, ANewProjectileLandsTheRunningOneFirstAndRunsItsCompletion) {
  for (Halvorn::ProjectileCollectorView* view : {static_cast<Halvorn::ProjectileCollectorView*>(wheel),
                                                 static_cast<Halvorn::ProjectileCollectorView*>(rack)}) {
    std::vector<int> order;
    host::GameObject& first = Coin();
    view->AnimateProjectileCollection(first, 0.3f, [&] { order.push_back(1); });
    Seconds(0.05f);
    view->AnimateProjectileCollection(Coin(), 0.3f, [&] { order.push_back(2); });
    // No frame has run since the second call, so the first coin's completion must have come from
    // inside that call.
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(first.GetTransform().LocalPosition(), host::Vector3(0.f));
    Seconds(0.4f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Forcing with nothing running completes nothing a second time.
    view->ForceCompleteAnimation();
    EXPECT_EQ(order.size(), 2u);
  }
}

TEST_F(CollectorViewTest, TheWheelTurnsTheNextSlotToTheTopAndRestoreBringsSlotZeroBack) {
  EXPECT_EQ(TopSlot(), 0);
  const int slots = static_cast<int>(wheel->CoinPoints.size());
  for (int i = 1; i <= slots + 1; ++i) {  // wraps round past the last slot
    wheel->AnimateProjectileCollection(Coin(), 0.3f, nullptr);
    Seconds(0.31f);
    // With 8 slots, coin 8 would bring slot 0 back to the top and coin 9 slot 1.
    EXPECT_EQ(TopSlot(), i % slots);
    EXPECT_EQ(wheel->NextIndex, i % slots);
  }
  // Coins of the first round stay listed after the wheel has wrapped.
  EXPECT_EQ(wheel->CollectedProjectileViews().size(), static_cast<std::size_t>(slots + 1));
  wheel->Restore();
  EXPECT_EQ(TopSlot(), 0);
  EXPECT_EQ(wheel->NextIndex, 0);
  EXPECT_TRUE(wheel->CollectedProjectileViews().empty());
  Frames(1);
  EXPECT_TRUE(host::FindObjectsOfType<Halvorn::ProjectileView>().empty());
}

TEST_F(CollectorViewTest, SlideInRestoreEmptiesEverySlot) {
  // No time passes between the calls, so each one lands the coin before it and Restore meets the
  // third still moving.
  for (int i = 0; i < 3; ++i) rack->AnimateProjectileCollection(Coin(), 0.3f, nullptr);
  EXPECT_EQ(rack->NextIndex, 3);
  rack->Restore();
  Frames(1);
  EXPECT_EQ(rack->NextIndex, 0);
  for (auto& slot : rack->CoinPoints) EXPECT_EQ(slot->ChildCount(), 0u);
  EXPECT_TRUE(host::FindObjectsOfType<Halvorn::ProjectileView>().empty());
}

TEST_F(CollectorViewTest, ALookWithoutSlotsDropsTheProjectileAndStillCompletes) {
  for (Halvorn::ProjectileCollectorView* view : {static_cast<Halvorn::ProjectileCollectorView*>(wheel),
                                                 static_cast<Halvorn::ProjectileCollectorView*>(rack)}) {
    wheel->CoinPoints.clear();
    rack->CoinPoints.clear();
    int done = 0;
    view->AnimateProjectileCollection(Coin(), 0.3f, [&] { ++done; });
    // Without a slot there is nothing to animate, and the completion is due before the call
    // returns.
    EXPECT_EQ(done, 1);
    view->Restore();
    Frames(1);
    EXPECT_TRUE(host::FindObjectsOfType<Halvorn::ProjectileView>().empty());
  }
}

}  // namespace
