// The real game, headless: the start-up as the executable runs it, with the built-in level pack,
// from a clean slate of the game's process-wide objects.
#pragma once

#include "../game/auto_player.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/game_setup.h"
#include "game/interface/gui_manager.h"
#include "game/interface/level_passed_panel.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/swipe_input.h"
#include "game/levels/game_resources.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object_library.h"
#include "game/levels/level_repository.h"
#include "game/levels/pack_level_service.h"
#include "host/resources.h"
#include "host/scene.h"
#include "support/game_singletons.h"
#include "support/host_fixture.h"
#include "support/steering.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace real_game {

// The game's process-wide objects back to their first-use state (between runtimes).
inline void ResetGameSingletons() { game_singletons::Reset(); }

// Starts the game headless and runs until the game scene is up (in the menu of the stored level).
class RealGameTest : public testing_support::HostTest {
 protected:
  // Runs in the fresh runtime just before the start-up (e.g. to start the remote values).
  virtual void BeforeStart() {}
  void SetUp() override {
    HostTest::SetUp();
    ResetGameSingletons();
    BeforeStart();
    Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
    Halvorn::RegisterGame();
    host::SceneManager::LoadScene(Halvorn::kStartScene);
    runtime->RunSeconds(1.5);  // the start scene holds the game scene for a second
  }
  Halvorn::GameManager& Game() { return *Halvorn::GameManager::Instance(); }
  Halvorn::PlayerCharacter& Player() {
    return *Halvorn::LevelLoader::LoadedLevel()->Player()->GetComponent<Halvorn::PlayerCharacter>();
  }
  // From the menu: starts the run and plays it as the test player steers, for at most maxFrames
  // frames of 1/60 s, to the level-passed screen with this title. framesPlayed tells how long
  // it took.
  void PlayToTheLevelPassedScreen(int maxFrames, const std::string& title) {
    autoplay::AutoPlayer player(*Halvorn::LevelLoader::LoadedLevel());
    Game().ProgressGame();
    ASSERT_EQ(Game().GameState(), Halvorn::GameState::Playing);
    for (framesPlayed = 0; framesPlayed < maxFrames && Game().GameState() == Halvorn::GameState::Playing; ++framesPlayed) {
      steering::SteerTowards(*platform, Player(), player.DesiredX(Player()));
      runtime->RunFrame(1.0 / 60.0);
    }
    ASSERT_EQ(Game().GameState(), Halvorn::GameState::LevelPassed)
        << "after " << framesPlayed << " frames at z " << Player().GetTransform().Position().z;
    ExpectLevelPassedScreen(title);
  }
  int framesPlayed = 0;

  // After a run has passed its level: the level-passed screen shows, with its title.
  void ExpectLevelPassedScreen(const std::string& title) {
    Frames(2);
    auto* passed = Halvorn::GuiManager::Instance()->LevelPassedPanel();
    ASSERT_NE(passed, nullptr);
    EXPECT_TRUE(passed->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(passed->LevelCompletedText);
    EXPECT_EQ(passed->LevelCompletedText->GetText(), title);
  }
  void TearDown() override {
    HostTest::TearDown();
    Halvorn::SetLevelService(nullptr);
    host::Prefabs::Clear();
    ResetGameSingletons();
  }
};

}  // namespace real_game
