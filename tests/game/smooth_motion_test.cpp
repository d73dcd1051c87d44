// The runner and its shots as the player sees them: the real game, headless, run at several
// frame rates. The runner, its looks, its shots and the camera behind it advance evenly every
// frame, and a restart draws the runner at the start in the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "e2e/real_game_fixture.h"
#include "game/frame/game_manager.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "host/camera.h"
#include "support/uneven_frames.h"

using Halvorn::GameManager;
using Halvorn::GameState;

namespace {

using uneven_frames::Spread;

// Runs a callback once in its next Update (frame code, as a button's click would).
class OnUpdate final : public host::Component {
 public:
  std::function<void()> fn;
  void Update() override {
    if (fn) std::exchange(fn, nullptr)();
  }
};

class SmoothMotionGame : public real_game::RealGameTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    ASSERT_NE(GameManager::Instance(), nullptr);
  }
  // One frame of an uneven run at about the frame rate; returns its length.
  double Frame() {
    const double dt = m_clock.Next(GetParam());
    runtime->RunFrame(dt);
    return dt;
  }
  host::Transform& Runner() { return Player().GetTransform(); }
  static host::Transform& RealCamera() { return host::Camera::Main()->GetTransform(); }

 private:
  uneven_frames::UnevenClock m_clock;
};

TEST_P(SmoothMotionGame, TheRunnerItsLooksItsShotsAndTheCameraAdvanceEvenly) {
  const int fps = GetParam();
  GameManager::Instance()->ProgressGame();
  ASSERT_EQ(GameManager::Instance()->GameState(), GameState::Playing);
  // Two seconds of running: the blend to the playing camera is over and its damping has
  // caught up with the runner's pace; the first gates are still far ahead.
  for (int i = 0; i < 2 * fps; ++i) Frame();

  host::Transform* label = &Player().EvoYearsText->GetTransform();
  // Drawn advance over frame time, each frame: how fast each one is seen to move.
  Spread runner, look, camera, shot;
  float worstDrift = 0.f;  // how fast the runner's distance ahead of the camera changes
  float runnerZ = Runner().DrawnPosition().z, labelZ = label->DrawnPosition().z, cameraZ = RealCamera().Position().z;
  struct Seen {
    float born, last;  // drawn z in its first frame and in the last one
  };
  std::map<const Halvorn::Projectile*, Seen> shots;
  for (int i = 0; i < 2 * fps; ++i) {
    const float dt = static_cast<float>(Frame());
    ASSERT_EQ(Player().DynamicSpeedMultiplier, 1.f) << "nothing slows the runner in this stretch";
    const float z = Runner().DrawnPosition().z, lz = label->DrawnPosition().z, cz = RealCamera().Position().z;
    runner.Add((z - runnerZ) / dt);
    look.Add((lz - labelZ) / dt);
    camera.Add((cz - cameraZ) / dt);
    worstDrift = std::max(worstDrift, std::fabs((z - cz) - (runnerZ - cameraZ)) / dt);
    runnerZ = z, labelZ = lz, cameraZ = cz;

    // A shot is born at rest in the runner's hand and first moves in the next physics step,
    // so it is drawn there for one step; from the frame after it set off it flies evenly.
    std::map<const Halvorn::Projectile*, Seen> now;
    for (const Halvorn::Projectile* p : host::FindObjectsOfType<Halvorn::Projectile>()) {
      const float pz = p->GetTransform().DrawnPosition().z;
      auto it = shots.find(p);
      if (it == shots.end()) {
        now[p] = {pz, pz};
        continue;
      }
      if (it->second.last > it->second.born) shot.Add((pz - it->second.last) / dt);
      now[p] = {it->second.born, pz};
    }
    shots = std::move(now);
  }
  // What rides on a drawn body moves at its speed in every frame; the damped camera eases
  // a little with the frame times.
  EXPECT_TRUE(runner.Even(0.01f)) << fps << " fps, runner: " << runner;
  EXPECT_NEAR(runner.min, 3.f, 0.03f) << "the runner's own speed";
  EXPECT_TRUE(look.Even(0.01f)) << fps << " fps, its year label: " << look;
  EXPECT_TRUE(camera.Even(0.1f)) << fps << " fps, camera: " << camera;
  EXPECT_GT(shot.frames, fps / 2) << "shots were in flight";
  EXPECT_TRUE(shot.Even(0.01f)) << fps << " fps, shots: " << shot;
  EXPECT_LT(worstDrift, 0.1f * runner.min) << fps << " fps: the runner jitters against the camera";
  // The drawn runner is never more than one physics step behind the simulated one.
  EXPECT_LE(Runner().Position().z - runnerZ, 3.f * 0.02f + 1e-4f);
  EXPECT_GE(Runner().Position().z - runnerZ, 0.f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SmoothMotionGame, testing::Values(30, 50, 60, 90, 120, 144),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

// A level restart in the middle of a run (from frame code, as a button does):
// the runner is drawn at the start in that very frame, never between the old place and it.
TEST_P(SmoothMotionGame, ARestartDrawsTheRunnerAtTheStartInTheSameFrame) {
  GameManager::Instance()->ProgressGame();
  for (int i = 0; i < GetParam(); ++i) Frame();
  const host::Vector3 before = Runner().DrawnPosition();
  ASSERT_GT(before.z, 2.f);
  auto* hook = host::GameObject::Create("Hook")->AddComponent<OnUpdate>();
  Frame();  // the hook starts
  hook->fn = [] { GameManager::Instance()->Restart(); };
  Frame();
  ASSERT_EQ(GameManager::Instance()->GameState(), GameState::MainMenu);
  const host::Vector3 start = Runner().Position();
  EXPECT_LT(start.z, 0.5f);
  EXPECT_EQ(Runner().DrawnPosition(), start) << "drawn at the start in the frame of the load";
  EXPECT_EQ(Player().EvoYearsText->GetTransform().DrawnPosition(), Player().EvoYearsText->GetTransform().Position());

  // Off again: the first frames move on from the start, not back from where it was.
  GameManager::Instance()->ProgressGame();
  float z = start.z;
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_GE(Runner().DrawnPosition().z, z);
    EXPECT_LE(Runner().DrawnPosition().z, z + 3.f * 0.02f * 2.f);
    z = Runner().DrawnPosition().z;
  }
}

}  // namespace
