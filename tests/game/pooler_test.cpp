/*
 * Exercises an object pool of cubes through a simulated host, driven frame by frame with queued
 * keys and clicks. A counting subclass drives the pool directly and shows when a new element is
 * really made, while a spawner component covers the route from key press to cube to release.
 * InitPool has to run before the pool is used; the spawner does that during its first frame.
 * Released cubes stay in the scene but inactive, and destruction lands at the end of a frame, so
 * counts are read after a frame has run. The last test covers tween helpers instead, and needs
 * none of the pool.
 */
#include "game/frame/cube_prefab_example.h"
#include "game/frame/cube_spawner_example.h"
#include "game/frame/pooler_base.h"
#include "game/frame/tween_helper.h"
#include "game/frame/virtual_camera_extensions.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/physics.h"
#include "host/random.h"
#include "host/text.h"
#include "host/time.h"
#include "host/tween.h"
#include "host/virtual_camera.h"

#include <functional>
#include <string>
#include <vector>

#include "support/host_fixture.h"

using namespace Halvorn;

namespace {

host::Prefab CubeTemplate() {
  return host::Prefab{"Cube", [](host::GameObject& root) {
                        root.AddComponent<CubePrefabExample>();
                        root.AddComponent<host::BoxCollider>();
                      }};
}

// Counts the hooks that the pool reaches through the virtual calls.
class CountingPooler : public PoolerBase<CubePrefabExample> {
 public:
  // Rises when the pool has to make an element. A Get served from a released one leaves it alone,
  // which is how reuse is told apart from creation.
  int creates = 0;
  using PoolerBase::Get;

 protected:
  // Counts, then hands over to the base so that the real copy is still made; the pool gets exactly
  // what it would get without the counter.
  CubePrefabExample* CreateSetup() override {
    ++creates;
    return PoolerBase::CreateSetup();
  }
};

class PoolerTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // A fixed seed makes the drawn spawn positions the same in every run.
    host::Random::Seed(5);
  }
  // The template must be set before the frame runs, because the pool is built from it in that
  // frame.
  CubeSpawnerExample* MakeSpawner() {
    auto* spawner = host::GameObject::Create("Spawner")->AddComponent<CubeSpawnerExample>();
    spawner->m_CubePrefab = CubeTemplate();
    Frames(1);  // Start builds the pool
    return spawner;
  }
  // Passing true takes in inactive objects as well. Without it, cubes resting in the pool would be
  // missed and the count after a release would be too low.
  static int LiveCubes() { return static_cast<int>(host::FindObjectsOfType<CubePrefabExample>(true).size()); }
};

TEST_F(PoolerTest, EveryUseBeforeInitPoolIsAnInvalidOperation) {
  auto* pooler = host::GameObject::Create("P")->AddComponent<CountingPooler>();
  auto* stray = host::GameObject::Create("Stray")->AddComponent<CubePrefabExample>();
  // The calls are wrapped so that each one runs inside the try block below. The stray cube is a
  // real component, so Release fails for want of a pool and not because of a bad argument.
  const std::vector<std::function<void()>> uses = {[&] { pooler->Pool(); }, [&] { pooler->Get(); },
                                                   [&] { pooler->Release(stray); }};
  for (const auto& use : uses) {
    // Caught by hand because the message is checked too. An exception of another type escapes the
    // loop and fails the test.
    try {
      use();
      ADD_FAILURE() << "no error";
    } catch (const InvalidOperationError& e) {
      EXPECT_STREQ(e.what(), "You need to call InitPool before using it.");
    }
  }
}

TEST_F(PoolerTest, SpawnerKeepsTwentyAndDestroysTheRest) {
  CubeSpawnerExample* spawner = MakeSpawner();
  // Two frames per press let each key be handled before the next is queued. 25 presses give 25
  // live cubes, five more than the pool will later keep.
  for (int i = 0; i < 25; ++i) {
    platform->QueueKey(host::Key::Space);
    Frames(2);
  }
  std::vector<CubePrefabExample*> cubes = host::FindObjectsOfType<CubePrefabExample>(true);
  ASSERT_EQ(cubes.size(), 25u);
  for (auto* cube : cubes) {
    EXPECT_TRUE(cube->GetGameObject().ActiveSelf());
    EXPECT_EQ(cube->Pooler.Get(), spawner);
    const float y = cube->GetGameObject().GetTransform().Position().y;
    // The cast drops the fraction, so the last comparison holds for whole numbers alone: 3 stays 3
    // and passes, while 3.5 becomes 3 and fails.
    EXPECT_TRUE(y >= -2.f && y <= 4.f && y == static_cast<float>(static_cast<int>(y))) << y;
  }
  // The pool has room for 20 inactive cubes. The other five are destroyed, so the old pointers
  // must not be read after the next frame and the list is fetched again.
  for (auto* cube : cubes) spawner->Release(cube);
  Frames(1);  // destruction lands at the end of the frame
  cubes = host::FindObjectsOfType<CubePrefabExample>(true);
  EXPECT_EQ(cubes.size(), 20u);
  for (auto* cube : cubes) EXPECT_FALSE(cube->GetGameObject().ActiveSelf());
  EXPECT_EQ(spawner->Pool().CountInactive(), 20);
}

TEST_F(PoolerTest, GetAfterReleaseReusesWithoutCreating) {
  auto* pooler = host::GameObject::Create("P")->AddComponent<CountingPooler>();
  pooler->InitPool(CubeTemplate(), 10, 20, true, nullptr);
  CubePrefabExample* first = pooler->Get();
  ASSERT_NE(first, nullptr);
  pooler->Release(first);
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  // The same pointer comes back, switched on again, and the counter stays at 1 over both calls.
  EXPECT_EQ(pooler->Get(), first);
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  EXPECT_EQ(pooler->creates, 1);
}

TEST_F(PoolerTest, NewElementsGoUnderTheDefaultParent) {
  host::GameObject* parent = host::GameObject::Create("Parent");
  auto* pooler = host::GameObject::Create("P")->AddComponent<CountingPooler>();
  pooler->InitPool(CubeTemplate(), 1, 1, true, &parent->GetTransform());
  EXPECT_EQ(pooler->Get()->GetGameObject().GetTransform().Parent(), &parent->GetTransform());
}

TEST_F(PoolerTest, DoubleReleaseThrowsOnlyWithTheCheck) {
  // A new pooler for each pass keeps the double entry of one pass out of the count of the other.
  for (bool check : {true, false}) {
    auto* pooler = host::GameObject::Create("P")->AddComponent<CountingPooler>();
    pooler->InitPool(CubeTemplate(), 10, 20, check, nullptr);
    CubePrefabExample* cube = pooler->Get();
    pooler->Release(cube);
    if (check)
      EXPECT_THROW(pooler->Release(cube), host::ObjectPoolError);
    else
      EXPECT_NO_THROW(pooler->Release(cube));
    // With the check, the throw comes before the cube is stored again, so the count stays 1.
    // Without it the same cube lies in the pool twice and the count is 2.
    EXPECT_EQ(pooler->Pool().CountInactive(), check ? 1 : 2);
  }
}

TEST_F(PoolerTest, BrokenTemplatesAndDeadElementsHandOutNothingStale) {
  host::LogCapture log;
  auto* pooler = host::GameObject::Create("P")->AddComponent<CountingPooler>();
  // A template that adds no component gives Get nothing to return: the result is null with a
  // logged error, and the copy already made has to be removed.
  pooler->InitPool(host::Prefab{"Empty", [](host::GameObject&) {}}, 1, 5, true, nullptr);
  EXPECT_EQ(pooler->Get(), nullptr);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "carries no pooled component"));
  Frames(1);
  EXPECT_EQ(host::FindObject("Empty"), nullptr) << "the useless copy is not left behind";

  // Calling InitPool again on the same pooler replaces the broken template, so the next Get works.
  pooler->InitPool(CubeTemplate(), 1, 5, true, nullptr);
  CubePrefabExample* cube = pooler->Get();
  pooler->Release(cube);
  // Immediate destruction leaves the pool holding an entry for an object that is gone. The next
  // Get must pass over it and return a live, active cube.
  host::DestroyImmediate(&cube->GetGameObject());  // killed behind the pool's back
  CubePrefabExample* fresh = pooler->Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->GetGameObject().ActiveSelf());
  // Releasing null is refused with a log entry and does not throw.
  pooler->Release(nullptr);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "refused to release"));
}

TEST_F(PoolerTest, PressingTheCubeReleasesIt) {
  host::GameObject* camObject = host::GameObject::Create("Camera");
  camObject->SetTag("MainCamera");
  auto* camera = camObject->AddComponent<host::Camera>();
  CubeSpawnerExample* spawner = MakeSpawner();
  platform->QueueKey(host::Key::Space);
  Frames(2);
  auto cubes = host::FindObjectsOfType<CubePrefabExample>(true);
  ASSERT_EQ(cubes.size(), 1u);
  host::Transform& t = cubes[0]->GetGameObject().GetTransform();
  // The cube is put at a known place ahead of the camera, so the clicks do not depend on where it
  // was spawned.
  t.SetPosition({0.f, 0.f, 10.f});
  Steps(1);
  const host::Vector3 screen = camera->WorldToScreenPoint(t.Position(), host::Input::ScreenWidth(), host::Input::ScreenHeight());
  // The miss has to come first: once the cube is hit it is inactive, and a miss could no longer be
  // told from a hit.
  platform->QueueClick({screen.x + 200.f, screen.y});  // beside the cube: nothing happens
  Frames(2);
  EXPECT_TRUE(cubes[0]->GetGameObject().ActiveSelf());
  platform->QueueClick({screen.x, screen.y});
  Frames(2);
  EXPECT_FALSE(cubes[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(spawner->Pool().CountInactive(), 1);
}

// The three float tweens run from the value as it stands to the end value, with the defaults.
TEST_F(PoolerTest, FloatTweensMoveTheirValues) {
  host::Tweens::SetDefaultEase(host::Ease::Linear);
  auto* text = host::GameObject::Create("Text")->AddComponent<host::Text>();
  auto* cam = host::GameObject::Create("VCam")->AddComponent<host::VirtualCamera>();
  // Start value, tween and reading are stored as functions because the start must be set just
  // before the tween is made.
  struct Case {
    const char* name;
    std::function<void()> setStart;
    std::function<host::Tween()> make;
    std::function<float()> read;
    float start, end;
  };
  const std::vector<Case> cases = {
      {"font size", [&] { text->SetFontSize(86.f); }, [&] { return TweenHelper::TweenFontSize(*text, 100.f, 1.f); },
       [&] { return text->FontSize(); }, 86.f, 100.f},
      {"time scale", [] { host::Time::SetTimeScale(1.f); }, [] { return TweenHelper::TweenTimeScale(2.f, 1.f); },
       [] { return host::Time::TimeScale(); }, 1.f, 2.f},
      {"field of view", [&] { cam->fieldOfView = 40.f; },
       [&] { return VirtualCameraExtensions::TweenFieldOfView(*cam, 60.f, 1.f); }, [&] { return cam->fieldOfView; },
       40.f, 60.f},
  };
  for (const Case& c : cases) {
    c.setStart();
    // Unscaled time keeps the time scale case from speeding up its own tween as the scale climbs
    // from 1 to 2.
    host::Tween tween = c.make().SetUnscaledTime();
    EXPECT_TRUE(tween.IsActive()) << c.name;
    runtime->RunFrame(0.25);
    runtime->RunFrame(0.25);
    const float mid = c.read();
    EXPECT_GT(mid, c.start) << c.name;
    EXPECT_LT(mid, c.end) << c.name;
    // Half a second of the one-second tween has been run so far. Four more quarters bring the
    // total to 1.5 seconds, past the end, so the value must rest exactly on its target.
    for (int i = 0; i < 4; ++i) runtime->RunFrame(0.25);
    EXPECT_FLOAT_EQ(c.read(), c.end) << c.name;
    EXPECT_FALSE(tween.IsActive()) << c.name;
  }
  // The time scale is global and the second case left it at 2.
  host::Time::SetTimeScale(1.f);
  // A tween with a target ends with it, and killing by target reaches it.
  VirtualCameraExtensions::TweenFieldOfView(*cam, 90.f, 5.f);
  // The count is 1 because the earlier field of view tween on this camera has already finished.
  EXPECT_EQ(host::Tweens::KillTweensOf(*cam), 1);
  auto size = TweenHelper::TweenFontSize(*text, 10.f, 5.f);
  // The tween lasts five seconds, so after a single frame it can be inactive only because its text
  // is gone.
  host::DestroyImmediate(&text->GetGameObject());
  Frames(1);
  EXPECT_FALSE(size.IsActive());
}

}  // namespace
