/*
 * Drives the scene's screen UI from game events. Awake registers the manager and the feedback text
 * presenter; Start shows the panels for the current state and subscribes to state, money and level
 * events, whose handlers refresh panels and texts. Opening the shop hides the state panels, and
 * closing it brings them back from the current state. Further methods toggle the haptics screen,
 * classify the screen shape and test what lies under the pointer.
 */
#include "game/interface/gui_manager.h"

#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "game/gameplay/floating_text.h"
#include "host/input.h"

#include <string>

namespace Halvorn {

namespace {
host::Ref<GuiManager>& InstanceSlot() {
  static host::Ref<GuiManager> s;
  return s;
}

// Accepts null, so a scene may leave out a panel or button without checks at the call sites.
void SetShown(host::Component* c, bool shown) {
  if (c) c->GetGameObject().SetActive(shown);
}
}  // namespace

GuiManager* GuiManager::Instance() { return InstanceSlot().Get(); }

void GuiManager::Awake() {
  InstanceSlot() = this;
  m_Canvas = GetComponent<host::Canvas>();
  // Gameplay's feedback texts reach the play panel through this presenter.
  host::Ref<GuiManager> self(this);
  // The callback may run after this manager or its play panel is gone, so it captures a reference
  // and checks both on each call.
  FloatingText::SetPresenter([self](const std::string& text, bool positive) {
    if (GuiManager* gui = self.Get())
      if (Halvorn::PlayPanel* play = gui->PlayPanel()) play->AnimateText(text, positive);
  });
}

void GuiManager::Start() {
  m_UILayer = host::kUiLayer;
  RefreshMainUI();
  if (Halvorn::MainMenuPanel* menu = MainMenuPanel()) menu->AnimateStart();
  if (ISettingsPopup* settings = SettingsPanel.Get()) settings->InitPanel();
  if (GameManager* game = GameManager::Instance())
    m_StateSubscription = game->GameStateChanged.Subscribe([this](GameState s) { OnGameStateChanged(s); });
  // GeneralManager must exist by the time Start runs. GameManager may be absent, and then the
  // state reads as MainMenu.
  GeneralManager* general = GeneralManager::Instance();
  m_MoneySubscription = general->OnMoneyUpdated.Subscribe([this] { UpdateMoneyText(); });
  m_LevelSubscription = general->LevelLoaded.Subscribe([this] { OnLevelLoaded(); });
  // The subscription covers later changes only, so the present balance is written once here.
  UpdateMoneyText();
}

void GuiManager::OnDestroy() {
  // The handlers capture this, so they must be released before the object goes away.
  m_StateSubscription.Release();
  m_MoneySubscription.Release();
  m_LevelSubscription.Release();
  // If another manager has taken the slot, its Awake has also set its own presenter, which must
  // stay.
  if (InstanceSlot().Get() == this) {
    InstanceSlot().Reset();
    FloatingText::SetPresenter(nullptr);
  }
}

GameState GuiManager::CurrentState() {
  GameManager* game = GameManager::Instance();
  return game ? game->GameState() : GameState::MainMenu;
}

host::Vector2 GuiManager::CanvasSize() const {
  if (host::Canvas* canvas = m_Canvas.Get()) return canvas->Size();
  return {0.f, 0.f};
}

float GuiManager::AspectRatio() const {
  host::Vector2 size = CanvasSize();
  // A missing canvas reports 0 x 0, so this check covers it as well as an empty one.
  return size.x > 0.f ? size.y / size.x : 0.f;
}

void GuiManager::OnGameStateChanged(GameState state) {
  // Runs before the switch, so the panel animated or updated there has already been made active.
  RefreshMainUI();
  switch (state) {
    case GameState::MainMenu:
      if (Halvorn::MainMenuPanel* menu = MainMenuPanel()) menu->AnimateStart();
      break;
    case GameState::Playing:
      if (Halvorn::PlayPanel* play = PlayPanel()) play->UpdatePanel();
      break;
    case GameState::LevelPassed:
      if (Halvorn::LevelPassedPanel* passed = LevelPassedPanel()) passed->UpdatePanel();
      break;
    case GameState::GameOver:
      if (Halvorn::GameoverPanel* over = GameoverPanel()) over->AnimateTapToRestart();
      break;
    // Loading matches no panel, so the refresh above has hidden them all and nothing is left to
    // animate.
    case GameState::Loading:
      break;
  }
}

void GuiManager::OnLevelLoaded() {
  if (Halvorn::MainMenuPanel* menu = MainMenuPanel()) menu->RefreshUI();
  if (Halvorn::PlayPanel* play = PlayPanel()) play->UpdatePanel();
}

void GuiManager::UpdateMoneyText() {
  const std::string money = std::to_string(GeneralManager::Instance()->Money());
  for (auto& text : MoneyTexts)
    if (host::Text* t = text.Get()) t->SetText(money);
}

void GuiManager::ShowStatePanels(GameState state) {
  SetShown(MainMenuPanel(), state == GameState::MainMenu);
  SetShown(PlayPanel(), state == GameState::Playing);
  SetShown(LevelPassedPanel(), state == GameState::LevelPassed);
  SetShown(GameoverPanel(), state == GameState::GameOver);
}

void GuiManager::RefreshMainUI() {
  const GameState state = CurrentState();
  if (Halvorn::MainMenuPanel* menu = MainMenuPanel()) menu->RefreshUI();
  ShowStatePanels(state);
  // Leaves the button hidden while playing and loading.
  SetShown(SettingsButton.Get(), state == GameState::MainMenu || state == GameState::LevelPassed ||
                                     state == GameState::GameOver);
}

void GuiManager::OpenShop() {
  IShopScreen* shop = ShopPanel.Get();
  if (shop) shop->Open();
  m_ShopOpen = true;
  if (shop) shop->SetShopOpen(true);
  UpdateShop(true);
  // Raised last, so a listener that reads IsShopOpen or looks at the panels finds the shop already
  // open.
  OnShopStateChanged.Invoke(true);
}

void GuiManager::CloseShop() {
  IShopScreen* shop = ShopPanel.Get();
  if (shop) shop->Close();
  m_ShopOpen = false;
  if (shop) shop->SetShopOpen(false);
  UpdateShop(false);
  OnShopStateChanged.Invoke(false);
}

void GuiManager::UpdateShop(bool opened) {
  if (opened) {
    SetShown(MainMenuPanel(), false);
    SetShown(PlayPanel(), false);
    SetShown(LevelPassedPanel(), false);
    SetShown(GameoverPanel(), false);
    SetShown(SettingsButton.Get(), false);
    return;
  }
  // The state is read at closing time, so a change made while the shop was open is respected.
  ShowStatePanels(CurrentState());
  SetShown(SettingsButton.Get(), true);
}

void GuiManager::OnSettingsPressed() {
  if (ISettingsPopup* settings = SettingsPanel.Get()) settings->Show();
  SetShown(SettingsButton.Get(), false);
}

void GuiManager::OnSettingsCloseClicked() {
  if (ISettingsPopup* settings = SettingsPanel.Get()) settings->Close();
  SetShown(SettingsButton.Get(), true);
}

void GuiManager::ProgressIn(GameState state) {
  GameManager* game = GameManager::Instance();
  // A click that arrives after the state has moved on is ignored: a level-passed click during
  // Playing does nothing.
  if (game && game->GameState() == state) game->ProgressGame();
}

void GuiManager::HapticTest() {
  if (host::GameObject* open = m_HapticTestUI.Get()) {
    host::Destroy(open);
    // Destruction waits for the end of the frame, so the reference is cleared at once; otherwise
    // another press in the same frame could find the old screen.
    m_HapticTestUI.Reset();
    return;
  }
  // Calling an empty std::function would throw.
  if (!HapticUIPrefab) return;
  host::GameObject* screen = HapticUIPrefab();
  if (!screen) return;
  screen->GetTransform().SetParent(&GetTransform(), false);
  m_HapticTestUI = screen;
}

double GuiManager::GetAspect(int width, int height) {
  if (width <= 0 || height <= 0) return 0.0;
  return static_cast<double>(height) / static_cast<double>(width);
}
// 1125 x 2436 gives about 2.165 and passes, while 1080 x 2160 gives 2.0 and does not. In float,
// 2322 / 1080 would round to slightly above 2.15 and wrongly pass.
bool GuiManager::isPhoneX(int width, int height) { return GetAspect(width, height) > 2.15; }
bool GuiManager::isTallScreen(int width, int height) { return GetAspect(width, height) >= 2.0; }
float GuiManager::GetAspect() {
  return static_cast<float>(GetAspect(host::Input::ScreenWidth(), host::Input::ScreenHeight()));
}
bool GuiManager::isPhoneX() { return isPhoneX(host::Input::ScreenWidth(), host::Input::ScreenHeight()); }
bool GuiManager::isTallScreen() { return isTallScreen(host::Input::ScreenWidth(), host::Input::ScreenHeight()); }

std::vector<host::UiRaycastResult> GuiManager::GetEventSystemRaycastResults() {
  return host::EventSystem::RaycastAtPointer();
}

bool GuiManager::IsPointerOverUI() const { return IsPointerOverUI(GetEventSystemRaycastResults()); }

bool GuiManager::IsPointerOverUI(const std::vector<host::UiRaycastResult>& results) const {
  // Looks through the whole list, so a UI object behind another hit still counts. Hits without an
  // object are skipped.
  for (const auto& hit : results)
    if (hit.gameObject && hit.gameObject->Layer() == m_UILayer) return true;
  return false;
}

bool GuiManager::IsPointerOverUIWithTag(std::string_view givenTag) {
  return IsPointerOverUITag(GetEventSystemRaycastResults(), givenTag);
}

bool GuiManager::IsPointerOverUITag(const std::vector<host::UiRaycastResult>& results, std::string_view tag) {
  // An empty hit list falls through to false. Unlike the layer test this needs no member state, so
  // it can be static.
  for (const auto& hit : results)
    if (hit.gameObject && hit.gameObject->CompareTag(tag)) return true;
  return false;
}

}  // namespace Halvorn
