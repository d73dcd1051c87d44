// Level 1 as a player meets it in the window: the real start-up on the window platform (drawn
// offscreen), driven only by mouse events pushed into SDL's queue, on a fixed 1/60 s clock. A
// click starts the run, drags with the button held steer through the gates into the briefcases,
// and the level is passed. With LUMENRUSH_SHOT_DIR set, the moments a player would look at are
// saved there as PNGs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../game/auto_player.h"
#include "game/content/game_ui.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/game_setup.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/projectile.h"
#include "game/gameplay/swipe_input.h"
#include "game/interface/gui_manager.h"
#include "game/levels/game_resources.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object_library.h"
#include "game/levels/level_repository.h"
#include "game/levels/pack_level_service.h"
#include "host/application.h"
#include "host/camera.h"
#include "host/virtual_camera.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/rect_transform.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "real_game_fixture.h"
#include "support/offscreen_support.h"
#include "support/scene_search.h"
#include "windowed_game_fixture.h"

using Halvorn::GameManager;
using Halvorn::GameState;

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

using testing_support::FindByName;

using real_game::ResetGameSingletons;

class WindowedPlay : public real_game::WindowedGameTest {
 protected:
  WindowedPlay() : WindowedGameTest(kWidth, kHeight) {}
  void SetUp() override {
    WindowedGameTest::SetUp();
    if (const char* dir = std::getenv("LUMENRUSH_SHOT_DIR"); dir && *dir) {
      m_shots = dir;
      std::filesystem::create_directories(m_shots);
    }
  }
  GameManager& Game() { return *GameManager::Instance(); }
  Halvorn::PlayerCharacter& Player() {
    return *Halvorn::LevelLoader::LoadedLevel()->Player()->GetComponent<Halvorn::PlayerCharacter>();
  }
  float PlayerZ() { return Player().GetTransform().Position().z; }

  // Mouse events in window coordinates (origin top-left), as SDL reports a real mouse.
  static void PushButton(Uint32 type, float x, float y) { offscreen::PushMouseButton(type, x, y); }
  static void PushMotion(float x, float y, float dx) { offscreen::PushMouseMotion(x, y, dx); }

  // A drag with the button held that moves the runner towards world x.
  void SteerTo(float x) {
    const float target = std::clamp(x / Halvorn::PlayerCharacter::kHalfWidth, -1.f, 1.f);
    // One inch of drag moves the steering value by 0.66 at the default side speed.
    const float pixels = (target - Player().HorizontalTarget()) / 0.66f * Halvorn::SwipeInput::Dpi();
    const float y = kHeight * 0.7f;
    float at = kWidth * 0.5f - pixels * 0.5f;
    PushButton(SDL_MOUSEBUTTONDOWN, at, y);
    Frames(1);
    constexpr int kSteps = 8;
    for (int i = 0; i < kSteps; ++i) {
      at += pixels / kSteps;
      PushMotion(at, y, pixels / kSteps);
      Frames(1);
    }
    PushButton(SDL_MOUSEBUTTONUP, at, y);
    Frames(2);
  }
  void RunUntilZ(float z) {
    for (int i = 0; i < 60 * 120 && PlayerZ() < z && Game().GameState() == GameState::Playing; ++i) Frames(1);
  }

  // Reads the frame (at twice the window size) and saves it when a shot folder is set.
  std::vector<std::uint8_t> Shot(const std::string& name, int& w, int& h) {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(platform->ReadPixels(2, px, w, h)) << name;
    if (!m_shots.empty()) {
      EXPECT_TRUE(platform->SaveScreenshot(m_shots / (name + ".png"), 2)) << name;
    }
    return px;
  }
  // Not a blank frame: plenty of distinct colours.
  static void ExpectPicture(const std::vector<std::uint8_t>& px, const std::string& name) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < px.size() && colours.size() < 64; i += 4 * 7)
      colours.insert((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
    EXPECT_GE(colours.size(), 64u) << name << " looks blank";
  }
  // Around the runner's body on screen, most pixels are not the sky.
  void ExpectRunnerNotSky(const std::vector<std::uint8_t>& px, int w, int h, const std::string& name) {
    host::Camera* cam = host::Camera::Main();
    ASSERT_NE(cam, nullptr);
    const host::Vector3 body = Player().GetTransform().Position() + host::Vector3(0.f, 0.8f, 0.f);
    const host::Vector3 s = cam->WorldToScreenPoint(body, w, h);
    ASSERT_GT(s.z, 0.f) << name << ": the runner is behind the camera";
    ASSERT_TRUE(s.x > 0.f && s.x < static_cast<float>(w) && s.y > 0.f && s.y < static_cast<float>(h))
        << name << ": the runner is off screen at " << s.x << "," << s.y;
    const host::Color sky = cam->backgroundColor;
    int notSky = 0, all = 0;
    const int cx = static_cast<int>(s.x), cy = h - 1 - static_cast<int>(s.y);
    for (int y = std::max(0, cy - 6); y <= std::min(h - 1, cy + 6); ++y)
      for (int x = std::max(0, cx - 6); x <= std::min(w - 1, cx + 6); ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        const float d = std::abs(px[i] / 255.f - sky.r) + std::abs(px[i + 1] / 255.f - sky.g) + std::abs(px[i + 2] / 255.f - sky.b);
        notSky += d > 0.12f;
        ++all;
      }
    EXPECT_GT(notSky, all / 2) << name << ": the runner's place on screen shows sky";
  }


 private:
  std::filesystem::path m_shots;
};

TEST_F(WindowedPlay, LevelOnePlayedToTheEndWithTheMouse) {
  int w = 0, h = 0;
  ASSERT_TRUE(WaitForTheGameScene());
  ASSERT_EQ(Game().GameState(), GameState::MainMenu);
  {
    auto px = Shot("01-menu", w, h);
    ExpectPicture(px, "menu");
    ExpectRunnerNotSky(px, w, h, "menu");
  }

  Click(Halvorn::GameUiNames::kStartArea);
  ASSERT_EQ(Game().GameState(), GameState::Playing) << "a click on the start area starts the run";
  const float startRate = Player().FireRate();

  Frames(50);
  EXPECT_FALSE(host::FindObjectsOfType<Halvorn::Projectile>().empty()) << "it fires";
  {
    auto px = Shot("02-early-run", w, h);
    ExpectPicture(px, "early run");
    ExpectRunnerNotSky(px, w, h, "early run");
  }

  // Fire rate on the left at z 20, years in the middle at z 38, money on the left at z 55.
  RunUntilZ(6.f);
  const float x0 = Player().GetTransform().Position().x;
  SteerTo(-1.2f);
  EXPECT_LT(Player().GetTransform().Position().x, x0 - 0.5f) << "a drag to the left steers left";
  RunUntilZ(19.f);
  {
    auto px = Shot("03-gate", w, h);
    ExpectPicture(px, "gate");
    ExpectRunnerNotSky(px, w, h, "gate");
  }
  RunUntilZ(23.f);
  EXPECT_GT(Player().FireRate(), startRate) << "the fire-rate gate was passed";
  SteerTo(0.f);
  RunUntilZ(41.f);
  SteerTo(-1.2f);
  RunUntilZ(58.f);
  SteerTo(0.f);

  const float finish = Halvorn::LevelLoader::LoadedLevel()->Distance;
  RunUntilZ(finish + 6.f);
  if (Game().GameState() == GameState::Playing) {
    auto px = Shot("04-briefcases", w, h);
    ExpectPicture(px, "briefcases");
    ExpectRunnerNotSky(px, w, h, "briefcases");
  }
  for (int i = 0; i < 60 * 120 && Game().GameState() == GameState::Playing; ++i) Frames(1);
  ASSERT_EQ(Game().GameState(), GameState::LevelPassed);
  Frames(1);
  ExpectPicture(Shot("05-level-passed-first-frame", w, h), "level passed, first frame");
  Frames(90);
  ExpectPicture(Shot("06-level-passed", w, h), "level passed");
}

// A quick tap on the menu, its press and release both arriving before one frame (a fast mouse
// click, a phone's quick tap), starts the run as a held press does.
TEST_F(WindowedPlay, QuickClickOnTheMenuStartsTheRun) {
  ASSERT_TRUE(WaitForTheGameScene());
  ASSERT_EQ(Game().GameState(), GameState::MainMenu);
  const Point start = Centre(Halvorn::GameUiNames::kStartArea);
  ASSERT_GE(start.x, 0.f);
  PushButton(SDL_MOUSEBUTTONDOWN, start.x, start.y);
  PushButton(SDL_MOUSEBUTTONUP, start.x, start.y);
  Frames(3);
  EXPECT_EQ(Game().GameState(), GameState::Playing) << "a quick click on the start area starts the run";
}

// Built-in levels played in the window by the test player, for looking at: with
// LUMENRUSH_LOOK_LEVELS set to level numbers ("4 9 10") and LUMENRUSH_SHOT_DIR to a folder, the
// frames at the first gates, at each moving obstacle, under the multi-gate and at the finish are
// saved there. Skipped otherwise (each level takes about a minute).
TEST_F(WindowedPlay, BuiltInLevelsLookedAtWithTheTestPlayer) {
  const char* list = std::getenv("LUMENRUSH_LOOK_LEVELS");
  if (!list || !*list) GTEST_SKIP() << "set LUMENRUSH_LOOK_LEVELS to look at levels";
  ASSERT_TRUE(WaitForTheGameScene());
  std::istringstream numbers(list);
  int w = 0, h = 0;
  for (int number; numbers >> number;) {
    Halvorn::GeneralManager::Instance()->GoToLevel(number);
    Frames(2);
    ASSERT_EQ(Game().GameState(), GameState::MainMenu);
    Halvorn::Level* level = Halvorn::LevelLoader::LoadedLevel();
    ASSERT_NE(level, nullptr);
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "lv%02d-", number);
    // The moments to look at: z of the runner, and the name of the frame.
    std::vector<std::pair<float, std::string>> moments;
    bool gate = false;
    int hazard = 0;
    for (const auto& ref : level->LevelObjects()) {
      const Halvorn::LevelObject* lo = ref.Get();
      if (!lo) continue;
      const float z = lo->GetTransform().Position().z;
      if (lo->Id == "Gate" && !gate) gate = true, moments.emplace_back(z - 4.f, "gate");
      if (lo->Id == "AxeObstacle" || lo->Id == "SlidingObstacle" || lo->Id == "SpinnerObstacle")
      {
        const std::string name = "obstacle" + std::to_string(++hazard) + "-" + lo->Id;
        moments.emplace_back(z - 5.f, name + "-ahead");
        moments.emplace_back(z - 0.5f, name + "-passing");
      }
      if (lo->Id == "EvoMultiGate") {
        moments.emplace_back(z - 3.f, "multigate-before");
        moments.emplace_back(z + 1.f, "multigate-under");
        moments.emplace_back(z + 4.5f, "multigate-after");
      }
    }
    moments.emplace_back(level->Distance + 9.f, "briefcases");
    std::sort(moments.begin(), moments.end());
    autoplay::AutoPlayer player(*level);
    Click(Halvorn::GameUiNames::kStartArea);
    ASSERT_EQ(Game().GameState(), GameState::Playing);
    std::size_t next = 0;
    for (int i = 0; i < 60 * 300 && Game().GameState() == GameState::Playing; ++i) {
      const float want = player.DesiredX(Player());
      if (std::abs(want - Player().GetTransform().Position().x) > 0.08f) SteerTo(want);
      else Frames(1);
      while (next < moments.size() && PlayerZ() >= moments[next].first) {
        if (PlayerZ() < moments[next].first + 2.f) ExpectPicture(Shot(prefix + moments[next].second, w, h), moments[next].second);
        ++next;
      }
    }
    ASSERT_EQ(Game().GameState(), GameState::LevelPassed);
    Frames(1);
    ExpectPicture(Shot(std::string(prefix) + "finish", w, h), "finish");
    Frames(60);
    Shot(std::string(prefix) + "finish-later", w, h);
    if (std::getenv("LUMENRUSH_LOOK_SIDE")) {  // the runner against its case, seen from the side
      for (auto* brain : host::FindObjectsOfType<host::CameraBrain>()) brain->SetEnabled(false);
      host::Transform& cam = host::Camera::Main()->GetTransform();
      cam.SetPosition(Player().GetTransform().Position() + host::Vector3(5.f, 1.2f, 0.3f));
      cam.SetEulerAngles({5.f, -90.f, 0.f});
      Frames(1);
      Shot(std::string(prefix) + "finish-side", w, h);
      for (auto* brain : host::FindObjectsOfType<host::CameraBrain>(true)) brain->SetEnabled(true);
    }
    Game().ProgressGame();
    Frames(2);
  }
}

}  // namespace
