// Level-end briefcases: the rows from the settings, counting hits by level-end value, the
// single fill with its pickup and switch-off, the lid and the stack of looks, the deadly
// unfilled case, and restoring a pooled area (pending timers, running animations, pickups).
#include <gtest/gtest.h>

#include <cmath>

#include "game/content/road_templates.h"
#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/game_state.h"
#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/gameplay/projectile.h"
#include "game/gameplay/projectile_view.h"
#include "game/gameplay/temporary_projectile_creator.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object_library.h"
#include "host/log.h"
#include "level_end_fixture.h"

using namespace Halvorn;
using level_end_test::LevelEndTest;

namespace {

// Each axis is checked on its own, so a failure names the axis that is off. The bound is absolute,
// 1e-4 unless given, and the checks do not stop the test.
void ExpectNear(const host::Vector3& a, const host::Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Angle in degrees between two rotations, from twice the arc cosine of their dot product: a dot of
// 0.7071 gives 90. A quaternion and its negative are the same rotation, hence fabs. Rounding can
// lift the dot just above 1, where acos gives NaN, hence min. Near zero the result is coarse: one
// float step below 1 already reads as about 0.04 degrees.
float Angle(const host::Quaternion& a, const host::Quaternion& b) {
  return glm::degrees(2.f * std::acos(std::min(1.f, std::fabs(glm::dot(a, b)))));
}

}  // namespace

// No settings are given here, so the expected rows come from a default-built config. Cases are
// listed row by row, left to right: case 5 is row 1, right lane, so x is 2 + 1.25 = 3.25 and z is
// 40 + 10 + 6 = 56.
TEST_F(LevelEndTest, DefaultRowsStandInThreesAndPayMoreFartherOn) {
  auto* end = MakeEnd({2.f, 0.f, 40.f});
  const GameSettings::LevelEndAreaConfig defaults;
  const auto& cases = end->Collectors();
  ASSERT_EQ(cases.size(), 3 * defaults.LevelEndCollectorCapacities.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    LevelEndProjectileCollector* c = cases[i].Get();
    const std::size_t row = i / 3;
    // The remainder is made an int before 1 is taken off. In std::size_t the left lane's 0 - 1
    // would wrap to a huge number instead of -1.
    const float k = static_cast<float>(static_cast<int>(i % 3) - 1);
    ExpectNear(c->GetTransform().Position(), {2.f + 1.25f * k, 0.f, 40.f + 10.f + 6.f * static_cast<float>(row)});
    EXPECT_EQ(c->GetTransform().Parent(), &end->GetTransform());
    EXPECT_EQ(c->Capacity, defaults.LevelEndCollectorCapacities[row]);
    EXPECT_EQ(c->MoneyReward, defaults.LevelEndCollectorMoneyRewards[row]);
    EXPECT_EQ(c->Current(), 0);
    EXPECT_TRUE(c->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(TextOf(c), std::to_string(c->Capacity));
  }
  ASSERT_NE(end->LevelEndObject(), nullptr);
  // With the 21 built-in rows the end object stands one row step past the last row: 10 + 21 * 6 =
  // 136 from the area's origin.
  ExpectNear(end->LevelEndObject()->GetTransform().Position(), {2.f, 0.f, 40.f + 136.f});
}

// Broken lists must still give cases a player can fill: a single reward serves all three rows, an
// empty reward list pays 0, and a capacity of 0 becomes 1. An area with no rows at all is a valid
// setting and stays quiet.
TEST_F(LevelEndTest, BadRowSettingsGiveFillableCasesAndALoggedFallback) {
  // One settings variant with what should be built from it. Both lists hold one entry per row, not
  // per case, so case i is compared with entry i / 3.
  struct Case {
    const char* name;
    host::Json area;
    std::vector<int> capacities;  // per row, as built
    std::vector<int> rewards;
    bool warns;
  };
  const std::vector<Case> cases = {
      {"rewards shorter than capacities", {{"LevelEndCollectorCapacities", {3, 4, 5}}, {"LevelEndCollectorMoneyRewards", {7}}},
       {3, 4, 5}, {7, 7, 7}, true},
      {"no rewards at all", {{"LevelEndCollectorCapacities", {3}}, {"LevelEndCollectorMoneyRewards", host::Json::array()}},
       {3}, {0}, true},
      // (Values below 0 never get this far: remote configuration refuses them.)
      {"capacities of zero", {{"LevelEndCollectorCapacities", {0, 0}}, {"LevelEndCollectorMoneyRewards", {1, 2}}},
       {1, 1}, {1, 2}, true},
      {"no rows", {{"LevelEndCollectorCapacities", host::Json::array()}, {"LevelEndCollectorMoneyRewards", host::Json::array()}},
       {}, {}, false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Area(tc.area);
    // The capture starts after the settings are applied, so what is counted below comes from
    // building the rows and not from reading the settings.
    host::LogCapture log;
    auto* end = MakeEnd();
    EXPECT_EQ(log.Count(host::LogLevel::Warning) > 0, tc.warns);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
    ASSERT_EQ(end->Collectors().size(), 3 * tc.capacities.size());
    for (std::size_t i = 0; i < end->Collectors().size(); ++i) {
      LevelEndProjectileCollector* c = end->Collectors()[i].Get();
      EXPECT_EQ(c->Capacity, tc.capacities[i / 3]);
      EXPECT_EQ(c->MoneyReward, tc.rewards[i / 3]);
    }
    // The end object follows the last row (at the start of the area without rows).
    ExpectNear(end->LevelEndObject()->GetTransform().Position(),
               {0.f, 0.f, 10.f + 6.f * static_cast<float>(tc.capacities.size())});
    // The first case of every such area fills and drops its pickup.
    if (!end->Collectors().empty()) {
      LevelEndProjectileCollector* c = end->Collectors()[0].Get();
      // The limit of 10 hits turns a case that never fills into a failed check instead of an
      // endless loop. The largest first-row capacity here is 3, so three hits of value 1 are
      // enough.
      for (int i = 0; i < 10 && !c->IsFull(); ++i) Hit(c, 1);
      EXPECT_TRUE(c->IsFull());
      // 30 frames are 0.5 s: past the pickup's delay of 0.4 s.
      Frames(30);
      EXPECT_EQ(Pickups().size(), 1u);
    }
    // The dropped pickup is a child of the area and goes with it. Without this the next variant
    // would count the pickup of this one too.
    host::DestroyImmediate(&end->GetGameObject());
    Frames(1);
  }
}

TEST_F(LevelEndTest, HostileRowSettingsStayBoundedFiniteAndLogged) {
  using Ends = Halvorn::LevelEndProjectileCollectors;
  // A settings variant with the row count and the z of the last row it should end up with. The
  // first row stands at 10, so 21 rows at the built-in step of 6 end at 10 + 6 * 20 = 130.
  struct Case {
    const char* name;
    host::Json area;
    std::size_t rows;
    float lastRowZ;
  };
  // 3e38 still fits in a float, whose largest value is about 3.4e38, but the third row would need
  // two such steps. 6e38 is infinity in a float, and positions built from it would no longer be
  // finite.
  const std::vector<Case> cases = {
      // Refused by the settings reader (more rows than the level end builds): the 21 built-in rows stay.
      {"a hundred thousand rows", {{"LevelEndCollectorCapacities", std::vector<int>(100000, 1)}}, 21, 10.f + 6.f * 20.f},
      // Refused by the settings reader too (the rows would reach beyond the area's bound).
      {"rows farther apart than a float can add up",
       {{"LevelEndCollectorCapacities", {1, 1, 1}}, {"DistanceBetweenRows", 3e38}}, 21, 10.f + 6.f * 20.f},
      {"a start beyond reach", {{"LevelEndCollectorCapacities", {1}}, {"DistanceBeforeCollectorsStart", 3e38}}, 21,
       10.f + 6.f * 20.f},
      {"as many rows as are built", {{"LevelEndCollectorCapacities", std::vector<int>(Ends::kMaxRows, 1)}}, Ends::kMaxRows,
       10.f + 6.f * static_cast<float>(Ends::kMaxRows - 1)},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Here the capture starts before the settings are applied, because the refusals are reported
    // while they are read.
    host::LogCapture log;
    Area(tc.area);
    auto* end = MakeEnd();
    // A row count within the bound is no error; the rest are reported.
    EXPECT_EQ(log.Count(host::LogLevel::Error) > 0, tc.rows != Ends::kMaxRows);
    // This has to stop the test on a mismatch: back() on an empty list is undefined.
    ASSERT_EQ(end->Collectors().size(), 3 * tc.rows);
    EXPECT_NEAR(end->Collectors().back().Get()->GetTransform().Position().z, tc.lastRowZ, 1e-2f);
    const host::Vector3 last = end->LevelEndObject()->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(last.x) && std::isfinite(last.y) && std::isfinite(last.z));
    // A few frames with the rows awake, so that trouble in their updates shows before the area is
    // taken down.
    Frames(3);
    host::DestroyImmediate(&end->GetGameObject());
    Frames(1);
  }
}

// Follows one case through its whole life on the frame clock: the filling hit at once, the pickup
// at 0.4 s, the switch-off at 0.8 s. The frame counts below add up from that hit, so a Frames call
// put in between shifts every later check.
TEST_F(LevelEndTest, HitsCountByLevelEndValueAndTheCaseFillsOnlyOnce) {
  Area({{"LevelEndCollectorCapacities", {2, 20}}, {"LevelEndCollectorMoneyRewards", {34, 46}}});
  auto* end = MakeEnd();
  // The fire rate lives in the shared hub, not in the area. The fixture puts it back to 1 before
  // and after each test, so the 2 does not leak into others.
  ObservablesHub::Instance().PlayerFireRate().SetValue(2.f);
  // Index 1 is the middle case of the first row, the one with capacity 2 and reward 34.
  LevelEndProjectileCollector* c = end->Collectors()[1].Get();
  std::vector<float> collected, filled;
  auto s1 = c->ProjectileCollectedAnimation.Subscribe([&](host::Vector3, int, float d) { collected.push_back(d); });
  auto s2 = c->CollectorFilledAnimationWithDuration.Subscribe([&](float d) { filled.push_back(d); });

  // Capacity 2 and a projectile worth 4: full at once.
  EXPECT_TRUE(Hit(c, 4));
  // The count stops at the capacity: 4 would overshoot 2, and the rest is dropped.
  EXPECT_EQ(c->Current(), 2);
  EXPECT_TRUE(c->IsFull());
  EXPECT_EQ(TextOf(c), "0");
  // With the collider off, later projectiles and the runner pass through the place of a full case.
  EXPECT_FALSE(c->GetComponent<host::Collider>()->Enabled());
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_NEAR(collected[0], 0.18f, 1e-5f);  // 1 / 2 * 0.6 * 0.6 at fire rate 2
  // 0.75 has an exact float value, so comparing without a tolerance works.
  EXPECT_EQ(filled, std::vector<float>{0.75f});
  // Looks are added per hit, not per value: the projectile worth 4 leaves one look.
  EXPECT_EQ(ViewOf(c)->Collected().size(), 1u);

  // A hit on the full case changes nothing and lets the projectile fly on.
  EXPECT_FALSE(Hit(c, 1));
  EXPECT_EQ(c->Current(), 2);
  EXPECT_EQ(collected.size(), 1u);
  EXPECT_EQ(filled.size(), 1u);

  Frames(23);  // 0.383 s
  EXPECT_TRUE(Pickups().empty());
  Frames(2);  // past 0.4 s
  auto pickups = Pickups();
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0]->Amount, 34);
  // The pickup hangs under the area and not under its case. As a child of the case it would vanish
  // with it at 0.8 s, before the runner could reach it.
  EXPECT_EQ(pickups[0]->GetTransform().Parent(), &end->GetTransform());
  ExpectNear(pickups[0]->GetTransform().Position(), c->GetTransform().Position());
  EXPECT_TRUE(c->GetGameObject().ActiveSelf());
  // 23 + 2 + 24 = 49 frames, or 0.817 s since the fill.
  Frames(24);  // past 0.8 s
  EXPECT_FALSE(c->GetGameObject().ActiveSelf());
  EXPECT_EQ(Pickups().size(), 1u);
  // Another full second, long enough for a second drop to show if the refused hit had started its
  // own timers.
  Frames(60);
  EXPECT_EQ(Pickups().size(), 1u) << "one fill drops one pickup";

  // The neighbours in the row and the next row are untouched.
  EXPECT_EQ(end->Collectors()[0]->Current(), 0);
  EXPECT_EQ(end->Collectors()[3]->Current(), 0);
  EXPECT_TRUE(end->Collectors()[0]->GetGameObject().ActiveSelf());
}

TEST_F(LevelEndTest, SmallHitsCountUpAndOnlyTheFillingOneAnimatesFaster) {
  Area({{"LevelEndCollectorCapacities", {5}}, {"LevelEndCollectorMoneyRewards", {9}}});
  LevelEndProjectileCollector* c = MakeEnd()->Collectors()[0].Get();
  std::vector<float> collected;
  auto s = c->ProjectileCollectedAnimation.Subscribe([&](host::Vector3, int, float d) { collected.push_back(d); });
  EXPECT_TRUE(Hit(c, 2));
  // The text shows what is still missing, not what was collected: 5 - 2 = 3.
  EXPECT_EQ(TextOf(c), "3");
  EXPECT_TRUE(Hit(c, 2));
  EXPECT_FALSE(c->IsFull());
  EXPECT_TRUE(Hit(c, 2));  // 6 caps at 5
  EXPECT_EQ(c->Current(), 5);
  EXPECT_TRUE(c->IsFull());
  EXPECT_EQ(TextOf(c), "0");
  ASSERT_EQ(collected.size(), 3u);
  // At fire rate 1 the announced duration is 1 * 0.6 * 0.6 = 0.36, twice the 0.18 seen at fire
  // rate 2.
  EXPECT_NEAR(collected[2], 0.36f, 1e-5f);

  // The hit that fills its case animates twice as fast: its look lands in half the time.
  auto framesToLand = [&](int capacity) {
    // Counts the frames from a single hit of value 1 until its look reaches slot 0. Capacity 2
    // makes that an ordinary hit, capacity 1 a filling one. The capacity also sets the area's x,
    // 20 or 10, so the two areas do not stand in one another.
    Area({{"LevelEndCollectorCapacities", {capacity}}, {"LevelEndCollectorMoneyRewards", {9}}});
    LevelEndProjectileCollector* e = MakeEnd(host::Vector3(10.f * static_cast<float>(capacity), 0.f, 0.f))->Collectors()[0].Get();
    LevelEndCollectorBriefCaseView* v = ViewOf(e);
    Hit(e, 1);
    const host::Vector3 target = v->GetLocalPositionForCollection(0);
    // Held by a Ref because the look may be destroyed while the loop waits; the loop tests it
    // before each use.
    host::Ref<ProjectileView> look = v->Collected().at(0);
    int frames = 0;
    // Ends when the look is within 0.001 of its slot, when it is gone, or after 60 frames, so a
    // look that never lands fails the comparison instead of hanging.
    for (; frames < 60 && look && glm::distance(look.Get()->GetTransform().LocalPosition(), target) > 1e-3f; ++frames)
      Frames(1);
    return frames;
  };
  const int normal = framesToLand(2);
  const int filling = framesToLand(1);
  // The flight takes 0.65 of the duration: 0.36 * 0.65 * 60 is about 14 frames, against about 7
  // for the filling hit. The tolerance of 1.5 covers whole-frame rounding and still keeps the two
  // apart.
  EXPECT_NEAR(normal, 0.36f * 0.65f * 60.f, 1.5f);
  EXPECT_NEAR(filling, 0.18f * 0.65f * 60.f, 1.5f) << "the filling hit";
  // A broken value (0 or below) still counts one, and a huge one does not overflow.
  Area({{"LevelEndCollectorCapacities", {2}}, {"LevelEndCollectorMoneyRewards", {9}}});
  LevelEndProjectileCollector* d = MakeEnd()->Collectors()[0].Get();
  // Hit passes value - 1 as the look index, so this call also sends the index -1.
  EXPECT_TRUE(Hit(d, 0));
  EXPECT_EQ(d->Current(), 1);
  // The case already holds 1, and 1 + INT32_MAX does not fit in an int. The expected count of 2 is
  // the capacity.
  EXPECT_TRUE(Hit(d, INT32_MAX));
  EXPECT_EQ(d->Current(), 2);
}

TEST_F(LevelEndTest, TheLidOpensWithTheCountAndLooksStackInLayers) {
  Area({{"LevelEndCollectorCapacities", {40}}, {"LevelEndCollectorMoneyRewards", {9}}});
  LevelEndProjectileCollector* c = MakeEnd()->Collectors()[0].Get();
  LevelEndCollectorBriefCaseView* v = ViewOf(c);
  // The fraction is the count divided by 3 and capped at 1, so 30 gives 1 and not 10.
  EXPECT_NEAR(v->LidOpenFraction(0), 0.f, 1e-6f);
  EXPECT_NEAR(v->LidOpenFraction(1), 1.f / 3.f, 1e-6f);
  EXPECT_NEAR(v->LidOpenFraction(2), 2.f / 3.f, 1e-6f);
  EXPECT_NEAR(v->LidOpenFraction(3), 1.f, 1e-6f);
  EXPECT_NEAR(v->LidOpenFraction(30), 1.f, 1e-6f);

  const host::Vector3 min = v->CollectAreaAABBMin->LocalPosition();
  const host::Vector3 max = v->CollectAreaAABBMax->LocalPosition();
  // Slots fill along x first, then z, then up: 4 by 3 makes 12 in a layer. Index 11 is column 3 of
  // the third line, the far corner; index 5 is column 1 of the second line, a third along x and
  // half along z; index 12 starts the next layer 0.0495 higher.
  ExpectNear(v->GetLocalPositionForCollection(0), min);
  ExpectNear(v->GetLocalPositionForCollection(3), {max.x, min.y, min.z});
  ExpectNear(v->GetLocalPositionForCollection(11), {max.x, min.y, max.z});
  ExpectNear(v->GetLocalPositionForCollection(12), {min.x, min.y + 0.0495f, min.z});  // the 13th look
  ExpectNear(v->GetLocalPositionForCollection(5), {min.x + (max.x - min.x) / 3.f, min.y, (min.z + max.z) / 2.f});

  // One hit of value 3 opens the lid fully; the look lands in slot 0, shrunk.
  Hit(c, 3);
  Frames(60);
  // The lid follows the counted value and not the number of looks, since a single look lies in the
  // case here.
  EXPECT_LT(Angle(v->BriefcaseLid->LocalRotation(), v->BriefcaseLidOpenTransform->LocalRotation()), 0.5f);
  ASSERT_EQ(v->Collected().size(), 1u);
  host::Transform& look = v->Collected()[0]->GetTransform();
  EXPECT_EQ(look.Parent(), &v->GetTransform());
  ExpectNear(look.LocalPosition(), min);
  ExpectNear(look.LocalScale(), host::Vector3(0.4f));
  // The looks follow the projectile kind.
  Hit(c, 2);
  // Value 2 is look index 1, the banknote in the list the fixture hands to GameResources.
  ASSERT_EQ(v->Collected().size(), 2u);
  EXPECT_EQ(v->Collected()[1]->ProjectileType, ProjectileType::Banknote);
}

// Slots are spread between the two corners over count - 1 gaps, so a count of 1 would divide by
// zero, and 0 or less would give a negative gap count. Such counts must still give finite places
// between the corners.
TEST_F(LevelEndTest, StackingCountsBelowTwoStayFiniteAndInsideTheArea) {
  Area({{"LevelEndCollectorCapacities", {4}}, {"LevelEndCollectorMoneyRewards", {9}}});
  LevelEndCollectorBriefCaseView* v = ViewOf(MakeEnd()->Collectors()[0].Get());
  const host::Vector3 min = v->CollectAreaAABBMin->LocalPosition();
  const host::Vector3 max = v->CollectAreaAABBMax->LocalPosition();
  for (auto [nx, nz] : std::vector<std::pair<int, int>>{{1, 3}, {4, 1}, {0, 0}, {-2, 5}, {1, 1}}) {
    SCOPED_TRACE(std::to_string(nx) + "x" + std::to_string(nz));
    v->SetCountAlongX(nx);
    v->SetCountAlongZ(nz);
    // Covers an index before the first slot and ones far past any real stack. Height has no upper
    // check because layers keep rising: at one slot per layer the last index lies about 1.06e8 up,
    // large but finite.
    for (int index : {-1, 0, 1, 7, 1000000, INT32_MAX}) {
      const host::Vector3 p = v->GetLocalPositionForCollection(index);
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      EXPECT_GE(p.x, min.x - 1e-5f);
      EXPECT_LE(p.x, max.x + 1e-5f);
      EXPECT_GE(p.z, min.z - 1e-5f);
      EXPECT_LE(p.z, max.z + 1e-5f);
      EXPECT_GE(p.y, min.y);
    }
  }
  v->SetCountAlongX(1);
  v->SetCountAlongZ(1);
  // With one slot per layer every look lies at the corner, so index 2 is two layers up: 2 * 0.0495
  // = 0.099.
  ExpectNear(v->GetLocalPositionForCollection(2), {min.x, min.y + 2.f * 0.0495f, min.z});
  // A count of 0 would make the fraction 0 / 0, which is NaN. The rule is a lid that is fully open
  // from the start.
  v->ShotCountUntilLidIsFullyOpen = 0;
  EXPECT_EQ(v->LidOpenFraction(0), 1.f);
}

TEST_F(LevelEndTest, AFullCaseSnapsShutSquashesAndStaysHiddenUntilRestored) {
  Area({{"LevelEndCollectorCapacities", {1}}, {"LevelEndCollectorMoneyRewards", {5}}});
  auto* end = MakeEnd();
  LevelEndProjectileCollector* c = end->Collectors()[0].Get();
  LevelEndCollectorBriefCaseView* v = ViewOf(c);
  Hit(c, 1);
  Frames(18);  // 0.3 s: inside the final squash
  EXPECT_LT(v->GetTransform().LocalScale().x, 1.f);
  Frames(20);  // 0.63 s: the squash is over
  // The squash ends flat in x and z but stretched to 1.5 in y, with the view raised by half of
  // that, 0.75.
  ExpectNear(v->GetTransform().LocalScale(), {0.f, 1.5f, 0.f});
  EXPECT_NEAR(v->GetTransform().LocalPosition().y, 0.75f, 1e-4f);

  // Restored at 0.63 s: the case is full and squashed, but its switch-off at 0.8 s is still
  // pending.
  end->Restore();
  EXPECT_TRUE(c->GetGameObject().ActiveSelf());
  EXPECT_TRUE(c->GetComponent<host::Collider>()->Enabled());
  EXPECT_EQ(c->Current(), 0);
  EXPECT_FALSE(c->IsFull());
  EXPECT_EQ(TextOf(c), "1");
  ExpectNear(v->GetTransform().LocalScale(), host::Vector3(1.f));
  ExpectNear(v->GetTransform().LocalPosition(), host::Vector3(0.f));
  EXPECT_LT(Angle(v->BriefcaseLid->LocalRotation(), v->BriefcaseLidClosedTransform->LocalRotation()), 1e-3f);
  // The view forgets its looks at once, while the objects get two frames to disappear before the
  // search.
  EXPECT_TRUE(v->Collected().empty());
  Frames(2);
  EXPECT_TRUE(host::FindObjectsOfType<ProjectileView>().empty()) << "the loose looks are gone";
  // Restored, it fills again once.
  Hit(c, 1);
  EXPECT_TRUE(c->IsFull());
}

// A restore must also stop what the fill has set going. A timer or animation left running would
// act on the restored case a moment later, although everything looked right straight after the
// call.
TEST_F(LevelEndTest, RestoreRightAfterAFillCancelsThePickupTheSwitchOffAndTheAnimation) {
  Area({{"LevelEndCollectorCapacities", {1, 1}}, {"LevelEndCollectorMoneyRewards", {5, 6}}});
  auto* end = MakeEnd();
  LevelEndProjectileCollector* c = end->Collectors()[0].Get();
  LevelEndCollectorBriefCaseView* v = ViewOf(c);
  Hit(c, 1);
  Frames(6);  // 0.1 s: nothing dropped yet, the lid snapping shut
  // Goes through the LevelObject's unload notification instead of calling Restore directly, so the
  // link between the two is covered as well.
  end->GetGameObject().GetComponent<LevelObject>()->LevelObjectsAboutUnload(*levelRoot);
  // With the 6 frames before, this reaches 1.6 s after the fill, past both the drop at 0.4 s and
  // the switch-off at 0.8 s.
  Frames(90);
  EXPECT_TRUE(Pickups().empty()) << "no stale pickup after the restore";
  EXPECT_TRUE(c->GetGameObject().ActiveSelf()) << "the stale switch-off must not hide the restored case";
  ExpectNear(v->GetTransform().LocalScale(), host::Vector3(1.f));
  ExpectNear(v->GetTransform().LocalPosition(), host::Vector3(0.f));
  ExpectNear(v->Briefcase->LocalScale(), host::Vector3(1.f));
}

TEST_F(LevelEndTest, RestoringTheRowsRemovesEveryPickupLeftUnderThem) {
  Area({{"LevelEndCollectorCapacities", {1, 1}}, {"LevelEndCollectorMoneyRewards", {5, 6}}});
  auto* end = MakeEnd();
  Hit(end->Collectors()[0].Get(), 1);
  // Index 4 is the middle case of the second row, so the pickups come from different rows.
  Hit(end->Collectors()[4].Get(), 1);
  Frames(30);
  ASSERT_EQ(Pickups().size(), 2u);
  // One more, placed by hand under the area.
  host::Instantiate(*host::Prefabs::Find(kMoneyPickupPrefab), &end->GetTransform());
  ASSERT_EQ(Pickups().size(), 3u);
  end->GetGameObject().GetComponent<LevelObject>()->LevelObjectsAboutUnload(*levelRoot);
  // Empty at once because Pickups() leaves out objects already being destroyed. Two frames later
  // the plain search must find none either.
  EXPECT_TRUE(Pickups().empty());
  Frames(2);
  EXPECT_TRUE(host::FindObjectsOfType<MoneyPickup>(true).empty());
  for (const auto& c : end->Collectors()) EXPECT_TRUE(c->GetGameObject().ActiveSelf());
}

TEST_F(LevelEndTest, ARealProjectileIsCaughtByTheCaseInItsLane) {
  Area({{"LevelEndCollectorCapacities", {10}}, {"LevelEndCollectorMoneyRewards", {5}}});
  auto* end = MakeEnd();
  LevelEndProjectileCollector* right = end->Collectors()[2].Get();
  // x = 1.25 is the right lane, index 2 of the row, and the shot starts 5 short of the row at z =
  // 10. The last argument is the look index: 2 is the card, which counts as 3.
  Projectile* p = TemporaryProjectileCreator::GetProjectile({1.25f, 0.4f, 5.f}, {0.f, 0.f, 10.f}, 20.f, 2);
  ASSERT_NE(p, nullptr);
  // The projectile is destroyed on the hit, so only the Ref may be asked afterwards, not the raw
  // pointer.
  host::Ref<Projectile> ref(p);
  Steps(60);
  EXPECT_EQ(right->Current(), 3) << "a card is worth 3";
  EXPECT_EQ(end->Collectors()[1]->Current(), 0);
  EXPECT_FALSE(ref) << "the projectile is taken";
}

TEST_F(LevelEndTest, RunningIntoAnUnfilledCaseKnocksBackKillsAndPassesTheLevel) {
  levels->count = 30;
  auto* runner = MakeRunner();
  levels->player = &runner->GetGameObject();
  {
    host::Runtime::ConstructionScope scope;
    host::GameObject::Create("CameraManager")->AddComponent<spine_test::FakeCameras>();
    BuildGameScene();
  }
  Frames(1);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // The game has to be in play first; otherwise the later change to LevelPassed would prove
  // nothing.
  gm->ProgressGame();
  ASSERT_EQ(gm->GameState(), GameState::Playing);

  // Capacity 1 lets one hit fill a case of the first row, while those of the second row, at 5,
  // stay unfilled.
  Area({{"LevelEndCollectorCapacities", {1, 5}}, {"LevelEndCollectorMoneyRewards", {5, 6}}});
  auto* end = MakeEnd();
  // Through the place of a filled case: nothing.
  LevelEndProjectileCollector* filled = end->Collectors()[1].Get();
  Hit(filled, 1);
  // The runner is set down in the case by hand and physics is stepped. Its own movement is
  // switched off, so nothing else moves it.
  runner->GetTransform().SetPosition(filled->GetTransform().Position() + host::Vector3(0.f, 0.4f, 0.f));
  Steps(2);
  EXPECT_FALSE(runner->IsDead());
  EXPECT_EQ(gm->GameState(), GameState::Playing);

  // Into an unfilled one of the next row: knocked back, dead, level passed, no years text.
  runner->GetTransform().SetPosition(end->Collectors()[4]->GetTransform().Position() + host::Vector3(0.f, 0.4f, 0.f));
  Steps(1);
  EXPECT_TRUE(runner->IsDead());
  // A negative multiplier means the runner is moving backwards.
  EXPECT_LT(runner->DynamicSpeedMultiplier, 0.f);
  // Dying on a case at the level end counts as passing the level, not as failing it.
  EXPECT_EQ(gm->GameState(), GameState::LevelPassed);
  EXPECT_TRUE(texts.empty());
}

TEST_F(LevelEndTest, TheFinishAfterTheLastRowEndsARunThatFilledEverything) {
  Area({{"LevelEndCollectorCapacities", {1}}, {"LevelEndCollectorMoneyRewards", {5}}});
  auto* end = MakeEnd();
  auto* runner = MakeRunner();
  // With one row the end object stands at z = 10 + 6 = 16. The runner is put straight onto it
  // without passing the row.
  runner->GetTransform().SetPosition(end->LevelEndObject()->GetTransform().Position() + host::Vector3(0.f, 0.5f, 0.f));
  Steps(1);
  EXPECT_TRUE(runner->IsDead());
}

TEST_F(LevelEndTest, APickupPaysOnceShowsGreenTextAndShrinksAway) {
  GeneralManager::Instance()->UpdateMoney(100, true);
  // MakeRunner leaves the runner at z = -50, well away from the pickup, until it is moved.
  auto* runner = MakeRunner();
  host::GameObject* g = host::Instantiate(*host::Prefabs::Find(kMoneyPickupPrefab));
  g->GetTransform().SetPosition({0.f, 0.f, 20.f});
  auto* pickup = g->GetComponent<MoneyPickup>();
  pickup->Amount = 25;
  host::Ref<host::GameObject> ref(g);

  // Something that is not the runner collects nothing.
  host::GameObject* other = host::GameObject::Create("crate");
  // The crate has a collider of the same size as the runner's and stands in the same spot, so only
  // what it is can make the difference.
  other->AddComponent<host::BoxCollider>()->SetSize(host::Vector3(0.5f));
  other->GetTransform().SetPosition({0.f, 0.4f, 20.f});
  Steps(1);
  EXPECT_TRUE(pickup->IsCollectable());
  host::DestroyImmediate(other);

  runner->GetTransform().SetPosition({0.f, 0.4f, 20.f});
  Steps(1);
  EXPECT_EQ(GeneralManager::Instance()->Money(), 125);
  Restart();  // saved at once
  // Read from the Registry after the restart, so the sum has to come from what was saved and not
  // from memory: 100 + 25.
  EXPECT_EQ(Registry::Money(), 125);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], std::make_pair(std::string("+ 25 $"), true));
  EXPECT_FALSE(pickup->IsCollectable());
  EXPECT_EQ(g->GetComponent<host::Collider>(), nullptr);

  // A second contact during the shrink does nothing.
  runner->GetTransform().SetPosition({0.f, 0.4f, -20.f});
  Steps(2);
  runner->GetTransform().SetPosition({0.f, 0.4f, 20.f});
  Steps(2);
  EXPECT_EQ(GeneralManager::Instance()->Money(), 125);
  EXPECT_EQ(texts.size(), 1u);
  // Still shrinking: the pickup outlives its payment, which is why it must refuse a second one.
  EXPECT_TRUE(ref);
  Frames(40);  // past 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(LevelEndTest, WithoutAScreenThePickupStillPaysAndVanishes) {
  // Takes away the presenter the fixture set, so there is nothing to show the text. Paying and
  // vanishing must not depend on it.
  FloatingText::SetPresenter(nullptr);
  GeneralManager::Instance()->UpdateMoney(0, true);
  auto* runner = MakeRunner();
  host::GameObject* g = host::Instantiate(*host::Prefabs::Find(kMoneyPickupPrefab));
  g->GetComponent<MoneyPickup>()->Amount = 7;
  host::Ref<host::GameObject> ref(g);
  runner->GetTransform().SetPosition({0.f, 0.4f, 0.f});
  Steps(1);
  EXPECT_EQ(GeneralManager::Instance()->Money(), 7);
  Frames(40);
  EXPECT_FALSE(ref);
}

TEST_F(LevelEndTest, APickupWithASolidColliderSaysSo) {
  host::LogCapture log;
  host::GameObject* g = host::GameObject::Create("pickup");
  // A new box collider is solid, not a trigger. It is added before the pickup so that it is there
  // when the pickup wakes.
  g->AddComponent<host::BoxCollider>();
  g->AddComponent<MoneyPickup>();
  Frames(1);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, MoneyPickup::kTriggerError));
}

TEST_F(LevelEndTest, APooledAreaComesBackInTheNextLevelEmptyAndWithoutOldPickups) {
  Area({{"LevelEndCollectorCapacities", {1, 1}}, {"LevelEndCollectorMoneyRewards", {5, 6}}});
  RegisterRoadTemplates();
  LevelObjectLibrary::SetInstance(std::make_unique<LevelObjectLibrary>(std::vector<std::string>{"LineRoad", kLevelEndId}));
  // A level with a road and a level end at endZ. The two levels differ only in that distance, so a
  // pooled area that kept its old place would show in the row positions.
  auto level = [](float endZ) {
    LevelData data;
    data.Distance = endZ;
    LevelObjectData road;
    road.T = "LineRoad";
    road.N = "line";
    data.Objects.push_back(road);
    LevelObjectData end;
    end.T = kLevelEndId;
    end.P = Vec2(0.f, endZ);
    data.Objects.push_back(end);
    return data;
  };
  const LevelData first = level(50.f);
  const LevelData second = level(80.f);

  LevelLoader::LoadLevel(&first);
  ASSERT_EQ(host::FindObjectsOfType<LevelEndProjectileCollectors>().size(), 1u);
  auto* end = host::FindObjectsOfType<LevelEndProjectileCollectors>()[0];
  host::Ref<LevelEndProjectileCollectors> ref(end);
  Hit(end->Collectors()[0].Get(), 1);   // dropped and left lying
  Frames(30);
  // Index 3 belongs to the second row. Its timers are only 0.05 s old when the level is unloaded,
  // so they are still pending when the area enters the pool.
  Hit(end->Collectors()[3].Get(), 1);   // unloaded before its pickup and switch-off
  Frames(3);
  ASSERT_EQ(Pickups().size(), 1u);

  LevelLoader::UnloadLevel();
  LevelLoader::LoadLevel(&second);
  // 1.5 s in the second level, enough for a drop or switch-off left over from the first to show.
  Frames(90);
  ASSERT_TRUE(ref);
  ASSERT_EQ(host::FindObjectsOfType<LevelEndProjectileCollectors>(), std::vector<LevelEndProjectileCollectors*>{end}) << "the pool hands the same area back";
  EXPECT_TRUE(Pickups().empty());
  // Six and not twelve: an area that comes back keeps its rows and does not build a second set.
  ASSERT_EQ(end->Collectors().size(), 6u);
  for (std::size_t i = 0; i < end->Collectors().size(); ++i) {
    LevelEndProjectileCollector* c = end->Collectors()[i].Get();
    EXPECT_TRUE(c->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(c->GetComponent<host::Collider>()->Enabled());
    EXPECT_EQ(c->Current(), 0);
    // The rows move with their area: 90 and 96 here, where the first level had them at 60 and 66.
    EXPECT_NEAR(c->GetTransform().Position().z, 80.f + 10.f + 6.f * static_cast<float>(i / 3), 1e-4f);
  }
  // The test installed the library itself, so it takes the level down and then removes the library
  // again.
  LevelLoader::UnloadLevel();
  LevelObjectLibrary::SetInstance(nullptr);
}
