// The root of the game scene's screen UI.
//
// Shows exactly the panel of the current game state (none while loading), keeps the money
// texts in step with the balance, forwards the three big buttons to GameManager::ProgressGame
// (each only in its own state), shows and hides the settings popup and its button, opens and
// closes the shop, and toggles the haptics test screen. Gameplay reaches the feedback text as
// GuiManager::Instance()->PlayPanel()->AnimateText(...), when both exist.
//
// The settings popup and the shop screen plug in through ISettingsPopup and IShopScreen; until
// they do, their buttons still hide and show what they should.
#pragma once

#include "game/frame/game_state.h"
#include "game/interface/gameover_panel.h"
#include "game/interface/level_passed_panel.h"
#include "game/interface/main_menu_panel.h"
#include "game/interface/play_panel.h"
#include "host/canvas.h"
#include "host/event.h"
#include "host/event_system.h"
#include "host/game_object.h"
#include "host/text.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Halvorn {

// The settings popup as the UI manager drives it.
class ISettingsPopup {
 public:
  virtual ~ISettingsPopup() = default;
  virtual void InitPanel() = 0;  // before the first frame: the popup shrinks to nothing
  virtual void Show() = 0;
  virtual void Close() = 0;
};

// The shop screen and the shop's open flag (which cuts to the shop camera).
class IShopScreen {
 public:
  virtual ~IShopScreen() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual void SetShopOpen(bool open) = 0;
};

class GuiManager final : public host::Component {
 public:
  // The scene's UI manager, or null.
  static GuiManager* Instance();

  // --- set by the scene content -------------------------------------------------------
  // Makes the haptics test screen (not yet parented); none: HapticTest does nothing.
  std::function<host::GameObject*()> HapticUIPrefab;
  host::Ref<host::GameObject> RateusPanel;
  host::Ref<Halvorn::MainMenuPanel> MainMenuPanelRef;
  host::Ref<Halvorn::LevelPassedPanel> LevelPassedPanelRef;
  host::Ref<Halvorn::PlayPanel> PlayPanelRef;
  host::Ref<Halvorn::GameoverPanel> GameoverPanelRef;
  host::Ref<ISettingsPopup> SettingsPanel;
  host::Ref<host::RectTransform> SettingsButton;
  host::Ref<IShopScreen> ShopPanel;
  std::vector<host::Ref<host::Text>> MoneyTexts;

  Halvorn::MainMenuPanel* MainMenuPanel() const { return MainMenuPanelRef.Get(); }
  Halvorn::PlayPanel* PlayPanel() const { return PlayPanelRef.Get(); }
  Halvorn::LevelPassedPanel* LevelPassedPanel() const { return LevelPassedPanelRef.Get(); }
  Halvorn::GameoverPanel* GameoverPanel() const { return GameoverPanelRef.Get(); }

  // Raised with true after the shop opens and false after it closes.
  host::Event<bool> OnShopStateChanged;

  // Width and height of the canvas rectangle, in canvas units.
  host::Vector2 CanvasSize() const;
  // Canvas height divided by width (0 for an empty canvas).
  float AspectRatio() const;

  void OnGameStateChanged(GameState state);
  void OnLevelLoaded();
  void UpdateMoneyText();
  void RefreshMainUI();

  void ShopOpenClick() { OpenShop(); }
  void OpenShop();
  void CloseShop();
  void UpdateShop(bool opened);
  bool IsShopOpen() const { return m_ShopOpen; }

  void OnSettingsPressed();
  void OnSettingsCloseClicked();

  void OnMainMenuStartClicked() { ProgressIn(GameState::MainMenu); }
  void OnLevelPassedClicked() { ProgressIn(GameState::LevelPassed); }
  void OnGameOverRestartClicked() { ProgressIn(GameState::GameOver); }

  // Opens the haptics test screen, or closes the open one.
  void HapticTest();
  host::GameObject* HapticTestUI() const { return m_HapticTestUI.Get(); }

  // Screen shape, from the screen size in pixels. The comparisons are made in double on the
  // integer sizes, so a screen of exactly 2.15 (1080 x 2322) is not "phone X" and exactly 2.0
  // (1080 x 2160) is tall. An empty screen has aspect 0.
  static float GetAspect();
  static bool isPhoneX();
  static bool isTallScreen();
  static double GetAspect(int width, int height);
  static bool isPhoneX(int width, int height);
  static bool isTallScreen(int width, int height);

  // UI hits under the pointer, and whether one of them is on the UI layer / has a tag.
  static std::vector<host::UiRaycastResult> GetEventSystemRaycastResults();
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(const std::vector<host::UiRaycastResult>& results) const;
  static bool IsPointerOverUIWithTag(std::string_view givenTag);
  static bool IsPointerOverUITag(const std::vector<host::UiRaycastResult>& results, std::string_view tag);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ProgressIn(GameState state);
  void ShowStatePanels(GameState state);
  static GameState CurrentState();

  int m_UILayer = host::kUiLayer;
  host::Ref<host::Canvas> m_Canvas;
  host::Ref<host::GameObject> m_HapticTestUI;
  bool m_ShopOpen = false;
  host::Subscription m_StateSubscription;
  host::Subscription m_MoneySubscription;
  host::Subscription m_LevelSubscription;
};

}  // namespace Halvorn
