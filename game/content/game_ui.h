// The game scene's screen UI: an overlay canvas laid out for a 1080 x 1920 reference screen,
// with GuiManager on it and the four state panels, the settings button and the money
// counters below it, every button wired to GuiManager.
#pragma once

#include "game/interface/gui_manager.h"

namespace Halvorn {

struct GameUiOptions {
  MainMenuType menuType = MainMenuType::TapToStart;
};

// Builds the UI (in its own construction scope, so the components wake on the finished tree)
// and returns its manager.
GuiManager* BuildGameUi(const GameUiOptions& options = {});

// Names of the objects tests and later screens look for.
namespace GameUiNames {
inline constexpr const char* kCanvas = "GameUI";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kShopButton = "ShopButton";
inline constexpr const char* kStartArea = "StartArea";
inline constexpr const char* kNextLevelButton = "NextLevelButton";
inline constexpr const char* kRestartButton = "RestartButton";
}  // namespace GameUiNames

}  // namespace Halvorn
