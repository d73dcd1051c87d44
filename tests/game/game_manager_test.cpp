// The game-state machine: transitions, entry actions, the stored level number, the restart
// routine, camera targets and the finish line.
#include <climits>

#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/general_manager.h"
#include "game/services/analytics.h"
#include "host/input.h"
#include "host/log.h"
#include "host/runtime.h"
#include "host/time.h"
#include "spine_fixture.h"

using Halvorn::GameManager;
using Halvorn::GameState;
using Halvorn::GeneralManager;
using Halvorn::Registry;
using spine_test::Calls;
using spine_test::FakeCameras;
using spine_test::SpineTest;

namespace {

class GameManagerTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    levels->count = 30;
    playerObject = host::GameObject::Create("Player");
    levels->player = playerObject;
  }

  // Builds the game scene's managers in one construction scope, as the scene builder does,
  // and runs the first frame (GameManager asks for the stored level there).
  void BuildScene(std::vector<std::string> cameraNames = {"Main", "Playing", "End"}) {
    {
      host::Runtime::ConstructionScope scope;
      Halvorn::BuildGameScene();
      // Made after the scene's own camera manager, so the fake's registration wins.
      cameras = host::GameObject::Create("FakeCameras")->AddComponent<FakeCameras>();
      cameras->names = std::move(cameraNames);
    }
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    subscription = gm->GameStateChanged.Subscribe([this](GameState s) {
      states.push_back(s);
      Calls().push_back(std::string("state ") + Halvorn::GameStateName(s));
    });
    Frames(1);
    Calls().clear();
  }

  int AnalyticsLines(std::string_view what) const {
    int n = 0;
    for (auto& e : log.Entries())
      if (e.text.find("Analytics: " + std::string(what)) != std::string::npos) ++n;
    return n;
  }

  host::LogCapture log;
  host::GameObject* playerObject = nullptr;
  FakeCameras* cameras = nullptr;
  GameManager* gm = nullptr;
  std::vector<GameState> states;
  host::Subscription subscription;
};

}  // namespace

TEST_F(GameManagerTest, CreationSetsUpTheSceneAndStartLoadsTheStoredLevel) {
  Registry::SetCurrentLevelNo(3);
  BuildScene();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  EXPECT_EQ(host::Time::TargetFrameRate(), 60);
  EXPECT_TRUE(host::Input::SimulateMouseWithTouches());
  EXPECT_NE(GeneralManager::TryInstance(), nullptr);
  EXPECT_EQ(GeneralManager::TryInstance()->CurrentLevelIndex(), 2);
  // The three cameras follow the player, in this order.
  ASSERT_EQ(cameras->follows.size(), 3u);
  EXPECT_EQ(cameras->follows[0].first, "Main");
  EXPECT_EQ(cameras->follows[1].first, "End");
  EXPECT_EQ(cameras->follows[2].first, "Playing");
  for (auto& f : cameras->follows) EXPECT_EQ(f.second, &playerObject->GetTransform());
}

TEST_F(GameManagerTest, TransitionTableFromEveryState) {
  BuildScene();
  Registry::SetCurrentLevelNo(1);

  // MainMenu -> Playing: start report and blend to "Playing".
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::Playing);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"blend Playing 0.50", "state Playing"}));
  EXPECT_EQ(AnalyticsLines("StartLevel 1"), 1);

  // Playing -> LevelPassed: listeners still see the old number; then it is raised and saved.
  Calls().clear();
  int numberSeenByListener = 0;
  auto sub = gm->GameStateChanged.Subscribe([&](GameState) { numberSeenByListener = Registry::CurrentLevelNo(); });
  gm->ProgressGame();
  sub.Release();
  EXPECT_EQ(gm->GameState(), GameState::LevelPassed);
  EXPECT_EQ(numberSeenByListener, 1);
  EXPECT_EQ(AnalyticsLines("PassLevel 1"), 1);
  EXPECT_EQ(Registry::CurrentLevelNo(), 2);
  Restart();
  EXPECT_EQ(Registry::CurrentLevelNo(), 2);

  // LevelPassed -> next level loaded (LevelLoaded first), then MainMenu.
  Calls().clear();
  auto loadedSub = GeneralManager::Instance()->LevelLoaded.Subscribe([] { Calls().push_back("LevelLoaded"); });
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unload", "load 1", "cut main 0", "LevelLoaded", "state MainMenu"}));

  // GameOver only from Playing.
  gm->GameOver();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  gm->ProgressGame();
  gm->GameOver();
  EXPECT_EQ(gm->GameState(), GameState::GameOver);
  EXPECT_EQ(AnalyticsLines("FailLevel 2"), 1);

  // GameOver -> Loading for exactly one frame -> Playing, on the same level (no reload).
  Calls().clear();
  states.clear();
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::Loading);
  gm->ProgressGame();  // ignored in Loading
  EXPECT_EQ(gm->GameState(), GameState::Loading);
  Frames(1);
  EXPECT_EQ(gm->GameState(), GameState::Playing);
  EXPECT_EQ(states, (std::vector<GameState>{GameState::Loading, GameState::Playing}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"state Loading", "blend Playing 0.50", "state Playing"}));
  // Every entry into Playing reports a start: the first run of level 2 and the retry.
  EXPECT_EQ(AnalyticsLines("StartLevel 2"), 2);
  EXPECT_EQ(AnalyticsLines("RetryLevel 2"), 1);
  Frames(3);
  EXPECT_EQ(gm->GameState(), GameState::Playing);
}

TEST_F(GameManagerTest, RestartReloadsAndAnnouncesMainMenuEvenWhenAlreadyThere) {
  BuildScene();
  Registry::SetCurrentLevelNo(5);
  gm->Restart();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unload", "load 4", "cut main 0", "state MainMenu"}));
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0);

  // From Playing: no report for the abandoned run.
  gm->ProgressGame();
  gm->Restart();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  EXPECT_EQ(AnalyticsLines("FailLevel"), 0);
  EXPECT_EQ(AnalyticsLines("PassLevel"), 0);
}

TEST_F(GameManagerTest, APassAtTheLargestLevelNumberDoesNotWrap) {
  BuildScene();
  Registry::SetCurrentLevelNo(INT_MAX);
  gm->ProgressGame();
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::LevelPassed);
  EXPECT_EQ(Registry::CurrentLevelNo(), INT_MAX);
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  EXPECT_EQ(GeneralManager::Instance()->CurrentLevelIndex(), 26);
}

TEST_F(GameManagerTest, ARefusedLevelStillReachesMainMenu) {
  BuildScene();
  gm->ProgressGame();
  gm->ProgressGame();
  levels->count = 0;  // e.g. a pack that went away
  Calls().clear();
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"state MainMenu"}));
}

TEST_F(GameManagerTest, FinishLineBlendsToEndOncePerLevelInAnyState) {
  levels->distance = 10.f;
  BuildScene();
  playerObject->GetTransform().SetPosition({0.f, 0.f, 9.9f});
  Frames(2);
  EXPECT_TRUE(Calls().empty());
  playerObject->GetTransform().SetPosition({0.f, 0.f, 10.f});  // in MainMenu, not Playing
  Frames(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"blend End 0.50"}));
  EXPECT_TRUE(gm->FinishLinePassed());

  // A new level load re-arms it.
  GeneralManager::Instance()->GoToLevel(2);
  EXPECT_FALSE(gm->FinishLinePassed());
  Calls().clear();
  Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"blend End 0.50"}));
}

TEST_F(GameManagerTest, BlendTimeIsReadAtEachSwitch) {
  BuildScene();
  Halvorn::Tunables::SetSource({.initialMoney = {}, .camBlendTime = [] { return 1.25f; }});
  gm->ProgressGame();
  EXPECT_EQ(Calls().front(), "blend Playing 1.25");
}

TEST_F(GameManagerTest, MissingCamerasAreSkipped) {
  BuildScene({"Main"});
  ASSERT_EQ(cameras->follows.size(), 1u);
  EXPECT_EQ(cameras->follows[0].first, "Main");
  levels->distance = 0.f;
  gm->ProgressGame();
  Frames(2);
  EXPECT_EQ(gm->GameState(), GameState::Playing);
  EXPECT_TRUE(gm->FinishLinePassed());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"state Playing"}));
}

TEST_F(GameManagerTest, ALevelWithoutAPlayerGetsNoTargetsAndNoFinishLine) {
  levels->player.Reset();
  levels->distance = -100.f;
  BuildScene();
  Frames(3);
  EXPECT_TRUE(cameras->follows.empty());
  EXPECT_FALSE(gm->FinishLinePassed());
}

TEST_F(GameManagerTest, WorksWithoutACameraManager) {
  {
    host::Runtime::ConstructionScope scope;
    Halvorn::BuildGameScene();
  }
  gm = GameManager::Instance();
  Frames(1);
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::Playing);
}

TEST_F(GameManagerTest, TeardownLeavesNoListenerAndCreatesNoGeneralManager) {
  BuildScene();
  GeneralManager* general = GeneralManager::Instance();
  // The screen UI of the scene listens too; the game manager takes exactly its own away.
  const std::size_t listeners = general->LevelLoaded.ListenerCount();
  ASSERT_GE(listeners, 1u);
  host::Destroy(&gm->GetGameObject());
  Frames(1);
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_EQ(general->LevelLoaded.ListenerCount(), listeners - 1);

  // Build again, then take the general manager away first: the game manager's teardown must
  // not bring a new one to life.
  BuildScene();
  host::DestroyImmediate(&GeneralManager::Instance()->GetGameObject());
  ASSERT_EQ(GeneralManager::TryInstance(), nullptr);
  host::DestroyImmediate(&gm->GetGameObject());
  EXPECT_EQ(GeneralManager::TryInstance(), nullptr);
  EXPECT_TRUE(host::FindObjectsOfType<GeneralManager>(true).empty());
}
