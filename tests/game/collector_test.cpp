/*
 * Follows a collector from its first hit to being sent and restored for reuse. Tests feed it
 * projectiles with Hit, move time in hundredths of a second with Seconds and read each sending
 * from the fixture's filled list. Ready must come first, since it makes the collector listen to
 * the hub's days, and Unload ends that. Many waits sit just below or just above an animation's
 * length, so they depend on the fire rate of 2 set by the fixture.
 */
#include "collector_fixture.h"
#include "game/gameplay/projectile_collector_text_bubble_view.h"
#include "game/gameplay/projectile_view.h"
#include "game/gameplay/rotary_coin_collector_view.h"
#include "game/gameplay/slide_in_collector_view.h"
#include "host/log.h"

using Halvorn::ProjectileCollector;
using Halvorn::ProjectileType;
using collectors_test::CollectorTest;
using collectors_test::kYear;

namespace {

// Look indices of the fixture's resources, in evolution order.
constexpr int kCoin = 0;
constexpr int kBanknote = 1;

// Counts the projectile looks in the whole scene, not those of one collector, so tests compare
// with an earlier count or expect 0.
int Looks() { return static_cast<int>(host::FindObjectsOfType<Halvorn::ProjectileView>().size()); }

class ProjectileCollectorTest : public CollectorTest {
 protected:
  ProjectileCollector* ReadyCollector(host::Vector3 at = {0.f, 0.f, 20.f}) {
    ProjectileCollector* c = Collector(at);
    Ready(c);
    return c;
  }
  // Compares addresses only and reads nothing from the collector.
  int Filled(const ProjectileCollector* c) const {
    int n = 0;
    for (auto& f : filled) n += f.first == c ? 1 : 0;
    return n;
  }
  // Frames of 1/100 s, to time the animations finely.
  void Seconds(float s) { runtime->RunFrames(static_cast<int>(std::lround(s * 100.f)), 0.01f); }
};

TEST_F(ProjectileCollectorTest, CollectionTimeFollowsTheFireRate) {
  struct Case {
    float rate, multiplier, seconds;
  };
  // The time is 0.6 s divided by the rate, times the multiplier: 0.6 / 2 * 0.5 = 0.15. A rate that
  // is zero, negative or not finite gives 0 instead of an endless or invalid time.
  for (Case c : {Case{2.f, 1.f, 0.3f}, Case{2.f, 0.5f, 0.15f}, Case{1.f, 1.f, 0.6f}, Case{0.f, 1.f, 0.f},
                 Case{-1.f, 1.f, 0.f}, Case{NAN, 1.f, 0.f}, Case{INFINITY, 1.f, 0.f}}) {
    SCOPED_TRACE(c.rate);
    EXPECT_NEAR(ProjectileCollector::CollectionDuration(c.rate, c.multiplier), c.seconds, 1e-6f);
  }
}

TEST_F(ProjectileCollectorTest, KindFollowsWholeYearsOfTheDays) {
  struct Case {
    float days;
    ProjectileType kind;
  };
  // A tenth of a day before 1834 still counts as 1833 and stays a coin. At about 669410 days
  // floats lie 0.0625 apart, so the 0.1 is not rounded away. NaN falls back to the first kind.
  for (Case c : {Case{1830 * kYear, ProjectileType::Coin}, Case{1834 * kYear - 0.1f, ProjectileType::Coin},
                 Case{1834 * kYear, ProjectileType::Banknote}, Case{1840 * kYear, ProjectileType::Card},
                 Case{5000 * kYear, ProjectileType::CyptoCoin}, Case{NAN, ProjectileType::Coin}}) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(ProjectileCollector::KindFromDays(c.days), c.kind);
  }
}

TEST_F(ProjectileCollectorTest, SevenOfItsKindFillItAndTheLastAnimationEndSendsItOnce) {
  ProjectileCollector* c = ReadyCollector();
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(Hit(c, kCoin));
    EXPECT_EQ(c->Current, i);
    // At rate 2 an animation lasts 0.3 s, so 0.29 s is just before its end and the 0.02 s below
    // goes past it. Neither may send a collector that is not full.
    Seconds(0.29f);
    EXPECT_EQ(Filled(c), 0);
    Seconds(0.02f);
  }
  EXPECT_TRUE(Hit(c, kCoin));
  EXPECT_EQ(c->Current, 7);
  EXPECT_TRUE(c->IsActive()) << "sent only when its animation ends";
  // The filling hit animates in half the time, 0.15 s: nothing is sent at 0.13 s, and it has gone
  // by 0.16 s.
  Seconds(0.13f);
  EXPECT_EQ(Filled(c), 0);
  Seconds(0.03f);
  ASSERT_EQ(Filled(c), 1);
  EXPECT_EQ(filled.back().second, 7);
  EXPECT_FALSE(c->IsActive());
  // Sent: projectiles pass through and change nothing.
  EXPECT_FALSE(Hit(c, kCoin));
  EXPECT_EQ(c->Current, 7);
  Seconds(1.f);
  EXPECT_EQ(Filled(c), 1);
}

TEST_F(ProjectileCollectorTest, AnotherKindBouncesBackAndVanishes) {
  ProjectileCollector* c = ReadyCollector();
  const int before = Looks();
  EXPECT_TRUE(Hit(c, kBanknote, {0.f, 1.f, 18.f}));
  EXPECT_EQ(c->Current, 0);
  ASSERT_EQ(Looks(), before + 1);
  // Part of the way through the bounce, while the look is still in the air. After the 0.27 s
  // below, 0.52 s in all, it must be gone.
  Seconds(0.25f);
  host::Transform* look = nullptr;
  for (auto* v : host::FindObjectsOfType<Halvorn::ProjectileView>())
    if (v->ProjectileType == ProjectileType::Banknote) look = &v->GetTransform();
  ASSERT_NE(look, nullptr);
  EXPECT_GT(look->Position().y, 1.f) << "hops";
  Seconds(0.27f);
  EXPECT_EQ(Looks(), before);
  EXPECT_EQ(Filled(c), 0);
}

TEST_F(ProjectileCollectorTest, TheRunnerSendsItAtOnceWithWhatItHolds) {
  // Contact sends the collector whatever it holds, even nothing, without waiting for seven.
  for (int held : {3, 0}) {
    SCOPED_TRACE(held);
    ProjectileCollector* c = ReadyCollector({0.f, 0.f, 20.f});
    for (int i = 0; i < held; ++i) Hit(c, kCoin);
    RunnerTo({0.f, 0.5f, 20.f});
    ASSERT_EQ(Filled(c), 1);
    EXPECT_EQ(filled.back().second, held);
    // Leaving and coming back makes a second real contact, which the sent collector must ignore.
    RunnerAway();
    RunnerTo({0.f, 0.5f, 20.f});
    EXPECT_EQ(Filled(c), 1) << "contact with a sent collector does nothing";
    RunnerAway();
    host::Destroy(&c->GetGameObject());
    Frames(1);
  }
}

TEST_F(ProjectileCollectorTest, AKindChangeSwitchesAnEmptyOneAndSendsAFilledOne) {
  struct Case {
    int held;
    float days;
    bool sent;
    int view;
  };
  // 1833 is still a coin year, so two held coins stay. At 1834 the kind changes: an empty
  // collector moves to view 1, but one holding a coin is sent and keeps view 0, which shows what
  // it carries.
  for (Case c : {Case{0, 1831 * kYear, false, 0}, Case{2, 1833 * kYear, false, 0}, Case{0, 1834 * kYear, false, 1},
                 Case{0, 9000 * kYear, false, 3}, Case{1, 1834 * kYear, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.held << " " << c.days);
    // Set back before the collector is made, because the case before left the days at a later
    // year.
    hub().EvoDays().SetValue(1830 * kYear);
    ProjectileCollector* col = ReadyCollector();
    for (int i = 0; i < c.held; ++i) Hit(col, kCoin);
    hub().EvoDays().SetValue(c.days);
    EXPECT_EQ(Filled(col), c.sent ? 1 : 0);
    EXPECT_EQ(col->ViewIndex(), c.view);
    for (std::size_t v = 0; v < col->ViewsPerStage.size(); ++v)
      EXPECT_EQ(col->ViewsPerStage[v]->GetGameObject().ActiveSelf(), static_cast<int>(v) == c.view);
    // The kind follows the days even for a collector that was sent, although its view does not.
    EXPECT_EQ(col->ProjectileType, ProjectileCollector::KindFromDays(c.days));
    if (c.sent) {
      // A sent collector is not sent again by the next change.
      hub().EvoDays().SetValue(1850 * kYear);
      EXPECT_EQ(Filled(col), 1);
    }
    Unload(col);
    host::Destroy(&col->GetGameObject());
    Frames(1);
  }
}

TEST_F(ProjectileCollectorTest, AHitDuringTheFillingAnimationSendsItOnceAndAnimatesInFull) {
  ProjectileCollector* c = ReadyCollector();
  for (int i = 0; i < 6; ++i) {
    Hit(c, kCoin);
    // Longer than the 0.3 s animation, so each coin has landed before the next hit.
    Seconds(0.31f);
  }
  Hit(c, kCoin);  // fills it; its animation runs for 0.15 s
  Seconds(0.05f);
  EXPECT_EQ(Filled(c), 0);
  // An eighth projectile is still taken, but the count stays at 7. It ends the filling animation
  // after 0.05 s of its 0.15 s, which sends the collector early.
  EXPECT_TRUE(Hit(c, kCoin));
  EXPECT_EQ(c->Current, 7);
  EXPECT_EQ(Filled(c), 1) << "the running filling animation ended at once and sent it";
  // Time for the eighth projectile's own animation to end, which must not send the collector
  // again.
  Seconds(1.f);
  EXPECT_EQ(Filled(c), 1);
}

TEST_F(ProjectileCollectorTest, LevelReadyAndDeliveryRestoreAReusedCollector) {
  ProjectileCollector* c = ReadyCollector();
  auto* bubble = c->GetGameObject().GetComponent<Halvorn::ProjectileCollectorTextBubbleView>();
  for (int i = 0; i < 7; ++i) {
    Hit(c, kCoin);
    // The seventh hit hides the bubble, so its text is checked only up to 6.
    if (i < 6) {
      EXPECT_EQ(bubble->m_CollectedText->text, std::to_string(i + 1));
    }
  }
  EXPECT_FALSE(bubble->m_TextBubbleParent->GetGameObject().ActiveSelf()) << "hidden when full";
  Seconds(0.2f);
  // Restores the collector and switches it off, as after a delivery. The looks it held are gone
  // only after the next frame.
  c->HandleDestroy();
  EXPECT_FALSE(c->GetGameObject().ActiveSelf());
  EXPECT_EQ(c->Current, 0);
  Frames(1);
  EXPECT_EQ(Looks(), 0) << "every parked look went with the restore";

  // The same object is used again: switched on, then told that the level is ready.
  c->GetGameObject().SetActive(true);
  Ready(c);
  EXPECT_TRUE(c->IsActive());
  EXPECT_EQ(c->Current, 0);
  EXPECT_TRUE(bubble->m_TextBubbleParent->GetGameObject().ActiveSelf());
  EXPECT_EQ(bubble->m_CollectedText->text, "0");
  auto* wheel = dynamic_cast<Halvorn::RotaryCoinCollectorView*>(c->ViewsPerStage[0].Get());
  ASSERT_NE(wheel, nullptr);
  // The wheel has to start at its first slot again, or the next coins would go on from where the
  // last run stopped.
  EXPECT_EQ(wheel->NextIndex, 0);
  EXPECT_TRUE(wheel->CollectedProjectileViews().empty());
}

TEST_F(ProjectileCollectorTest, ARestoreDuringAnAnimationLeavesNoProjectileInASlot) {
  ProjectileCollector* c = ReadyCollector();
  Hit(c, kCoin);
  // Well short of the 0.3 s flight, so the restore meets a coin that has not landed.
  Seconds(0.05f);  // still flying in
  Unload(c);
  Frames(1);
  EXPECT_EQ(Looks(), 0);
  for (auto& slot : dynamic_cast<Halvorn::RotaryCoinCollectorView*>(c->ViewsPerStage[0].Get())->CoinPoints)
    EXPECT_EQ(slot->ChildCount(), 0u);
}

TEST_F(ProjectileCollectorTest, ItListensToTheDaysFromReadyToUnloadAndNeverAfterItsEnd) {
  ProjectileCollector* c = ReadyCollector();
  Ready(c);  // a second ready still listens once
  EXPECT_EQ(hub().EvoDays().ValueChanged.Count(), baseEvoDaysListeners + 1);
  Unload(c);
  EXPECT_EQ(hub().EvoDays().ValueChanged.Count(), baseEvoDaysListeners);
  EXPECT_TRUE(c->IsActive());

  ProjectileCollector* gone = ReadyCollector();
  // No unload ran, so the destruction itself has to end the subscription. Otherwise the change of
  // days below would call into a destroyed object.
  host::DestroyImmediate(&gone->GetGameObject());  // without an unload
  EXPECT_EQ(hub().EvoDays().ValueChanged.Count(), baseEvoDaysListeners);
  hub().EvoDays().SetValue(1850 * kYear);  // reaches nothing destroyed
}

TEST_F(ProjectileCollectorTest, WithoutViewsTheCountRisesWithAWarningAndNothingIsSent) {
  ProjectileCollector* c = ReadyCollector();
  // Cleared after Ready, so the collector is set up as usual and only the hits find no view.
  c->ViewsPerStage.clear();
  host::LogCapture log;
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(Hit(c, kCoin));
  EXPECT_EQ(c->Current, 7);
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 7);
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, ProjectileCollector::kNoView));
  Seconds(1.f);
  // Sending hangs on the end of the filling animation, and without a view there is none, so a full
  // collector stays.
  EXPECT_EQ(Filled(c), 0);
  // Contact still sends it, with nothing to complete.
  c->JumpToConveyor();
  EXPECT_EQ(Filled(c), 1);
}

TEST_F(ProjectileCollectorTest, AtFireRateZeroProjectilesLandAtOnce) {
  // At rate 0 the collection time is 0, so seven hits in a row fill and send the collector within
  // two frames, and still only once.
  hub().PlayerFireRate().SetValue(0.f);
  ProjectileCollector* c = ReadyCollector();
  for (int i = 0; i < 7; ++i) Hit(c, kCoin);
  Frames(2);
  EXPECT_EQ(Filled(c), 1);
}

}  // namespace
