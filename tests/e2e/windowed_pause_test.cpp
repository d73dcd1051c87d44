// The real game in its window (drawn offscreen) put away in the middle of a run, as a window
// manager or a phone puts it away: the window events pushed into SDL's queue, on a fixed 1/60 s
// clock. While it is away the run stands still and nothing is drawn; the preferences are saved
// when it goes and when it comes back, and the run goes on from where it stood.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string_view>

#include "game/content/game_ui.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/gameplay/player_character.h"
#include "game/interface/gui_manager.h"
#include "game/levels/level.h"
#include "game/levels/level_loader.h"
#include "host/application.h"
#include "host/rect_transform.h"
#include "support/offscreen_support.h"
#include "support/scene_search.h"
#include "windowed_game_fixture.h"

using Halvorn::GameManager;
using Halvorn::GameState;

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

class WindowedPause : public real_game::WindowedGameTest {
 protected:
  WindowedPause() : WindowedGameTest(kWidth, kHeight) {}

  GameManager& Game() { return *GameManager::Instance(); }
  float PlayerZ() {
    return Halvorn::LevelLoader::LoadedLevel()->Player()->GetComponent<Halvorn::PlayerCharacter>()->GetTransform().Position().z;
  }
  std::filesystem::path Prefs() const { return host::Application::DataDir() / "prefs.json"; }
  // Whether the next frame, after the given window events, saves the preferences.
  bool SavedBy(std::initializer_list<Uint8> events) {
    std::error_code ec;
    std::filesystem::remove(Prefs(), ec);
    for (Uint8 e : events) offscreen::PushWindowEvent(e);
    Frames(1);
    return std::filesystem::exists(Prefs());
  }
};

// Level 1 runs for a second; the window is unmapped (X11 reports it hidden and minimised) for
// ninety seconds, longer than the whole level takes; mapped again, the runner is where it stood
// and runs on.
TEST_F(WindowedPause, ARunPutAwayForLongerThanTheLevelGoesOnFromWhereItStood) {
  ASSERT_TRUE(WaitForTheGameScene());
  Click(Halvorn::GameUiNames::kStartArea);
  ASSERT_EQ(Game().GameState(), GameState::Playing);
  const float zStart = PlayerZ();
  Frames(60);  // 50 fixed steps
  const float perStep = (PlayerZ() - zStart) / 50.f;
  ASSERT_GT(perStep, 0.f) << "the runner runs";
  Halvorn::GeneralManager::Instance()->UpdateMoney(321, false);  // in memory only, until a save

  EXPECT_TRUE(SavedBy({SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED})) << "saved when it goes";
  EXPECT_EQ(Halvorn::Registry::Money(), 321);
  const float zAway = PlayerZ();
  const int drawn = platform->FramesDrawn();
  Frames(60 * 90);
  EXPECT_EQ(PlayerZ(), zAway) << "the runner stood still while away";
  EXPECT_EQ(Game().GameState(), GameState::Playing) << "the level did not end while away";
  EXPECT_EQ(platform->FramesDrawn(), drawn) << "nothing drawn while away";

  EXPECT_TRUE(SavedBy({SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED})) << "saved when it comes back";
  EXPECT_GE(PlayerZ(), zAway);
  EXPECT_LE(PlayerZ() - zAway, perStep * 1.01f) << "the frame that came back is one frame, not the time away";
  Frames(60);
  EXPECT_GT(PlayerZ(), zAway + perStep * 40.f) << "and the run goes on";
  EXPECT_EQ(Game().GameState(), GameState::Playing);
}

}  // namespace
