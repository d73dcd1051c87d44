// The real game in its window (drawn offscreen), driven by mouse and window events pushed into
// SDL's queue as a player's mouse and window manager send them: a click on the debug console
// works the console only, never the settings popup under it, and a press whose release was lost
// with the window's focus does not swallow the next tap.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string_view>

#include "game/content/dialog_ui.h"
#include "game/content/game_ui.h"
#include "game/frame/game_manager.h"
#include "game/frame/registry.h"
#include "game/interface/gui_manager.h"
#include "game/interface/settings_panel.h"
#include "host/debug_console.h"
#include "host/input.h"
#include "host/rect_transform.h"
#include "support/offscreen_support.h"
#include "support/scene_search.h"
#include "windowed_game_fixture.h"

using Halvorn::GameManager;
using Halvorn::GameState;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using testing_support::FindByName;

class WindowedInput : public real_game::WindowedGameTest {
 protected:
  WindowedInput() : WindowedGameTest(kWidth, kHeight, 0, /*debugConsole=*/true) {}

  Halvorn::SettingsPanel& Settings() {
    host::GameObject* g = FindByName(Halvorn::GuiManager::Instance()->GetTransform(), Halvorn::DialogUiNames::kSettingsPanel);
    EXPECT_NE(g, nullptr);
    return *g->GetComponent<Halvorn::SettingsPanel>();
  }
};

// The player opens the settings, taps the version label until the console opens, and clicks on
// the console where the SOUND and VIBRATION switches lie under it: neither switch changes. Once
// the console is closed the same clicks work the switches.
TEST_F(WindowedInput, AClickOnTheDebugConsoleLeavesTheSwitchesUnderItAlone) {
  ASSERT_TRUE(WaitForTheGameScene());
  host::DebugConsole* console = host::DebugConsole::Instance();
  ASSERT_NE(console, nullptr) << "the window installs the console";
  ClickAt(Centre(Halvorn::GameUiNames::kSettingsButton));
  Frames(30);  // the popup's scale-in
  ASSERT_TRUE(Settings().GetGameObject().ActiveInHierarchy()) << "the gear opens the settings";
  const Point version = Centre(Halvorn::DialogUiNames::kVersionText);
  for (int i = 0; i < Halvorn::SettingsPanel::kConsoleTapCount; ++i) ClickAt(version);
  ASSERT_TRUE(console->IsOpen()) << "seven taps on the version label open the console";
  Frames(2);

  const Point sound = Centre(Halvorn::DialogUiNames::kSoundButton);
  const Point vibration = Centre(Halvorn::DialogUiNames::kVibrationButton);
  ASSERT_TRUE(platform->OverlayCovers(sound.x, sound.y)) << "the console lies over SOUND";
  ASSERT_TRUE(platform->OverlayCovers(vibration.x, vibration.y)) << "and over VIBRATION";
  const bool soundOn = Halvorn::Registry::SoundEnabled(), vibrationOn = Halvorn::Registry::VibrationEnabled();
  ASSERT_EQ(Settings().SoundOn(), soundOn);

  ClickAt(sound);
  EXPECT_EQ(Halvorn::Registry::SoundEnabled(), soundOn) << "a click on the console over SOUND";
  EXPECT_EQ(Settings().SoundOn(), soundOn);
  // A quick click, its press and release before one frame, and a press dragged off the console
  // and let go over the switch.
  offscreen::PushMouseButton(SDL_MOUSEBUTTONDOWN, vibration.x, vibration.y);
  offscreen::PushMouseButton(SDL_MOUSEBUTTONUP, vibration.x, vibration.y);
  Frames(3);
  EXPECT_EQ(Halvorn::Registry::VibrationEnabled(), vibrationOn) << "a quick click on the console over VIBRATION";
  offscreen::PushMouseButton(SDL_MOUSEBUTTONDOWN, sound.x, sound.y);
  Frames(1);
  offscreen::PushMouseMotion(sound.x, kHeight - 40.f, 0.f);
  Frames(1);
  offscreen::PushMouseButton(SDL_MOUSEBUTTONUP, sound.x, kHeight - 40.f);
  Frames(2);
  EXPECT_EQ(Halvorn::Registry::SoundEnabled(), soundOn) << "a press on the console dragged off it";
  EXPECT_TRUE(Settings().GetGameObject().ActiveInHierarchy()) << "the popup is still open";

  console->Close();
  Frames(2);
  ClickAt(sound);
  EXPECT_EQ(Halvorn::Registry::SoundEnabled(), !soundOn) << "with the console closed, SOUND switches";
  ClickAt(vibration);
  EXPECT_EQ(Halvorn::Registry::VibrationEnabled(), !vibrationOn) << "and VIBRATION";
}

// The player presses the gear, the window loses the focus before the release (which then never
// comes), and gets it back: the next tap on the menu starts the level, and the settings do not
// open.
TEST_F(WindowedInput, AFocusLostWithAPressHeldLetsTheNextTapStartTheLevel) {
  ASSERT_TRUE(WaitForTheGameScene());
  ASSERT_EQ(GameManager::Instance()->GameState(), GameState::MainMenu);
  const Point gear = Centre(Halvorn::GameUiNames::kSettingsButton);
  offscreen::PushMouseButton(SDL_MOUSEBUTTONDOWN, gear.x, gear.y);
  Frames(2);
  offscreen::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frames(10);
  offscreen::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frames(2);
  EXPECT_FALSE(Settings().GetGameObject().ActiveInHierarchy()) << "a press taken away opens nothing";
  EXPECT_FALSE(host::Input::GetMouseButton(0)) << "the game let go of the press";
  EXPECT_EQ(host::Input::TouchCount(), 0);

  ClickAt({kWidth * 0.5f, kHeight * 0.5f});
  EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Playing) << "the next tap starts the level";
  EXPECT_FALSE(Settings().GetGameObject().ActiveInHierarchy());
}

}  // namespace
