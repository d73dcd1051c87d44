// The start scene: analytics and the general manager first, then the game scene, activated
// no sooner than one second of real time after its load began; quitting saves the progress.
#include "game/content/start_screen.h"
#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/general_manager.h"
#include "game/frame/intro.h"
#include "game/services/analytics.h"
#include "host/draw_list.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/text.h"
#include "host/time.h"
#include "spine_fixture.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

using Halvorn::GameManager;
using Halvorn::GameState;
using Halvorn::GeneralManager;
using Halvorn::Registry;
using spine_test::SpineTest;

namespace {

class StartupTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    Halvorn::RegisterGame();
    host::SceneManager::LoadScene(Halvorn::kStartScene);
  }
};

}  // namespace

TEST_F(StartupTest, HoldsTheGameSceneForOneSecondOfRealTime) {
  Frames(1);
  // Before the game scene: analytics and the general manager exist, kept across scenes.
  ASSERT_NE(GeneralManager::TryInstance(), nullptr);
  ASSERT_NE(host::FindObject("Analytics"), nullptr);
  auto* intro = host::FindObject("Intro")->GetComponent<Halvorn::Intro>();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->Operation());
  EXPECT_FALSE(intro->Operation()->allowSceneActivation);

  Frames(58);  // 59/60 s in all
  EXPECT_EQ(host::SceneManager::ActiveSceneName(), Halvorn::kStartScene);
  EXPECT_EQ(GameManager::Instance(), nullptr);

  Frames(3);
  EXPECT_EQ(host::SceneManager::ActiveSceneName(), Halvorn::kGameScene);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->GameState(), GameState::MainMenu);
  EXPECT_EQ(host::FindObject("Intro"), nullptr);
  EXPECT_NE(GeneralManager::TryInstance(), nullptr);
  EXPECT_NE(host::FindObject("Analytics"), nullptr);
}

TEST_F(StartupTest, TheHoldCountsRealTimeNotFramesOrGameTime) {
  host::Time::SetTimeScale(0.f);
  // Frames that take no real time never release the scene.
  for (int i = 0; i < 200; ++i) runtime->RunFrame(0.0);
  EXPECT_EQ(host::SceneManager::ActiveSceneName(), Halvorn::kStartScene);
  // Real time passes while the game's time stands still.
  runtime->RunFrames(70);
  EXPECT_EQ(host::SceneManager::ActiveSceneName(), Halvorn::kGameScene);
}

TEST_F(StartupTest, RunsToTheMainMenuAndSavesMoneyAndLevelOnQuit) {
  levels->count = 30;
  Registry::SetCurrentLevelNo(12);
  runtime->RunSeconds(1.5);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->GameState(), GameState::MainMenu);
  EXPECT_EQ(GeneralManager::Instance()->CurrentLevelIndex(), 11);

  GeneralManager::Instance()->UpdateMoneyDiff(300, false);
  GameManager::Instance()->ProgressGame();
  GameManager::Instance()->ProgressGame();
  GameManager::Instance()->ProgressGame();
  EXPECT_EQ(GameManager::Instance()->GameState(), GameState::MainMenu);
  runtime->Quit();
  EXPECT_FALSE(runtime->RunFrame(1.0 / 60.0));

  Restart();
  EXPECT_EQ(Registry::Money(), 300);
  EXPECT_EQ(Registry::CurrentLevelNo(), 13);
}

TEST_F(StartupTest, AStoredLevelNumberBelowOneStartsFromTheFirstLevel) {
  for (int stored : {0, -5, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stored);
    levels->count = 30;
    Registry::SetCurrentLevelNo(stored);
    host::LogCapture log;
    // The first pass starts as the game does; later ones load the game scene again.
    if (stored != 0) host::SceneManager::LoadScene(Halvorn::kGameScene);
    runtime->RunSeconds(1.5);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::MainMenu);
    EXPECT_EQ(GeneralManager::Instance()->CurrentLevelIndex(), 0);
    EXPECT_EQ(Registry::CurrentLevelNo(), 1);
    EXPECT_GT(log.Count(host::LogLevel::Error), 0);
  }
}

// While it holds, the start scene shows the game's name: inside the screen and centred on it,
// on phones, a tablet on its side, a tiny window and the extreme window shapes.
TEST_F(StartupTest, TheStartSceneShowsTheGamesNameCentredInsideTheScreen) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{540, 960}, {1080, 1920}, {1280, 720}, {320, 480}, {64, 8192}, {8192, 64}};
  Frames(1);
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    platform->SetWindowSize(s.w, s.h);
    Frames(1);
    ASSERT_EQ(host::SceneManager::ActiveSceneName(), Halvorn::kStartScene);
    host::GameObject* canvas = host::FindObject(Halvorn::kStartCanvasName);
    ASSERT_NE(canvas, nullptr);
    auto* title = canvas->GetComponentInChildren<host::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Lumen Rush");
    // What the screen UI draws this frame, in pixels from the top left: the title and its edge.
    const auto& quads = host::DrawList::Screen().Quads();
    ASSERT_GE(quads.size(), std::string_view("LumenRush").size());
    host::Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const host::DrawQuad& q : quads)
      for (const host::Vector2& c : q.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    EXPECT_GE(lo.x, 0.f);
    EXPECT_GE(lo.y, 0.f);
    EXPECT_LE(hi.x, w);
    EXPECT_LE(hi.y, h);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, w * 0.5f, 1.f + w * 0.01f) << "centred across";
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, h * 0.5f, 1.f + h * 0.01f) << "centred up and down";
    // Not a speck: at least half the width of the portrait frame the game's screens keep.
    EXPECT_GE(hi.x - lo.x, 0.5f * std::min(w, h * 1080.f / 1920.f));
  }
}
