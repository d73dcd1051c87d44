// Obstacles (knock-back, days, text, kill, disarming listeners), the knock-back curve of a
// running character, speed bands and their knock-back window, and the contact recorder.
#include <gtest/gtest.h>

#include "game/gameplay/band.h"
#include "game/gameplay/collision_listener.h"
#include "game/gameplay/obstacle_motion.h"
#include "gate_fixture.h"
#include "host/time.h"

#include <algorithm>
#include <cmath>

using namespace Halvorn;
using gates_test::GatesTest;

namespace {
// The lowest value the runner's days can take: 1830 years of 365 days, or 667,950. A float of this
// size still holds whole days exactly, so sums such as kFloor + 970 lose nothing.
constexpr float kFloor = 1830.f * 365.f;

class ObstacleTest : public GatesTest {
 protected:
  // The obstacle keeps its default data unless the test calls SetObstacleData before the runner
  // enters the trigger box.
  Obstacle* MakeObstacle(float z) {
    host::GameObject* o = host::GameObject::Create("obstacle");
    o->GetTransform().SetPosition(host::Vector3(0.f, 0.5f, z));
    auto* box = o->AddComponent<host::BoxCollider>();
    box->SetTrigger(true);
    return o->AddComponent<Obstacle>();
  }
  Band* MakeBand(float z, float speedEffect) {
    host::GameObject* o = host::GameObject::Create("band");
    o->SetActive(false);  // data first, as the loader does
    o->GetTransform().SetPosition(host::Vector3(0.f, 0.5f, z));
    auto* data = AddLevelObjectSerialization<BandData>(*o);
    data->SpeedEffect = speedEffect;
    data->Length = 4.f;
    data->Width = 2.f;
    auto* box = o->AddComponent<host::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(host::Vector3(2.f, 1.f, 4.f));
    host::GameObject* look = host::GameObject::Create("look", &o->GetTransform());
    auto* view = look->AddComponent<BandView>();
    view->FastBand = host::GameObject::Create("fast", &look->GetTransform());
    view->SlowBand = host::GameObject::Create("slow", &look->GetTransform());
    auto* band = o->AddComponent<Band>();
    // The view has to be linked before the band is activated: tests read the chosen look and the
    // scale as soon as this returns, with no step between.
    band->View = view;
    o->SetActive(true);
    return band;
  }
};
}  // namespace

TEST_F(ObstacleTest, DefaultObstacleKnocksBackAndTakesAYearWithARedText) {
  runner->SetEvoDays(kFloor + 1000.f);
  MakeObstacle(0.f);
  // Moves game time away from 0, so a knock-back time that was never written could not pass the
  // check below as 0.
  Steps(10);
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, -2.f);
  EXPECT_FLOAT_EQ(runner->LastObstacleKnockBack, host::Time::GameTime());
  EXPECT_FLOAT_EQ(runner->EvoDays(), kFloor + 1000.f - 365.f);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], std::make_pair(std::string("- 1 years"), false));
  // Every new entry acts again.
  RunnerAway();
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  EXPECT_FLOAT_EQ(runner->EvoDays(), kFloor + 1000.f - 730.f);
  EXPECT_EQ(texts.size(), 2u);
}

// The text reports what the obstacle takes, not what the runner loses: a year is taken from
// 667,950 days, the floor holds the result there, and "- 1 years" appears all the same.
TEST_F(ObstacleTest, AtTheFloorTheTextStillShowsAndTheDaysStay) {
  runner->SetEvoDays(kFloor);
  MakeObstacle(0.f);
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  EXPECT_FLOAT_EQ(runner->EvoDays(), kFloor);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].first, "- 1 years");
}

// Days, kill and knock-back act independently. A loss shows a text and a gain or zero does not:
// -30 gives 970 days above the floor and one text, 500 gives 1500 and none.
TEST_F(ObstacleTest, ArmingVariants) {
  struct Case {
    int days;
    bool kill, knockBack;
    float multiplier, daysAfter;
    bool dead;
    size_t textCount;
  };
  const Case cases[] = {
      {500, false, false, 1.f, kFloor + 1500.f, false, 0},  // a bonus zone adds silently
      {0, false, true, -2.f, kFloor + 1000.f, false, 0},
      {-30, false, false, 1.f, kFloor + 970.f, false, 1},
      // Dead stays dead until the level unloads, so the kill cases come last.
      {0, true, false, 1.f, kFloor + 1000.f, true, 0},      // kill only
      {0, true, true, -2.f, kFloor + 1000.f, true, 0},      // the level-end cases
  };
  // Earlier obstacles stay in the scene, so each case is placed 10 units further on to be the only
  // one the runner touches.
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    texts.clear();
    runner->SetEvoDays(kFloor + 1000.f);
    // A knock-back leaves the multiplier at -2, which would carry over into the next case.
    runner->DynamicSpeedMultiplier = 1.f;
    Obstacle* o = MakeObstacle(z);
    o->SetObstacleData(c.days, c.kill, c.knockBack);
    RunnerTo(host::Vector3(0.f, 0.5f, z));
    EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, c.multiplier);
    EXPECT_FLOAT_EQ(runner->EvoDays(), c.daysAfter);
    EXPECT_EQ(runner->IsDead(), c.dead);
    EXPECT_EQ(texts.size(), c.textCount);
    RunnerAway();
    z += 10.f;
  }
}

TEST_F(ObstacleTest, KnockBackListenerThatDisarmsMakesAPureKnockBack) {
  runner->SetEvoDays(kFloor + 1000.f);
  Obstacle* o = MakeObstacle(0.f);
  o->SetObstacleData(-365, true, true);
  // The listener runs after the knock-back is applied but before days and kill are read. Changing
  // the data here therefore cancels the lost year and the death, while the -2 stays. Moving the
  // notification behind those reads would break listeners that rely on this.
  o->PlayerKnockedBack.Add([o] { o->SetObstacleData(0, false, false); });
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, -2.f);
  EXPECT_FLOAT_EQ(runner->EvoDays(), kFloor + 1000.f);
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(runner->IsDead());
}

TEST_F(ObstacleTest, KnockBackCurveOfARunningCharacter) {
  // The other tests in this class place the runner by hand. Here its own update has to run,
  // because that is what moves it and brings the multiplier back from -2 towards forward speed.
  runner->SetEnabled(true);
  runner->GetTransform().SetPosition(host::Vector3(0.f, 0.5f, -1.f));
  runner->SetFireRate(0.f);  // no shots
  MakeObstacle(0.f);
  std::vector<float> zs;
  bool knocked = false;
  // 400 steps of 0.02 s are 8 s, enough to reach the obstacle one unit ahead, be thrown back and
  // run forward again.
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    zs.push_back(runner->GetTransform().Position().z);
    if (runner->DynamicSpeedMultiplier < 0.f) knocked = true;
  }
  ASSERT_TRUE(knocked);
  // Backwards for a while after the knock-back, forward again later.
  std::size_t lowest = 0;
  for (std::size_t i = 0; i < zs.size(); ++i)
    if (zs[i] < zs[lowest]) lowest = i;
  // Index 0 would mean the runner never got behind its first recorded position, so the knock-back
  // must carry it back past where it started.
  EXPECT_GT(lowest, 0u);
  EXPECT_LT(zs[lowest], zs[0]);
  EXPECT_GT(zs.back(), zs[lowest]);
  EXPECT_GT(runner->DynamicSpeedMultiplier, 0.f);
}

// The multiplier is 1 plus the effect, with no lower limit: -0.5 gives 0.5, -1 stops the runner
// and -1.5 drives it backwards at -0.5. The fast look covers every effect from 0 up, so a neutral
// band looks fast too.
TEST_F(ObstacleTest, BandsSetTheSpeedOutsideTheKnockBackWindow) {
  const struct {
    float effect;
    float multiplier;
    bool fastLook;
  } cases[] = {{0.5f, 1.5f, true}, {-0.5f, 0.5f, false}, {0.f, 1.f, true}, {-1.f, 0.f, false}, {-1.5f, -0.5f, false}};
  float z = 0.f;
  Steps(100);  // 2 s of game time, past the window of a knock-back at 0
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    Band* band = MakeBand(z, c.effect);
    EXPECT_EQ(band->View->FastBand->ActiveSelf(), c.fastLook);
    EXPECT_EQ(band->View->SlowBand->ActiveSelf(), !c.fastLook);
    // Width goes to x and length to z, while the height stays 1.
    EXPECT_EQ(band->View->GetTransform().LocalScale(), host::Vector3(2.f, 1.f, 4.f));
    // No case yields 7, so a band that failed to write the multiplier would be noticed, even the
    // neutral one that writes 1.
    runner->DynamicSpeedMultiplier = 7.f;
    RunnerTo(host::Vector3(0.f, 0.5f, z));  // enter
    Steps(1);                               // stay
    EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, c.multiplier);
    RunnerAway();
    z += 10.f;
  }
}

TEST_F(ObstacleTest, BandLeavesARecentKnockBackAlone) {
  MakeBand(0.f, 0.5f);
  // Puts the knock-back at about 1 s instead of 0, so the window has to be measured from the
  // stored time and not from the start of the game.
  Steps(50);
  runner->LastObstacleKnockBack = host::Time::GameTime();
  runner->DynamicSpeedMultiplier = -2.f;
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  // 1.5 s of steps: the multiplier is left alone throughout (strictly more is needed).
  for (int i = 0; i < 74; ++i) {
    Steps(1);
    ASSERT_FLOAT_EQ(runner->DynamicSpeedMultiplier, -2.f) << i;
  }
  Steps(2);
  EXPECT_FLOAT_EQ(runner->DynamicSpeedMultiplier, 1.5f);
}

// Each list covers one step only. A contact is in the enter list for the step it begins, in the
// stay list while it lasts and in the exit list for the step it ends, so a reader that skips a
// step misses entries.
TEST_F(ObstacleTest, CollisionListenerKeepsTheLastStepsContacts) {
  Obstacle* o = MakeObstacle(0.f);
  auto* listener = o->GetGameObject().AddComponent<CollisionListener>();
  RunnerTo(host::Vector3(0.f, 0.5f, 0.f));
  ASSERT_EQ(listener->TriggerEnter.size(), 1u);
  EXPECT_EQ(listener->TriggerEnter[0].Get(), runner->GetGameObject().GetComponent<host::Collider>());
  Steps(1);
  EXPECT_TRUE(listener->TriggerEnter.empty());
  EXPECT_EQ(listener->TriggerStay.size(), 1u);
  RunnerAway();
  EXPECT_EQ(listener->TriggerExit.size(), 1u);
  EXPECT_TRUE(listener->TriggerStay.empty());
}

// --- obstacle motions ---------------------------------------------------------------------

namespace {
// The z angle of a rotation, in -180 .. 180 degrees.
float SignedZ(const host::Vector3& eulerDegrees) { return std::remainder(eulerDegrees.z, 360.f); }

class ObstacleMotionTest : public GatesTest {
 protected:
  // A part made inactive, set up, then woken, as a template builds it.
  template <class Motion, class Setup>
  Motion* MakePart(host::Vector3 localPosition, Setup setup) {
    host::GameObject* root = host::GameObject::Create("root");
    // The root stands away from the origin so that local and world positions differ: a part at
    // local z 2 is at world z 32.
    root->GetTransform().SetPosition({0.f, 0.f, 30.f});
    host::GameObject* part = host::GameObject::Create("part", &root->GetTransform());
    part->SetActive(false);
    part->GetTransform().SetLocalPosition(localPosition);
    auto* motion = part->AddComponent<Motion>();
    // The fields have to be set before activation, because a motion takes its start pose from
    // them: the axe is at +55 degrees and the block at x 1.5 before a single frame has run.
    setup(*motion);
    part->SetActive(true);
    return motion;
  }
  // About 60 frames a second, adding up to exactly `seconds`.
  void Seconds(float seconds) {
    // Rounding changes the frame length, not the total: a quarter swing of 0.2875 s becomes 17
    // frames of about 0.0169 s. The minimum of one avoids a division by zero for very short times.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.f)));
    runtime->RunFrames(frames, static_cast<double>(seconds) / frames);
  }
};
}  // namespace

TEST_F(ObstacleMotionTest, AxeSwingsBetweenItsAnglesInOnePointOneFiveSecondsASwing) {
  auto* axe = MakePart<AxeObstacle>({0.f, 4.f, 0.f}, [](AxeObstacle& a) { a.m_MaxAngle = 55.f; });
  host::Transform& t = axe->GetTransform();
  EXPECT_NEAR(SignedZ(t.EulerAngles()), 55.f, 0.01f) << "starts at +max";
  Seconds(AxeObstacle::kSwingSeconds / 2.f);
  EXPECT_NEAR(SignedZ(t.EulerAngles()), 0.f, 1.f) << "half way, eased in and out";
  Seconds(AxeObstacle::kSwingSeconds / 4.f);
  const float threeQuarters = SignedZ(t.EulerAngles());
  // At three quarters of the time InOutCubic has covered 0.9375 of the way, so the angle is 55 -
  // 110 * 0.9375, about -48 degrees. A linear swing would be at -27.5 and fail.
  EXPECT_LT(threeQuarters, -40.f) << "InOutCubic: most of the way after three quarters of the time";
  Seconds(AxeObstacle::kSwingSeconds / 4.f);
  EXPECT_NEAR(SignedZ(t.EulerAngles()), -55.f, 1.f) << "one swing";
  Seconds(AxeObstacle::kSwingSeconds);
  EXPECT_NEAR(SignedZ(t.EulerAngles()), 55.f, 1.f) << "and back, forever";
  EXPECT_NEAR(t.EulerAngles().x, 0.f, 0.01f);
}

TEST_F(ObstacleMotionTest, SlidingBlockPassesBetweenItsXsInPointFourSecondsEasedIn) {
  auto* mover = MakePart<ObstacleMover>({0.3f, 0.6f, 2.f}, [](ObstacleMover& m) {
    m.m_MinX = -1.5f;
    m.m_MaxX = 1.5f;
  });
  host::Transform& t = mover->GetTransform();
  // The block jumps from its placed x of 0.3 to the maximum; y and z keep their placed values
  // throughout, as the last checks show.
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.5f) << "starts at max x";
  Seconds(ObstacleMover::kPassSeconds / 2.f);
  // 0.5 to the fourth power is 0.0625, so of the 3 units between the ends only 0.1875 is covered
  // and x is about 1.31.
  EXPECT_NEAR(t.LocalPosition().x, 1.5f - 3.f * 0.0625f, 0.02f) << "InQuart: a sixteenth of the way at half time";
  Seconds(ObstacleMover::kPassSeconds / 2.f);
  EXPECT_NEAR(t.LocalPosition().x, -1.5f, 0.02f);
  Seconds(ObstacleMover::kPassSeconds);
  EXPECT_NEAR(t.LocalPosition().x, 1.5f, 0.02f) << "and back";
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 0.6f);
  EXPECT_FLOAT_EQ(t.LocalPosition().z, 2.f);
}

TEST_F(ObstacleMotionTest, SpinnerTurnsAboutItsZAxisWithGameTime) {
  auto* rotor = MakePart<ObstacleRotator>({0.f, 1.2f, 0.f}, [](ObstacleRotator& r) { r.m_RotationAmount = 120.f; });
  host::Transform& t = rotor->GetTransform();
  Seconds(0.5f);
  EXPECT_NEAR(SignedZ(t.LocalEulerAngles()), 60.f, 0.5f);
  // Frames go on while game time stands still, so a rotor driven by real time or by a frame count
  // would turn past 60 degrees here.
  host::Time::SetTimeScale(0.f);
  Seconds(0.5f);
  EXPECT_NEAR(SignedZ(t.LocalEulerAngles()), 60.f, 0.5f) << "stopped with game time";
  host::Time::SetTimeScale(1.f);
  Seconds(0.25f);
  // 120 degrees a second for 0.5 s and then 0.25 s make 60 + 30; the paused half second is not
  // caught up.
  EXPECT_NEAR(SignedZ(t.LocalEulerAngles()), 90.f, 0.5f);
}
