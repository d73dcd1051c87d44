// The game as a player meets it, headless: the real start-up, the built-in level pack, the
// screen UI and scripted fingers. Level 1 is steered through chosen gates into the briefcases
// and passed. Every built-in level is played in tests/game/builtin_levels_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/content/game_ui.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/gameplay/level_end_projectile_collector.h"
#include "game/gameplay/level_end_projectile_collectors.h"
#include "game/gameplay/money_pickup.h"
#include "game/gameplay/player_character.h"
#include "game/gameplay/swipe_input.h"
#include "game/interface/gui_manager.h"
#include "game/interface/level_passed_panel.h"
#include "game/levels/game_resources.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object_library.h"
#include "game/levels/level_repository.h"
#include "game/levels/pack_level_service.h"
#include "host/log.h"
#include "host/preferences.h"
#include "host/rect_transform.h"
#include "host/resources.h"
#include "host/scene.h"
#include "host/text.h"
#include "real_game_fixture.h"
#include "support/scene_search.h"

using Halvorn::GameManager;
using Halvorn::GameState;
using Halvorn::GeneralManager;

namespace {

using testing_support::FindByName;

class LevelPlaythrough : public real_game::RealGameTest {
 protected:
  float PlayerZ() { return Player().GetTransform().Position().z; }
  float PlayerX() { return Player().GetTransform().Position().x; }

  // The centre of a screen UI object, in screen pixels (the overlay canvas is in pixels).
  host::Vector2 CentreOf(std::string_view name) {
    host::GameObject* object = FindByName(Halvorn::GuiManager::Instance()->GetTransform(), name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {270.f, 480.f};
    auto corners = host::EnsureRectTransform(*object).WorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  void Tap(host::Vector2 at) {
    platform->QueueTap(at);
    Frames(3);
  }

  // A horizontal swipe that moves the runner to world x (its lanes span -1.75 .. 1.75).
  void SteerTo(float x) {
    const float target = std::clamp(x / Halvorn::PlayerCharacter::kHalfWidth, -1.f, 1.f);
    // One inch moves the steering value by 0.66 (at the default side speed).
    const float inches = (target - Player().HorizontalTarget()) / 0.66f;
    platform->QueueSwipeInches({270.f, 300.f}, {inches, 0.f}, 8);
    Frames(10);
    EXPECT_NEAR(PlayerX(), x, 0.15f) << "steering to " << x;
  }
  void RunUntilZ(float z) {
    for (int i = 0; i < 60 * 120 && PlayerZ() < z && Game().GameState() == GameState::Playing; ++i) Frames(1);
  }
};

TEST_F(LevelPlaythrough, LevelOneFromTheFirstTapToTheNextLevel) {
  host::LogCapture log;
  ASSERT_NE(GameManager::Instance(), nullptr);
  ASSERT_EQ(Game().GameState(), GameState::MainMenu);
  ASSERT_NE(Halvorn::LevelLoader::LoadedLevel(), nullptr);
  EXPECT_EQ(Halvorn::LevelLoader::LoadedLevel()->Id(), "level-01");
  EXPECT_EQ(Halvorn::Registry::CurrentLevelNo(), 1);
  const std::int64_t startMoney = GeneralManager::Instance()->Money();

  Tap(CentreOf(Halvorn::GameUiNames::kStartArea));
  ASSERT_EQ(Game().GameState(), GameState::Playing);
  const float startRate = Player().FireRate();
  const int startYears = Halvorn::PlayerCharacter::WholeYears(Player().EvoDays());

  // z 20: fire rate on the left, range on the right. Take the fire rate.
  RunUntilZ(6.f);
  SteerTo(-1.2f);
  RunUntilZ(23.f);
  EXPECT_GT(Player().FireRate(), startRate) << "the fire-rate gate was passed";
  // z 38: years, in the middle.
  SteerTo(0.f);
  RunUntilZ(41.f);
  EXPECT_GT(Halvorn::PlayerCharacter::WholeYears(Player().EvoDays()), startYears) << "the years gate was passed";
  // z 55: money on the left.
  SteerTo(-1.2f);
  RunUntilZ(58.f);
  const std::int64_t afterGates = GeneralManager::Instance()->Money();
  EXPECT_GE(afterGates, startMoney + 10) << "the money gate paid at least its starting value";

  // Into the middle row of briefcases.
  SteerTo(0.f);
  auto* rows = Halvorn::LevelLoader::LoadedLevel()->GetLevelObject("levelEnd")->GetComponent<Halvorn::LevelEndProjectileCollectors>();
  ASSERT_NE(rows, nullptr);
  bool sawPickup = false;
  int filled = 0;
  for (int i = 0; i < 60 * 120 && Game().GameState() == GameState::Playing; ++i) {
    Frames(1);
    sawPickup = sawPickup || !host::FindObjectsOfType<Halvorn::MoneyPickup>().empty();
    filled = 0;
    for (const auto& c : rows->Collectors())
      if (c && c->Current() >= c->Capacity) ++filled;
  }
  EXPECT_EQ(Game().GameState(), GameState::LevelPassed);
  EXPECT_GT(filled, 0) << "some cases were filled";
  EXPECT_TRUE(sawPickup) << "a full case dropped money";
  EXPECT_GT(PlayerZ(), Halvorn::LevelLoader::LoadedLevel()->Distance + 10.f) << "the run reached the cases";
  const std::int64_t endMoney = GeneralManager::Instance()->Money();
  EXPECT_GT(endMoney, afterGates) << "the dropped money was picked up";

  // The level-passed screen.
  ExpectLevelPassedScreen("LEVEL 1 COMPLETED");

  // Progress reached the disk: the stored file holds the new level and the new balance.
  {
    host::PreferenceStore onDisk(host::PreferenceStore::Instance().File());
    EXPECT_EQ(onDisk.GetInt(Halvorn::Registry::CurrentLevelKey, 0), 2);
    EXPECT_EQ(onDisk.GetString(Halvorn::Registry::MoneyKey), std::to_string(endMoney));
  }

  Tap(CentreOf(Halvorn::GameUiNames::kNextLevelButton));
  EXPECT_EQ(Game().GameState(), GameState::MainMenu);
  EXPECT_EQ(Halvorn::LevelLoader::LoadedLevel()->Id(), "level-02");
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
  for (const auto& e : log.Entries())
    if (e.level == host::LogLevel::Error) ADD_FAILURE() << e.text;
}

}  // namespace
