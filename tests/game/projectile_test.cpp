/*
 * Flies projectiles through fixed physics steps and checks when they vanish and what a collector
 * in their path is told. Projectiles come from the creator, move a fixed distance per step and
 * look along that distance for the nearest collider. Removal is deferred to the end of the frame,
 * so the tests hold weak references and run a step or frame before expecting them to be empty. The
 * fixture supplies the templates and looks, and its walls record their hits.
 */
#include "game/gameplay/projectile.h"

#include "game/gameplay/projectile_view.h"
#include "game/gameplay/temporary_projectile_creator.h"
#include "host/log.h"
#include "projectile_fixture.h"

using Halvorn::Projectile;
using Halvorn::TemporaryProjectileCreator;
using projectile_test::ProjectileTest;

namespace {

// Searches for a part of the text at any log level.
bool Logged(const host::LogCapture& log, const std::string& text) {
  for (const auto& e : log.Entries())
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(ProjectileTest, ASpeedTenRangeTenShotFliesFiftyStepsAndGoesInTheFiftyFirst) {
  Projectile* p = TemporaryProjectileCreator::GetProjectile({0, 1, 0}, {0, 0, 10}, 10.f, 0);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->ProjectileView(), nullptr);
  EXPECT_TRUE(p->ProjectileView()->GetTransform().IsChildOf(p->GetTransform()));
  EXPECT_NEAR(p->ProjectileView()->GetTransform().LocalEulerAngles().y, 180.f, 0.01f);
  // Turns empty when the projectile is destroyed, whereas the plain pointer would dangle.
  host::Ref<Projectile> ref(p);
  Steps(50);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(ref->Position().z, 10.f, 1e-3f);
  // A collector just ahead: the 51st step removes the projectile before its ray is cast.
  auto* wall = Wall(10.1f);
  Steps(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(wall->hits.empty());
}

TEST_F(ProjectileTest, AHitIsReportedFromTheStepsStartWithTheLookAndItsLevelEndValue) {
  struct Case {
    bool destroy;
    int look;
  };
  for (Case c : {Case{true, 0}, Case{false, 2}}) {
    SCOPED_TRACE(c.destroy);
    auto* wall = Wall(1.1f);
    wall->destroy = c.destroy;
    host::Ref<Projectile> p = TemporaryProjectileCreator::GetProjectile({0, 0, 0}, {0, 0, 10}, 100.f, c.look);
    Steps(8);  // 0.2 per step: the ray over the sixth step (1.0 -> 1.2) meets the wall
    if (c.destroy) {
      ASSERT_EQ(wall->hits.size(), 1u);
      EXPECT_FALSE(p);
    } else {
      // Left in flight, it flies on through and is reported in each step whose ray meets it.
      ASSERT_GE(wall->hits.size(), 1u);
      ASSERT_TRUE(p);
      // Eight steps of 0.2 give 1.6: the hit did not slow or stop the flight.
      EXPECT_NEAR(p->Position().z, 1.6f, 1e-3f);
    }
    // The reported position is where the step began, 1.0, and not the wall's face at 1.05.
    EXPECT_NEAR(wall->hits[0].position.z, 1.0f, 1e-3f);
    EXPECT_EQ(wall->hits[0].index, c.look);
    EXPECT_EQ(wall->hits[0].value, c.look + 1);
    // The wall must be gone before the next case puts one in the same place, and a projectile left
    // in flight is returned by hand. The step afterwards lets both removals land.
    host::Destroy(&wall->GetGameObject());
    if (p) TemporaryProjectileCreator::ReturnProjectile(p.Get());
    Steps(1);
  }
}

TEST_F(ProjectileTest, OnlyTheNearestColliderCounts) {
  Wall(1.1f, false);  // a blocker that collects nothing stands in front
  // Its front face is at 1.10, behind the blocker's at 1.05. Both lie within the sixth step's ray
  // from 1.0 to 1.2, so only distance decides.
  auto* behind = Wall(1.15f);
  host::Ref<Projectile> p = TemporaryProjectileCreator::GetProjectile({0, 0, 0}, {0, 0, 10}, 100.f, 0);
  Steps(6);
  EXPECT_TRUE(behind->hits.empty());
  EXPECT_TRUE(p) << "no physical collision with the blocker";
}

TEST_F(ProjectileTest, AProjectileReturnedInOneStepIsNotSteppedAgainInTheSameFrame) {
  auto* wall = Wall(0.1f);
  wall->destroy = true;
  host::Ref<Projectile> p = TemporaryProjectileCreator::GetProjectile({0, 0, 0}, {0, 0, 10}, 100.f, 0);
  auto* second = Wall(0.35f);  // would be met in the next step if the projectile flew on
  // The first step covers 0 to 0.2 and hits. The projectile still exists for the other four steps,
  // as removal waits for the end of the frame, and must ignore them or it would meet the second
  // wall between 0.2 and 0.4.
  runtime->RunFrame(0.1);      // five fixed steps in one frame
  EXPECT_EQ(wall->hits.size(), 1u);
  EXPECT_TRUE(second->hits.empty());
  EXPECT_FALSE(p);
  // Returning twice is harmless.
  EXPECT_EQ(Count(), 0);
}

TEST_F(ProjectileTest, ReturningAProjectileWithoutALookLogsTheKnownError) {
  Projectile* p = TemporaryProjectileCreator::GetProjectile({0, 0, 0}, {0, 0, 1}, 100.f, 0);
  host::DestroyImmediate(&p->ProjectileView()->GetGameObject());
  host::LogCapture log;
  host::Ref<Projectile> ref(p);
  TemporaryProjectileCreator::ReturnProjectile(p);
  // The pointer is still valid here because no frame has run since the first return.
  TemporaryProjectileCreator::ReturnProjectile(p);  // a second call does nothing
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Logged(log, "will figure out why this happens later"));
}

TEST_F(ProjectileTest, WithoutLooksNoProjectileIsMadeAndNothingCrashes) {
  UseLooks({});
  host::LogCapture log;
  EXPECT_EQ(TemporaryProjectileCreator::GetProjectile({0, 0, 0}, {0, 0, 10}, 10.f, 0), nullptr);
  EXPECT_EQ(TemporaryProjectileCreator::GetProjectileView(2), nullptr);
  EXPECT_TRUE(Logged(log, "Invalid prefabIndex:2"));
  EXPECT_EQ(Count(), 0);
}

TEST_F(ProjectileTest, LooseLooksComeAndGo) {
  Halvorn::ProjectileView* view = TemporaryProjectileCreator::GetProjectileView(3);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ProjectileType, Halvorn::ProjectileType::CyptoCoin);
  EXPECT_EQ(view->GetTransform().Parent(), nullptr);
  view->GetTransform().SetLocalScale(host::Vector3(3.f));
  host::Ref<Halvorn::ProjectileView> ref(view);
  TemporaryProjectileCreator::ReturnProjectileView(view);
  // The scale is reset during the return itself. The view can still be read because it is
  // destroyed only in the frame below.
  EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 1.f);
  Frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
